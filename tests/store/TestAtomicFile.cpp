#include "platform/DiskSync.h"
#include "store/files/AtomicFile.h"
#include "support/FullDisk.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <csignal>
#include <utility>
#include <vector>
#include <sys/resource.h>
#endif

using AtomicFile::EWriteError;
using AtomicFile::TFault;

#ifdef Q_OS_UNIX
namespace {

// Every file write of this process fails once a file would grow past `limit` bytes, as
// on a disk that fills up part way through; undone when it goes.
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t limit)
    {
        std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead of ending the process
        getrlimit(RLIMIT_FSIZE, &FEarlier);
        rlimit lower = FEarlier;
        lower.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~TFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &FEarlier); }

private:
    rlimit FEarlier{};
};

} // namespace
#endif

class TestAtomicFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesAndReplacesWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("XY210305.txt");
        AtomicFile::write(path, "first");
        QCOMPARE(readAll(path), QByteArray("first"));
        AtomicFile::write(path, "second, longer");
        QCOMPARE(readAll(path), QByteArray("second, longer"));
        AtomicFile::write(path, QByteArray());
        QCOMPARE(readAll(path), QByteArray());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"XY210305.txt"});
    }

    // What the file replaced was, the new one is: its permissions, and a link to it
    // still a link to the file written.
    void keepsPermissionsAndLinks()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has no owner and group bits, and QFile::link makes a shortcut file, not a link");
#endif
        QTemporaryDir dir;
        const QString path = dir.filePath("Brenlow.ini");
        AtomicFile::write(path, "first");
        const QFile::Permissions ownerAndGroupOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(path, ownerAndGroupOnly));
        AtomicFile::write(path, "second");
        QCOMPARE(readAll(path), QByteArray("second"));
        // The bits of the owner, the group and others; those "of the user" depend on who runs the test.
        QCOMPARE(QFile::permissions(path) & 0xF0FF, ownerAndGroupOnly);

        const QString link = dir.filePath("link.ini");
        QVERIFY(QFile::link(path, link));
        AtomicFile::write(link, "through the link");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readAll(path), QByteArray("through the link"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList({"Brenlow.ini", "link.ini"}));
    }

    // The size that matters: a file smaller than the write buffer used to sit whole in
    // it and reach the disk only at the unchecked final flush.
    void fullDiskLeavesTheEarlierFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("small file") << 300;
        QTest::newRow("larger than a write buffer") << 100000;
    }
    void fullDiskLeavesTheEarlierFile()
    {
        QFETCH(int, size);
        TFullDisk disk;
        if (!disk.isValid())
            QSKIP("a full disk needs a tmpfs, which only root can mount");
        const QString path = disk.filePath("XY210305.cds3");
        AtomicFile::write(path, "the earlier file");
        disk.fill();
        const QByteArray bytes(size, 'n');
        try {
            AtomicFile::write(path, bytes);
            QFAIL("the write on a full disk succeeded");
        } catch (const EWriteError &error) {
            QCOMPARE(error.fault(), TFault::DiskFull);
            QCOMPARE(error.reason(), QStringLiteral("the disk is full"));
            QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        }
        QCOMPARE(readAll(path), QByteArray("the earlier file"));
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList({".ballast", "XY210305.cds3"}));

        disk.freeSpace();
        AtomicFile::write(path, bytes);
        QCOMPARE(readAll(path), bytes);
    }

    // A device that fails part way, with no root needed: the file may not grow past
    // 4 KB, so the write fails after its first bytes went out.
    void failurePartWayLeavesTheEarlierFile()
    {
#ifndef Q_OS_UNIX
        QSKIP("a limit on the size of the files a process writes is a Unix feature");
#else
        QTemporaryDir dir;
        const QString path = dir.filePath("Brenlow.ini");
        AtomicFile::write(path, "[User]\r\nName=Sample\r\n");
        const QByteArray bytes(64 * 1024, 'n');
        {
            TFileSizeLimit limit(4096);
            QVERIFY_THROWS_EXCEPTION(EWriteError, AtomicFile::write(path, bytes));
        }
        QCOMPARE(readAll(path), QByteArray("[User]\r\nName=Sample\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Brenlow.ini"});
#endif
    }

    // Every step of a write that the system can refuse, refused through the write seam
    // (no root, no full disk): the write fails in the indexer's words, the earlier file
    // (or none, for a new one) is left as it was with no copy beside it, and once the
    // fault is gone the same write goes through.
    void aFaultAtAnyStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("systemError");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<int>("fault");
        using S = AtomicFile::TStep;
        QTest::newRow("no permission to make the file") << int(S::Open) << EACCES << qint64(0) << int(TFault::NoPermission);
