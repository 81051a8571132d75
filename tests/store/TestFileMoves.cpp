#include "platform/DiskSync.h"
#include "store/files/FileMoves.h"
#include "support/FolderLayout.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// What a sync during a move of "x.txt" from `here` to `there` was, and where the file was
// at that moment: "copy synced: in here" is the copy's bytes synced while only the source
// is in place; "there synced: in here and there", the new folder synced with both in
// place; "here synced: in there", the old folder synced once the source is gone.
QString syncSeen(DiskSync::TWhat what, const QString &path, const QString &here, const QString &there)
{
    QString event;
    if (what != DiskSync::TWhat::Folder)
        event = QStringLiteral("copy synced");
    else if (path == QDir::cleanPath(there))
        event = QStringLiteral("there synced");
    else if (path == QDir::cleanPath(here))
        event = QStringLiteral("here synced");
    else
        event = QStringLiteral("%1 synced").arg(path);
    QStringList places;
    if (QFileInfo::exists(QDir(here).filePath(QStringLiteral("x.txt"))))
        places << QStringLiteral("here");
    if (QFileInfo::exists(QDir(there).filePath(QStringLiteral("x.txt"))))
        places << QStringLiteral("there");
    return event + QStringLiteral(": in ") + places.join(QStringLiteral(" and "));
}

// A folder's entries without the ballast that fills a small disk.
QStringList withoutBallast(QStringList entries)
{
    entries.removeIf([](const QString &entry) { return entry.startsWith(QLatin1String(".ballast")); });
    return entries;
}

} // namespace

