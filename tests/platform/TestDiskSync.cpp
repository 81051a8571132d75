#include "platform/DiskSync.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <utility>
#include <vector>

// The one place every sync passes: a watcher sees each in order and can make one fail,
// and a failed sync says so with errno.
class TestDiskSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void watcherSeesEverySyncInOrderAndCanFailOne()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("a.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write("abc"), 3);
        QVERIFY(file.flush());

        std::vector<std::pair<DiskSync::TWhat, QString>> seen;
        {
            DiskSync::TScopedWatcher watch([&](DiskSync::TWhat what, const QString &path) {
                seen.emplace_back(what, path);
                return what != DiskSync::TWhat::Folder;
            });
            QVERIFY(DiskSync::syncFile(file.handle(), file.fileName()));
            QVERIFY(DiskSync::syncFileData(file.handle(), file.fileName()));
            errno = 0;
            QVERIFY(!DiskSync::syncParentFolder(file.fileName()));
            QCOMPARE(errno, EIO);
        }
        QCOMPARE(seen.size(), size_t(3));
        QCOMPARE(seen[0].first, DiskSync::TWhat::FileAll);
        QCOMPARE(seen[1].first, DiskSync::TWhat::FileData);
        QCOMPARE(seen[2].first, DiskSync::TWhat::Folder);
        QCOMPARE(seen[2].second, dir.path());
        // The watcher is gone with its scope: the real sync is made again.
        QVERIFY(DiskSync::syncFolder(dir.path()));
        QCOMPARE(seen.size(), size_t(3));
    }

    void missingFolderFails()
    {
        QTemporaryDir dir;
        QVERIFY(!DiskSync::syncFolder(dir.filePath(QStringLiteral("absent"))));
    }
};

QTEST_GUILESS_MAIN(TestDiskSync)
#include "TestDiskSync.moc"
