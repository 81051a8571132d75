#include "platform/DiskSync.h"
#include "store/files/AtomicFile.h"
#include "store/files/FilePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Making the indexer's folders: each new folder reaches the disk in its parent before
// anything is made in it.
class TestFilePaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachNewFolderIsSyncedIntoItsParent_data()
    {
        QTest::addColumn<QString>("existing"); // made before, below the temporary folder
        QTest::addColumn<QString>("made");
        QTest::addColumn<QStringList>("synced"); // the folders synced, in order
        QTest::newRow("one new folder") << "" << "data" << QStringList{"."};
        QTest::newRow("three, from the top down") << "" << "a/b/c" << QStringList{".", "a", "a/b"};
        QTest::newRow("below one that is there") << "a" << "a/b" << QStringList{"a"};
        QTest::newRow("already there: nothing") << "a/b" << "a/b" << QStringList{};
    }
    void eachNewFolderIsSyncedIntoItsParent()
    {
        QFETCH(QString, existing);
        QFETCH(QString, made);
        QFETCH(QStringList, synced);
        QTemporaryDir temp;
        const QDir root(temp.path());
        if (!existing.isEmpty())
            QVERIFY(root.mkpath(existing));
        QStringList seen;
        {
            DiskSync::TScopedWatcher watch([&](DiskSync::TWhat what, const QString &path) {
                if (what == DiskSync::TWhat::Folder) {
                    seen << QDir::cleanPath(root.relativeFilePath(path));
                    // Synced once the folder below it is made, before anything is made in that.
                    const QStringList below = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
                    if (below.size() != 1 || !QDir(QDir(path).filePath(below.first())).isEmpty())
                        seen << QStringLiteral("(out of order)");
                }
                return true;
            });
            FilePaths::makeFolder(root.filePath(made));
        }
        QVERIFY(QFileInfo(root.filePath(made)).isDir());
        QCOMPARE(seen, synced);
    }

    // A folder that cannot be made, or whose entry cannot be synced, is refused with the
    // folder named and why; nothing is written into a folder that might not last.
    void aFolderThatCannotBeMadeSaysWhy()
    {
        QTemporaryDir temp;
        const QDir root(temp.path());
        {
            DiskSync::TScopedWatcher watch([](DiskSync::TWhat, const QString &) { return false; });
            try {
                FilePaths::makeFolder(root.filePath(QStringLiteral("data")));
                QFAIL("a folder whose entry was not synced was taken as made");
            } catch (const AtomicFile::EWriteError &error) {
                QCOMPARE(error.message(), QStringLiteral("Unable to create the folder %1: the disk reported an error")
                                              .arg(QDir::toNativeSeparators(root.filePath(QStringLiteral("data")))));
                QCOMPARE(error.fault(), AtomicFile::TFault::DiskError);
            }
            QVERIFY(!FilePaths::tryMakeFolder(root.filePath(QStringLiteral("data"))));
        }

        QFile file(root.filePath(QStringLiteral("taken")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        for (const QString &inTheWay : {QStringLiteral("taken"), QStringLiteral("taken/below")}) {
            try {
                FilePaths::makeFolder(root.filePath(inTheWay));
                QFAIL("a folder was taken as made where a file is");
            } catch (const AtomicFile::EWriteError &error) {
                QVERIFY2(error.message().startsWith(QStringLiteral("Unable to create the folder ")), qPrintable(error.message()));
                QVERIFY2(error.message().contains(QStringLiteral(": ")), qPrintable(error.message()));
            }
        }
    }
};

QTEST_MAIN(TestFilePaths)
#include "TestFilePaths.moc"
