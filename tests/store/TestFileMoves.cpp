#include "store/FileMoves.h"
#include "support/FolderLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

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
