/*
 * Tests the takeover of an earlier installation's folder by the data module. Each test sets up a
 * folder tree under a private work folder with FolderLayout::make, runs one or more starts of
 * TMainData, then compares the tree from FolderLayout::list, the takeover's answers and the paths
 * handed to the shell. The rows show that a file listed without "=" holds its own path as content,
 * so a file's content afterwards shows where it came from. init and cleanup give every test its
 * own TTestServices, so no test sees another's files.
 */
#include "store/MainData.h"
#include "support/FolderLayout.h"
#include "support/FullDisk.h"
#include "support/TestServices.h"
#include "upgrade/Upgrade.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

// Qt Test runs each private slot as a test, with init before and cleanup after each one; a slot
// with a _data twin runs once per row.
class TestUpgrade : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init and dropped by cleanup, so the services and the Opened list start empty in
    // each test.
    std::unique_ptr<TTestServices> FTest;

    // An empty relative path gives the work folder itself; otherwise the path is joined with '/',
    // e.g. "home" gives "<work>/home".
    QString work(const QString &relative = QString()) const
    {
        const QString root = FTest->path(QStringLiteral("work"));
        return relative.isEmpty() ? root : root + QLatin1Char('/') + relative;
    }

private Q_SLOTS:
    void init()
    {
        FTest = std::make_unique<TTestServices>();
        // All three system folders lie below the work folder, so the takeover only touches files
        // the test made.
        FTest->Services.CommonAppDataDir = work(QStringLiteral("appdata"));
        FTest->Services.UnsentParentDir = work(QStringLiteral("home"));
        FTest->Services.ProgramFilesDir = work(QStringLiteral("progs"));
        // Made even when a row lists nothing, so FolderLayout::list has a root to walk.
        QDir().mkpath(work());
    }

    void cleanup() { FTest.reset(); }

    // Folder layouts below the work folder before and after a number of starts, what
    // each start's takeover answered, and what was handed to the shell. The application
    // folder is "appdata/Brenlow Indexer", the default unsent folder "home/Brenlow Files".
    void takeover_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<bool>("programFilesKnown");
        QTest::addColumn<int>("starts");
        QTest::addColumn<QList<bool>>("results");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("started");

        // The one program-files file that is handed to the shell; the rows show it is never
        // deleted.
        const QString uninstaller = QStringLiteral("progs/KVX Vesperlog/unins000.exe");
        const QStringList installed{uninstaller, "progs/KVX Vesperlog/KVX.url", "progs/KVX Vesperlog/Brenlow.url"};
        // The program-files tree after a takeover with the uninstaller present: both .url links
        // are gone and only the uninstaller remains.
        const QStringList uninstalled{"progs/", "progs/KVX Vesperlog/", uninstaller + "=" + uninstaller};

        // With no earlier folder the answer is false, the .url links stay and nothing is started,
        // so finding the uninstaller alone starts nothing.
        QTest::newRow("no earlier folder: nothing, even with an uninstaller")
            << (installed + QStringList{"appdata/Brenlow Indexer/Brenlow.ini=ours"}) << true << 1
            << QList<bool>{false}
            << QStringList{"appdata/", "appdata/Brenlow Indexer/", "appdata/Brenlow Indexer/Brenlow.ini=ours",
                           "progs/", "progs/KVX Vesperlog/", "progs/KVX Vesperlog/Brenlow.url=progs/KVX Vesperlog/Brenlow.url",
                           "progs/KVX Vesperlog/KVX.url=progs/KVX Vesperlog/KVX.url", uninstaller + "=" + uninstaller}
            << QStringList{};

        // The earlier settings replace "ours" even though they name D:\Elsewhere, yet the unsent
        // files still go to the default home folder. The second start answers false because the
        // earlier folder is gone.
        QTest::newRow("full takeover")
            << (installed + QStringList{"appdata/KVX Vesperlog/Vesperlog.ini=[User]\nUnsentDir=D:\\Elsewhere\n",
                                        "appdata/KVX Vesperlog/Unsent/a.txt", "appdata/KVX Vesperlog/Unsent/b.txt",
                                        "appdata/KVX Vesperlog/AB210305.cds", "appdata/KVX Vesperlog/AB210306.cds2",
                                        "appdata/Brenlow Indexer/Brenlow.ini=ours"})
            << true << 2 << QList<bool>{true, false}
            << (QStringList{"appdata/", "appdata/Brenlow Indexer/",
                            "appdata/Brenlow Indexer/AB210305.cds=appdata/KVX Vesperlog/AB210305.cds",
                            "appdata/Brenlow Indexer/AB210306.cds2=appdata/KVX Vesperlog/AB210306.cds2",
                            "appdata/Brenlow Indexer/Brenlow.ini=[User]\nUnsentDir=D:\\Elsewhere\n",
                            "home/", "home/Brenlow Files/",
                            "home/Brenlow Files/a.txt=appdata/KVX Vesperlog/Unsent/a.txt",
                            "home/Brenlow Files/b.txt=appdata/KVX Vesperlog/Unsent/b.txt"}
                + uninstalled)
            << QStringList{uninstaller};

        // A file the move leaves behind keeps the earlier folder alive, so the next start answers
        // true again and starts the uninstaller a second time.
        QTest::newRow("only a hidden file: nothing moves, the takeover repeats")
            << (installed + QStringList{"appdata/KVX Vesperlog/.hidden"}) << true << 2 << QList<bool>{true, true}
            << (QStringList{"appdata/", "appdata/Brenlow Indexer/", "appdata/KVX Vesperlog/",
                            "appdata/KVX Vesperlog/.hidden=appdata/KVX Vesperlog/.hidden"}
                + uninstalled)
            << QStringList{uninstaller, uninstaller};

        // An empty Unsent folder that stays behind has the same effect as a leftover file: the
        // takeover repeats.
        QTest::newRow("empty Unsent left behind: the takeover repeats")
            << (installed + QStringList{"appdata/KVX Vesperlog/Unsent/", "appdata/KVX Vesperlog/AB210305.cds"})
            << true << 2 << QList<bool>{true, true}
            << (QStringList{"appdata/", "appdata/Brenlow Indexer/",
                            "appdata/Brenlow Indexer/AB210305.cds=appdata/KVX Vesperlog/AB210305.cds",
                            "appdata/KVX Vesperlog/", "appdata/KVX Vesperlog/Unsent/"}
                + uninstalled)
            << QStringList{uninstaller, uninstaller};

        // With no uninstaller in the layout nothing is started, and the moved data file overwrites
        // the one already at the target.
        QTest::newRow("data file replaced at the target, no uninstaller")
            << QStringList{"appdata/KVX Vesperlog/AB210305.cds", "appdata/Brenlow Indexer/AB210305.cds=ours"}
            << true << 1 << QList<bool>{true}
            << QStringList{"appdata/", "appdata/Brenlow Indexer/",
                           "appdata/Brenlow Indexer/AB210305.cds=appdata/KVX Vesperlog/AB210305.cds"}
            << QStringList{};

        // Other files in the uninstaller's folder stay, but the uninstaller is still started and
        // the .url links still go.
        QTest::newRow("uninstaller folder holds other files")
            << (installed + QStringList{"progs/KVX Vesperlog/readme.txt", "appdata/KVX Vesperlog/"}) << true << 1
            << QList<bool>{true}
            << QStringList{"appdata/", "appdata/Brenlow Indexer/", "progs/",
                           "progs/KVX Vesperlog/", "progs/KVX Vesperlog/readme.txt=progs/KVX Vesperlog/readme.txt",
                           uninstaller + "=" + uninstaller}
            << QStringList{uninstaller};

        // Once settings and unsent files have moved, the emptied earlier folder is removed, so the
        // second start answers false.
        QTest::newRow("settings and unsent files only: the emptied folder goes, no repeat")
            << QStringList{uninstaller, "appdata/KVX Vesperlog/Vesperlog.ini=old",
                           "appdata/KVX Vesperlog/Unsent/a.txt"}
            << true << 2 << QList<bool>{true, false}
            << (QStringList{"appdata/", "appdata/Brenlow Indexer/", "appdata/Brenlow Indexer/Brenlow.ini=old",
                            "home/", "home/Brenlow Files/",
                            "home/Brenlow Files/a.txt=appdata/KVX Vesperlog/Unsent/a.txt"}
                + uninstalled)
            << QStringList{uninstaller};

        // With ProgramFilesDir cleared, the program-files tree stays as it was and nothing is
        // started, yet the data file still moves.
        QTest::newRow("no program-files folder: the uninstaller is not looked for")
            << (installed + QStringList{"appdata/KVX Vesperlog/AB210305.cds"}) << false << 1 << QList<bool>{true}
            << QStringList{"appdata/", "appdata/Brenlow Indexer/",
                           "appdata/Brenlow Indexer/AB210305.cds=appdata/KVX Vesperlog/AB210305.cds",
                           "progs/", "progs/KVX Vesperlog/", "progs/KVX Vesperlog/Brenlow.url=progs/KVX Vesperlog/Brenlow.url",
                           "progs/KVX Vesperlog/KVX.url=progs/KVX Vesperlog/KVX.url", uninstaller + "=" + uninstaller}
            << QStringList{};

        // A folder at the uninstaller's path is kept and never handed to the shell.
        QTest::newRow("a folder in the uninstaller's place is not started")
            << QStringList{uninstaller + "/", "appdata/KVX Vesperlog/"} << true << 1 << QList<bool>{true}
            << QStringList{"appdata/", "appdata/Brenlow Indexer/", "progs/", "progs/KVX Vesperlog/",
                           uninstaller + "/"}
            << QStringList{};
    }

    void takeover()
    {
        QFETCH(QStringList, before);
        QFETCH(bool, programFilesKnown);
        QFETCH(int, starts);
        QFETCH(QList<bool>, results);
        QFETCH(QStringList, after);
        QFETCH(QStringList, started);
        // Only this row's layout exists before the first start.
        FolderLayout::make(work(), before);
        // Clearing the folder path stands for a system that reports no program-files folder.
        if (!programFilesKnown)
            FTest->Services.ProgramFilesDir.clear();

        QList<bool> answers;
        for (int start = 0; start < starts; ++start) {
            // A fresh data module per start, so each start sees only what earlier starts left on
            // disk.
            TMainData data(FTest->Services, [] { return QStringLiteral("Brenlow Indexer"); });
            // The hook appends one answer each time it runs; answers outlives every module built
            // in the loop.
            data.setTakeoverHook([&answers](TMainData &module) { answers << UpgradeFromOldVersion(module); });
            data.DataModuleCreate();
        }
        // Comparing whole lists checks both the number of takeovers and each answer in order.
        QCOMPARE(answers, results);
        QCOMPARE(FolderLayout::list(work()), after);
        QStringList expectedStarted;
        for (const QString &path : started)
            expectedStarted << QDir::toNativeSeparators(work(path)); // as the shell is given it
        QCOMPARE(FTest->Opened, expectedStarted);
    }

    // Through the data module's creation: the earlier settings are what it then reads,
    // and the earlier folder's setting of the unsent folder does not steer the move.
    void settingsAreTakenOverAtCreation()
    {
        // CRLF line endings and a comma in the name check that the earlier settings file is read
        // as written.
        FolderLayout::make(work(), {"appdata/KVX Vesperlog/Vesperlog.ini=[User]\r\nName=SMITH, Jane\r\nUnsentDir="
                                        + work(QStringLiteral("elsewhere")) + "\r\n",
                                    "appdata/KVX Vesperlog/Unsent/a.txt"});
        TMainData data(FTest->Services, [] { return QStringLiteral("Brenlow Indexer"); });
        installUpgrade(data);
        data.DataModuleCreate();
        QCOMPARE(data.UserName(), QStringLiteral("SMITH, Jane"));
        QCOMPARE(data.UnsentDir(), work(QStringLiteral("elsewhere")));
        QVERIFY(QFileInfo::exists(work(QStringLiteral("home/Brenlow Files/a.txt"))));
        // The earlier folder is removed once everything in it has moved.
        QVERIFY(!QFileInfo::exists(work(QStringLiteral("appdata/KVX Vesperlog"))));
    }

    // The earlier index files go to a home folder on another disk that is nearly full: the
    // file that fits moves, the one that does not stays whole in the earlier folder with
    // no part of it in the new one, and a later start, with room made, moves it.
    void aTakeoverOntoAFullDiskKeepsWhatDoesNotFit()
    {
        TFullDisk home;
        if (!home.isValid())
            QSKIP("no small disk to fill (mounting one needs root)");
        FTest->Services.UnsentParentDir = home.path();
        FolderLayout::make(work(), {"appdata/KVX Vesperlog/Unsent/a.txt"});
        // A 256 KiB file; after fill(64 * 1024) the test expects a.txt to fit on the home disk and
        // this file not to.
        const QByteArray bigText(256 * 1024, 'b');
        QFile big(work(QStringLiteral("appdata/KVX Vesperlog/Unsent/b.txt")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QCOMPARE(big.write(bigText), bigText.size());
        big.close();
        home.fill(64 * 1024);
        const QString unsent = home.filePath(QStringLiteral("Brenlow Files"));

        const auto start = [this] {
            TMainData data(FTest->Services, [] { return QStringLiteral("Brenlow Indexer"); });
            installUpgrade(data);
            data.DataModuleCreate();
        };
        start();
        // Only a.txt reached the new unsent folder.
        QCOMPARE(FolderLayout::list(unsent), QStringList{"a.txt=appdata/KVX Vesperlog/Unsent/a.txt"});
        QVERIFY(big.open(QIODevice::ReadOnly));
        // The file that did not fit is still whole in the earlier folder.
        QCOMPARE(big.readAll(), bigText);
        big.close();

        home.freeSpace();
        // With space freed, the second start moves what was left and then removes the earlier
        // folder.
        start();
        QCOMPARE(QDir(unsent).entryList(QDir::Files), (QStringList{"a.txt", "b.txt"}));
        QFile moved(QDir(unsent).filePath(QStringLiteral("b.txt")));
        QVERIFY(moved.open(QIODevice::ReadOnly));
        QCOMPARE(moved.readAll(), bigText);
        QVERIFY(!QFileInfo::exists(work(QStringLiteral("appdata/KVX Vesperlog"))));
    }

    void oldVersionDir_data()
    {
        QTest::addColumn<QString>("common");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "/data" << "/data/KVX Vesperlog";
        // A trailing separator must not give a doubled separator or a different folder.
        QTest::newRow("trailing separator") << "/data/" << "/data/KVX Vesperlog";
    }

    void oldVersionDir()
    {
        QFETCH(QString, common);
        QFETCH(QString, expected);
        TSystemServices services;
        services.CommonAppDataDir = common;
        // The expected path is given in native separators, as OldVersionDir returns it.
        QCOMPARE(OldVersionDir(services), QDir::toNativeSeparators(expected));
    }

    // When the application folder is the earlier folder itself, nothing is taken over.
    void sameFolderIsNoTakeover()
    {
        FolderLayout::make(work(), {"appdata/KVX Vesperlog/AB210305.cds"});
        // The application name equals the earlier folder's name, so the application folder and the
        // earlier folder are the same path.
        TMainData data(FTest->Services, [] { return QStringLiteral("KVX Vesperlog"); });
        // UpgradeFromOldVersion is called directly, without DataModuleCreate, and must answer
        // false and leave the tree untouched.
        QVERIFY(!UpgradeFromOldVersion(data));
        QCOMPARE(FolderLayout::list(work()),
                 (QStringList{"appdata/", "appdata/KVX Vesperlog/",
                              "appdata/KVX Vesperlog/AB210305.cds=appdata/KVX Vesperlog/AB210305.cds"}));
    }
};

// Runs the tests without a GUI application object; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestUpgrade)
#include "TestUpgrade.moc"