class TestFileMoves : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // MoveAllFiles from folder A to the folder named by `to`, with `mask`; the whole tree
    // is compared afterwards, so a lost or misplaced file shows.
    void moveAllFiles_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QStringList>("after");

        QTest::newRow("the last file removes the folder")
            << QStringList{"A/x.txt", "B/"} << "B" << "*.txt" << QStringList{"B/", "B/x.txt=A/x.txt"};
        QTest::newRow("another mask keeps the folder")
            << QStringList{"A/x.txt", "A/y.zip", "B/"} << "B" << "*.txt"
            << QStringList{"A/", "A/y.zip=A/y.zip", "B/", "B/x.txt=A/x.txt"};
        QTest::newRow("mask ignores letter case")
            << QStringList{"A/X.TXT"} << "B" << "*.txt" << QStringList{"B/", "B/X.TXT=A/X.TXT"};
        QTest::newRow("*.cds leaves .cds3")
            << QStringList{"A/x.cds", "A/x.cds3"} << "B" << "*.cds"
            << QStringList{"A/", "A/x.cds3=A/x.cds3", "B/", "B/x.cds=A/x.cds"};
        QTest::newRow("*.* takes files without extension too")
            << QStringList{"A/x.txt", "A/Data"} << "B" << "*.*"
            << QStringList{"B/", "B/Data=A/Data", "B/x.txt=A/x.txt"};
        QTest::newRow("hidden file stays, and so does the folder")
            << QStringList{"A/.x.txt", "A/y.txt"} << "B" << "*.txt"
            << QStringList{"A/", "A/.x.txt=A/.x.txt", "B/", "B/y.txt=A/y.txt"};
        QTest::newRow("subfolder stays")
            << QStringList{"A/x.txt", "A/sub/", "A/sub/z.txt"} << "B" << "*.txt"
            << QStringList{"A/", "A/sub/", "A/sub/z.txt=A/sub/z.txt", "B/", "B/x.txt=A/x.txt"};
        QTest::newRow("a file at the target is replaced")
            << QStringList{"A/x.txt", "B/x.txt=old", "B/keep.txt=old"} << "B" << "*.txt"
            << QStringList{"B/", "B/keep.txt=old", "B/x.txt=A/x.txt"};
        QTest::newRow("missing target is made with its parents")
            << QStringList{"A/x.txt"} << "C/D/E" << "*.txt"
            << QStringList{"C/", "C/D/", "C/D/E/", "C/D/E/x.txt=A/x.txt"};
        QTest::newRow("a file in the place of the target: nothing moves")
            << QStringList{"A/x.txt", "B=a file"} << "B" << "*.txt"
            << QStringList{"A/", "A/x.txt=A/x.txt", "B=a file"};
        QTest::newRow("a folder of the file's name: the file goes into it")
            << QStringList{"A/x.txt", "B/x.txt/"} << "B" << "*.txt"
            << QStringList{"B/", "B/x.txt/", "B/x.txt/x.txt=A/x.txt"};
        QTest::newRow("empty folder stays")
            << QStringList{"A/", "B/"} << "B" << "*.txt" << QStringList{"A/", "B/"};
        QTest::newRow("no matching file: nothing at all happens")
            << QStringList{"A/x.zip"} << "B" << "*.txt" << QStringList{"A/", "A/x.zip=A/x.zip"};
        QTest::newRow("missing source") << QStringList{"B/"} << "B" << "*.txt" << QStringList{"B/"};
        QTest::newRow("onto itself: trailing separator")
            << QStringList{"A/x.txt"} << "A/" << "*.txt" << QStringList{"A/", "A/x.txt=A/x.txt"};
        QTest::newRow("onto itself: another spelling")
            << QStringList{"A/x.txt", "A/sub/"} << "A/sub/../" << "*.*"
            << QStringList{"A/", "A/sub/", "A/x.txt=A/x.txt"};
    }

    void moveAllFiles()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, to);
        QFETCH(QString, mask);
        QFETCH(QStringList, after);
        QTemporaryDir root;
        FolderLayout::make(root.path(), before);
        FileMoves::MoveAllFiles(root.filePath(QStringLiteral("A")), root.filePath(to), mask);
        QCOMPARE(FolderLayout::list(root.path()), after);
    }

    // What MoveAllFiles says stayed behind: each file that was to move and did not, by its
    // path under the root, with a word of its reason; the tree shows the file still there.
    void moveAllFilesTellsWhatStayed_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("unmoved");
        QTest::addColumn<QString>("reasonWord");
        QTest::addColumn<QStringList>("after");

        QTest::newRow("everything moves") << QStringList{"A/x.txt", "A/y.txt"} << "B" << QStringList{} << ""
                                          << QStringList{"B/", "B/x.txt=A/x.txt", "B/y.txt=A/y.txt"};
        // A folder of the file's name takes the file in; one with a folder of that name
        // inside again cannot, whoever runs the move (root too).
        QTest::newRow("one file blocked, the other moves")
            << QStringList{"A/x.txt", "A/y.txt", "B/x.txt/x.txt/"} << "B" << QStringList{"A/x.txt"} << "folder"
            << QStringList{"A/", "A/x.txt=A/x.txt", "B/", "B/x.txt/", "B/x.txt/x.txt/", "B/y.txt=A/y.txt"};
        QTest::newRow("a file in the place of the target: all stay")
            << QStringList{"A/x.txt", "A/y.txt", "B=a file"} << "B" << QStringList{"A/x.txt", "A/y.txt"} << "file"
            << QStringList{"A/", "A/x.txt=A/x.txt", "A/y.txt=A/y.txt", "B=a file"};
        QTest::newRow("the target folder cannot be made: all stay")
            << QStringList{"A/x.txt", "B=a file"} << "B/C" << QStringList{"A/x.txt"} << "could not be made"
            << QStringList{"A/", "A/x.txt=A/x.txt", "B=a file"};
        QTest::newRow("onto itself is no failure") << QStringList{"A/x.txt"} << "A/" << QStringList{} << ""
                                                   << QStringList{"A/", "A/x.txt=A/x.txt"};
        QTest::newRow("files not matched are not told")
            << QStringList{"A/.x.txt", "A/y.zip", "A/sub/z.txt"} << "B" << QStringList{} << ""
            << QStringList{"A/", "A/.x.txt=A/.x.txt", "A/sub/", "A/sub/z.txt=A/sub/z.txt", "A/y.zip=A/y.zip"};
    }

    void moveAllFilesTellsWhatStayed()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, to);
        QFETCH(QStringList, unmoved);
        QFETCH(QString, reasonWord);
        QFETCH(QStringList, after);
        QTemporaryDir root;
        FolderLayout::make(root.path(), before);
        const FileMoves::TMoveResult result =
            FileMoves::MoveAllFiles(root.filePath(QStringLiteral("A")), root.filePath(to), QStringLiteral("*.txt"));
        QStringList told;
        for (const FileMoves::TUnmovedFile &file : result.Unmoved) {
            told << QDir(root.path()).relativeFilePath(file.Path);
            QVERIFY2(file.Reason.contains(reasonWord), qPrintable(file.Reason));
        }
        told.sort();
        QCOMPARE(told, unmoved);
        QCOMPARE(result.complete(), unmoved.isEmpty());
        QCOMPARE(FolderLayout::list(root.path()), after);
    }

    // A second name of the same folder (a link, or another letter case on Windows) must
    // not make a file replace itself and vanish.
    void moveOntoItselfThroughALink_data()
    {
        QTest::addColumn<QString>("secondName");
#ifdef Q_OS_WIN
        // Windows names files without regard to letter case; QFile::link makes a
        // shortcut file there, not a second name.
        QTest::newRow("another letter case") << "a";
        QTest::newRow("another letter case, backslashes") << "a\\";
#else
        QTest::newRow("a link") << "L";
#endif
    }
    void moveOntoItselfThroughALink()
    {
        QFETCH(QString, secondName);
        QTemporaryDir root;
        FolderLayout::make(root.path(), {"A/x.txt"});
        const QString second = root.filePath(secondName);
        if (secondName == QLatin1String("L"))
            QVERIFY(QFile::link(root.filePath(QStringLiteral("A")), second));
        FileMoves::MoveAllFiles(root.filePath(QStringLiteral("A")), second, QStringLiteral("*.*"));
        QCOMPARE(FolderLayout::list(root.filePath(QStringLiteral("A"))), QStringList{"x.txt=A/x.txt"});
        QVERIFY(!FileMoves::moveOneFile(root.filePath(QStringLiteral("A/x.txt")), second));
        QVERIFY(QFileInfo::exists(root.filePath(QStringLiteral("A/x.txt"))));
    }

    void moveFile_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QStringList>("after");

        QTest::newRow("to a new name") << QStringList{"A/x.txt"} << "A/y.txt" << true
                                       << QStringList{"A/", "A/y.txt=A/x.txt"};
        QTest::newRow("into a folder") << QStringList{"A/x.txt", "B/"} << "B" << true
                                       << QStringList{"A/", "B/", "B/x.txt=A/x.txt"};
        QTest::newRow("replacing a file") << QStringList{"A/x.txt", "B/y.txt=old"} << "B/y.txt" << true
                                          << QStringList{"A/", "B/", "B/y.txt=A/x.txt"};
        QTest::newRow("onto itself") << QStringList{"A/x.txt"} << "A/./x.txt" << false
                                     << QStringList{"A/", "A/x.txt=A/x.txt"};
        QTest::newRow("missing folder") << QStringList{"A/x.txt"} << "B/x.txt" << false
                                        << QStringList{"A/", "A/x.txt=A/x.txt"};
        QTest::newRow("missing source") << QStringList{"B/"} << "B/x.txt" << false << QStringList{"B/"};
    }

    void moveFile()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, target);
        QFETCH(bool, moved);
        QFETCH(QStringList, after);
        QTemporaryDir root;
        FolderLayout::make(root.path(), before);
        QCOMPARE(FileMoves::moveOneFile(root.filePath(QStringLiteral("A/x.txt")), root.filePath(target)), moved);
        QCOMPARE(FolderLayout::list(root.path()), after);
    }

    // Across volumes the rename fails and the file is copied; the source goes only after.
    void moveFileAcrossVolumes()
    {
#ifndef Q_OS_UNIX
        QSKIP("the second volume here is Linux's /dev/shm");
#else
        QTemporaryDir here;
        QTemporaryDir there(QStringLiteral("/dev/shm/brenlow-test-XXXXXX"));
        struct stat a {}, b {};
        if (!there.isValid() || stat(QFile::encodeName(here.path()).constData(), &a) != 0
            || stat(QFile::encodeName(there.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
            QSKIP("no second volume to move to");
        FolderLayout::make(here.path(), {"x.txt"});
        FolderLayout::make(there.path(), {"x.txt=old"});
        QVERIFY(FileMoves::moveOneFile(here.filePath(QStringLiteral("x.txt")), there.path()));
        QCOMPARE(FolderLayout::list(here.path()), QStringList());
        QCOMPARE(FolderLayout::list(there.path()), QStringList{"x.txt=x.txt"});
#endif
    }

    // The file is whole in one place at least at every sync: across volumes the copy is
    // synced and in place, with its folder synced, before the source goes; within one
    // volume the rename comes first and both folders are synced after it.
    void movesSyncInOrder_data()
    {
        QTest::addColumn<bool>("otherVolume");
        QTest::addColumn<QStringList>("syncs");
        QTest::newRow("another volume") << true
                                        << QStringList{"copy synced: in here", "there synced: in here and there",
                                                       "here synced: in there"};
        QTest::newRow("the same volume") << false
                                         << QStringList{"there synced: in there", "here synced: in there"};
    }

    void movesSyncInOrder()
    {
        QFETCH(bool, otherVolume);
        QFETCH(QStringList, syncs);
        QTemporaryDir root;
        TFullDisk disk;
        if (otherVolume && !disk.isValid())
            QSKIP("no second volume to move to (mounting one needs root)");
        const QString here = root.filePath(QStringLiteral("here"));
        const QString there = QDir(otherVolume ? disk.path() : root.path()).filePath(QStringLiteral("there"));
        FolderLayout::make(root.path(), {"here/x.txt=the index file"});
        QVERIFY(QDir().mkpath(there));
        QStringList seen;
        {
            DiskSync::TScopedWatcher watch([&](DiskSync::TWhat what, const QString &path) {
                seen << syncSeen(what, path, here, there);
                return true;
            });
            QVERIFY(FileMoves::moveOneFile(QDir(here).filePath(QStringLiteral("x.txt")), there));
        }
        QCOMPARE(seen, syncs);
        QCOMPARE(FolderLayout::list(here), QStringList());
        QCOMPARE(withoutBallast(FolderLayout::list(there)), QStringList{"x.txt=the index file"});
    }

    // A sync that fails before the source is deleted keeps the source and takes the copy
    // away again, with the file at the target as it was; one that fails afterwards, or
    // after a rename, leaves the file whole where it now is, and the move stands.
    void aFailedSyncNeverLosesTheFile_data()
    {
        QTest::addColumn<bool>("otherVolume");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("reasonWord");
        QTest::newRow("the copy") << true << "copy synced" << false << "synced";
        QTest::newRow("the new folder") << true << "there synced" << false << "synced";
        QTest::newRow("the old folder") << true << "here synced" << true << "";
        QTest::newRow("same volume, the new folder") << false << "there synced" << true << "";
        QTest::newRow("same volume, the old folder") << false << "here synced" << true << "";
    }

    void aFailedSyncNeverLosesTheFile()
    {
        QFETCH(bool, otherVolume);
        QFETCH(QString, failing);
        QFETCH(bool, moved);
        QFETCH(QString, reasonWord);
        QTemporaryDir root;
        TFullDisk disk;
        if (otherVolume && !disk.isValid())
            QSKIP("no second volume to move to (mounting one needs root)");
        const QString here = root.filePath(QStringLiteral("here"));
        const QString there = QDir(otherVolume ? disk.path() : root.path()).filePath(QStringLiteral("there"));
        FolderLayout::make(root.path(), {"here/x.txt=new"});
        FolderLayout::make(there, {"x.txt=old"});
        QString whyNot;
        bool result = false;
        {
            DiskSync::TScopedWatcher watch([&](DiskSync::TWhat what, const QString &path) {
                return !syncSeen(what, path, here, there).startsWith(failing);
            });
            result = FileMoves::moveOneFile(QDir(here).filePath(QStringLiteral("x.txt")), there, &whyNot);
        }
        QCOMPARE(result, moved);
        QVERIFY2(whyNot.contains(reasonWord), qPrintable(whyNot));
        if (moved) {
            QCOMPARE(FolderLayout::list(here), QStringList());
            QCOMPARE(withoutBallast(FolderLayout::list(there)), QStringList{"x.txt=new"});
        } else {
            QCOMPARE(FolderLayout::list(here), QStringList{"x.txt=new"});
            // No copy under any name, and nothing at the target but what was there: a
            // copy that may not be on the disk must not pass for the file.
            QStringList left = withoutBallast(FolderLayout::list(there));
            left.removeAll(QStringLiteral("x.txt=old"));
            QCOMPARE(left, QStringList());
        }
    }

    // A stick that fails part way: the copy on the disk is not the file read. The
    // watcher spoils the copy as its bytes are synced; the check after the sync finds it.
    void aCopyThatDiffersLeavesTheSource_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::newRow("cut short") << "cut short";
        QTest::newRow("a byte changed") << "a byte changed";
        QTest::newRow("grown") << "grown";
    }

    void aCopyThatDiffersLeavesTheSource()
    {
        QFETCH(QString, spoil);
        QTemporaryDir root;
        TFullDisk disk;
        if (!disk.isValid())
            QSKIP("no second volume to move to (mounting one needs root)");
        const QString here = root.filePath(QStringLiteral("here"));
        const QString there = disk.filePath(QStringLiteral("there"));
        FolderLayout::make(root.path(), {"here/x.txt=the index file"});
        FolderLayout::make(there, {"x.txt=old"});
        QString whyNot;
        bool moved = true;
        {
            DiskSync::TScopedWatcher watch([&](DiskSync::TWhat what, const QString &path) {
                if (what == DiskSync::TWhat::Folder)
                    return true;
                QFile copy(path);
                if (!copy.open(QIODevice::ReadWrite))
                    return true;
                if (spoil == QLatin1String("cut short"))
                    copy.resize(copy.size() / 2);
                else if (spoil == QLatin1String("a byte changed"))
                    copy.write("T");
                else
                    copy.resize(copy.size() + 1);
                return true;
            });
            moved = FileMoves::moveOneFile(QDir(here).filePath(QStringLiteral("x.txt")), there, &whyNot);
        }
        QVERIFY(!moved);
        QVERIFY2(whyNot.contains(QLatin1String("copy")), qPrintable(whyNot));
        QCOMPARE(FolderLayout::list(here), QStringList{"x.txt=the index file"});
        QCOMPARE(withoutBallast(FolderLayout::list(there)), QStringList{"x.txt=old"});
    }

    // A stick that fills up during the copy: the system's "No space left on device"
    // reaches the caller, the source stays and no part of the copy is left on the stick.
    void aCopyOntoAFullDiskLeavesTheSource()
    {
        QTemporaryDir root;
        TFullDisk disk;
        if (!disk.isValid())
            QSKIP("no small disk to fill (mounting one needs root)");
        const QString here = root.filePath(QStringLiteral("here"));
        const QString there = disk.filePath(QStringLiteral("there"));
        const QByteArray content(256 * 1024, 'n');
        QVERIFY(QDir().mkpath(here));
        QFile source(QDir(here).filePath(QStringLiteral("x.zip")));
        QVERIFY(source.open(QIODevice::WriteOnly));
        QCOMPARE(source.write(content), content.size());
        source.close();
        FolderLayout::make(there, {"x.zip=old"});
        disk.fill(64 * 1024);

        QString whyNot;
        QVERIFY(!FileMoves::moveOneFile(source.fileName(), there, &whyNot));
        QVERIFY2(whyNot.contains(QLatin1String("No space left on device")), qPrintable(whyNot));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QCOMPARE(source.readAll(), content);
        QCOMPARE(withoutBallast(FolderLayout::list(there)), QStringList{"x.zip=old"});
    }

    void isDirEmpty_data()
    {
        QTest::addColumn<QStringList>("layout");
        QTest::addColumn<bool>("empty");
        QTest::newRow("empty") << QStringList{"A/"} << true;
        QTest::newRow("missing") << QStringList{} << true;
        QTest::newRow("a file") << QStringList{"A/x"} << false;
        QTest::newRow("a hidden file") << QStringList{"A/.x"} << false;
        QTest::newRow("an empty subfolder") << QStringList{"A/sub/"} << false;
        QTest::newRow("a file, not a folder") << QStringList{"A=text"} << true;
    }

    void isDirEmpty()
    {
        QFETCH(QStringList, layout);
        QFETCH(bool, empty);
        QTemporaryDir root;
        FolderLayout::make(root.path(), layout);
        QCOMPARE(FileMoves::IsDirEmpty(root.filePath(QStringLiteral("A"))), empty);
    }
};

QTEST_GUILESS_MAIN(TestFileMoves)
#include "TestFileMoves.moc"