#ifdef EROFS
        QTest::newRow("read-only disk") << int(S::Open) << EROFS << qint64(0) << int(TFault::ReadOnlyDisk);
#endif
        QTest::newRow("full at the first byte") << int(S::Write) << ENOSPC << qint64(0) << int(TFault::DiskFull);
        QTest::newRow("full part way") << int(S::Write) << ENOSPC << qint64(4000) << int(TFault::DiskFull);
#ifdef EDQUOT
        QTest::newRow("over the quota") << int(S::Write) << EDQUOT << qint64(1) << int(TFault::DiskFull);
#endif
        QTest::newRow("disk error part way") << int(S::Write) << EIO << qint64(8191) << int(TFault::DiskError);
        QTest::newRow("bytes lost") << int(S::Short) << 0 << qint64(100) << int(TFault::Other);
        QTest::newRow("rename refused") << int(S::Rename) << EACCES << qint64(0) << int(TFault::NoPermission);
        QTest::newRow("rename with a fault of its own") << int(S::Rename) << EBUSY << qint64(0) << int(TFault::Other);
    }
    void aFaultAtAnyStep()
    {
        QFETCH(int, step);
        QFETCH(int, systemError);
        QFETCH(qint64, after);
        QFETCH(int, fault);
        QTemporaryDir dir;
        const QString earlier = dir.filePath("XY210305.cds3");
        const QString fresh = dir.filePath("XY210306.cds3");
        AtomicFile::write(earlier, "the earlier file");
        const QByteArray bytes(16 * 1024, 'n');
        {
            AtomicFile::TScopedFault seam({AtomicFile::TStep(step), systemError, after, dir.path()});
            for (const QString &path : {earlier, fresh}) {
                try {
                    AtomicFile::write(path, bytes);
                    QFAIL("the write went through");
                } catch (const EWriteError &error) {
                    QCOMPARE(int(error.fault()), fault);
                    QCOMPARE(error.path(), path);
                    QVERIFY2(error.message().startsWith(QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(path))),
                             qPrintable(error.message()));
                    QVERIFY(!error.reason().isEmpty() && !error.remedy().isEmpty());
                }
            }
            QCOMPARE(readAll(earlier), QByteArray("the earlier file"));
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"XY210305.cds3"});
            // Writes elsewhere do not meet the fault.
            QTemporaryDir elsewhere;
            AtomicFile::write(elsewhere.filePath("XY210305.txt"), bytes);
            QCOMPARE(readAll(elsewhere.filePath("XY210305.txt")), bytes);
        }
        AtomicFile::write(earlier, bytes);
        QCOMPARE(readAll(earlier), bytes);
    }

    // A durable replace syncs the new file's data, then, after the rename, its folder:
    // no more (each costs a trip to the disk on every Ctrl+S) and no fewer. Through a
    // link, the folder synced is the one where the file replaced stands.
    void syncsTheDataThenTheFolder_data()
    {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("the file itself") << false;
        QTest::newRow("through a link") << true;
    }
    void syncsTheDataThenTheFolder()
    {
        QFETCH(bool, throughLink);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("files")));
        const QString file = QDir::cleanPath(dir.filePath("files/XY210305.cds3"));
        AtomicFile::write(file, "the earlier file");
        const QString path = throughLink ? dir.filePath("link.cds3") : file;
        if (throughLink) {
#ifdef Q_OS_WIN
            QSKIP("QFile::link makes a shortcut file on Windows, not a link");
#endif
            QVERIFY(QFile::link(file, path));
        }

        std::vector<std::pair<DiskSync::TWhat, QString>> seen;
        {
            DiskSync::TScopedWatcher watch([&](DiskSync::TWhat what, const QString &synced) {
                seen.emplace_back(what, synced);
                return true;
            });
            AtomicFile::write(path, "the new file");
        }
        QCOMPARE(readAll(file), QByteArray("the new file"));
        QCOMPARE(seen.size(), size_t(2));
        QCOMPARE(seen[0].first, DiskSync::TWhat::FileData);
        QCOMPARE(seen[0].second, path);
        QCOMPARE(seen[1].first, DiskSync::TWhat::Folder);
        QCOMPARE(seen[1].second, QDir::cleanPath(dir.filePath("files")));
    }

    // A sync the disk refuses: before the rename the earlier file stays and the write
    // fails; after it (the folder) the new file is in place and is reported so.
    void aRefusedSync_data()
    {
        QTest::addColumn<int>("refused"); // DiskSync::TWhat
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("the data") << int(DiskSync::TWhat::FileData) << QByteArray("the earlier file");
        QTest::newRow("the folder") << int(DiskSync::TWhat::Folder) << QByteArray("the new file");
    }
    void aRefusedSync()
    {
        QFETCH(int, refused);
        QFETCH(QByteArray, kept);
        QTemporaryDir dir;
        const QString path = dir.filePath("XY210305.cds3");
        AtomicFile::write(path, "the earlier file");
        bool failed = false;
        {
            DiskSync::TScopedWatcher watch([&](DiskSync::TWhat what, const QString &) { return int(what) != refused; });
            try {
                AtomicFile::write(path, "the new file");
            } catch (const EWriteError &error) {
                failed = true;
                QCOMPARE(error.fault(), TFault::DiskError);
            }
        }
        QCOMPARE(failed, kept == "the earlier file");
        QCOMPARE(readAll(path), kept);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"XY210305.cds3"});
    }

    // A copy left half written when the program was killed in a write is no obstacle to
    // the next write, and does not outlive it.
    void aCopyLeftByAWriteCutShort()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("XY210305.cds3");
        AtomicFile::write(path, "the earlier file");
        {
            QFile left(path + ".saving");
            QVERIFY(left.open(QIODevice::WriteOnly));
            left.write("half a fi");
        }
        AtomicFile::write(path, "the new file");
        QCOMPARE(readAll(path), QByteArray("the new file"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"XY210305.cds3"});
    }

    void faultsInTheIndexersWords_data()
    {
        QTest::addColumn<QString>("target"); // relative to a temporary folder
        QTest::addColumn<QString>("blocker"); // a file made first, empty for none
        QTest::addColumn<bool>("targetIsFolder");
        QTest::addColumn<int>("fault");
        QTest::newRow("folder in the way") << "XY210305.txt" << "" << true << int(TFault::FolderInTheWay);
        QTest::newRow("no folder") << "missing/XY210305.txt" << "" << false << int(TFault::NoFolder);
        QTest::newRow("file where the folder is") << "blocker/XY210305.txt" << "blocker" << false << int(TFault::NoFolder);
    }
    void faultsInTheIndexersWords()
    {
        QFETCH(QString, target);
        QFETCH(QString, blocker);
        QFETCH(bool, targetIsFolder);
        QFETCH(int, fault);
        QTemporaryDir dir;
        if (!blocker.isEmpty()) {
            QFile file(dir.filePath(blocker));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        if (targetIsFolder)
            QVERIFY(QDir().mkpath(dir.filePath(target)));
        try {
            AtomicFile::write(dir.filePath(target), "bytes");
            QFAIL("the write succeeded");
        } catch (const EWriteError &error) {
            QCOMPARE(int(error.fault()), fault);
            QVERIFY(!error.reason().isEmpty() && !error.remedy().isEmpty());
        }
        QCOMPARE(QFileInfo(dir.filePath(target)).isDir(), targetIsFolder);
    }
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "TestAtomicFile.moc"
