#include "platform/SystemInfo.h"
#include "platform/SystemServices.h"
#include "support/FolderLayout.h"
#include "support/TestServices.h"
#include "upgrade/Upgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// The questions the program puts to the running system itself, asked for real: the
// folders, the registry and the shell, whose answers every other test replaces.
class TestSystemInfo : public QObject
{
    Q_OBJECT

    // A copy of the stand-in program, named `name`, in `folder`.
    static QString placeStandIn(const QString &folder, const QString &name)
    {
        QDir().mkpath(folder);
        const QString copy = QDir(folder).filePath(name);
        if (!QFile::copy(QStringLiteral(BRENLOW_STAND_IN_PROGRAM), copy))
            return QString();
        return copy;
    }

private Q_SLOTS:
    // The folder shared by all users: on Windows the common application-data folder
    // (C:\ProgramData), elsewhere the per-user data folder.
    void commonAppDataDirExists()
    {
        const QString dir = SystemInfo::commonAppDataDir();
        QVERIFY(!dir.isEmpty());
#ifdef Q_OS_WIN
        QCOMPARE(QDir(dir), QDir(qEnvironmentVariable("ProgramData")));
        QVERIFY(QFileInfo(dir).isDir());
#else
        QCOMPARE(dir, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
#endif
    }

    // The registry's program-files folder, where the earlier program's uninstaller is
    // looked for; a value or key that is not there reads as empty, as everywhere
    // without a registry.
    void registryString_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("found");
        const bool windows =
#ifdef Q_OS_WIN
            true;
#else
            false;
#endif
        QTest::newRow("ProgramFilesDir") << "SOFTWARE\\Microsoft\\Windows\\CurrentVersion" << "ProgramFilesDir" << windows;
        QTest::newRow("missing value") << "SOFTWARE\\Microsoft\\Windows\\CurrentVersion" << "NoSuchValue" << false;
        QTest::newRow("missing key") << "SOFTWARE\\No Such Vendor\\No Such Program" << "ProgramFilesDir" << false;
    }
    void registryString()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, found);
        const QString read = SystemInfo::registryString(key, value);
        QCOMPARE(!read.isEmpty(), found);
#ifdef Q_OS_WIN
        if (found)
            QCOMPARE(QDir(read), QDir(qEnvironmentVariable("ProgramFiles")));
#endif
    }

    // The desktop's opener is handed a file address whose space and other characters an
    // address may not hold are encoded: an opener that reads it as typed would otherwise
    // cut "Brenlow Files" at its space. A program file is started itself; a start that
    // fails (no opener installed) is reported.
    void theOpenerIsHandedAnEncodedFileAddress_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("address");
        QTest::newRow("folder with a space") << "Brenlow Files" << "Brenlow%20Files";
        QTest::newRow("page") << "share/Brenlow.html" << "share/Brenlow.html";
        QTest::newRow("hash and percent") << "No #1 100%" << "No%20%231%20100%25";
        QTest::newRow("letter beyond ASCII") << "Zoë" << "Zo%C3%AB";
    }
    void theOpenerIsHandedAnEncodedFileAddress()
    {
        QFETCH(QString, relative);
        QFETCH(QString, address);
        TTestServices test;
        const QString path = test.path(relative);
        QString program;
        QStringList arguments;
        const auto start = [&](const QString &p, const QStringList &a) {
            program = p;
            arguments = a;
            return true;
        };
        QVERIFY(SystemInfo::shellOpen(path, start));
        QCOMPARE(program, QStringLiteral("xdg-open"));
        const QString root = QString::fromLatin1(QUrl::fromLocalFile(test.Root.path()).toEncoded());
        QCOMPARE(arguments, QStringList{root + QLatin1Char('/') + address});
        QVERIFY(!arguments[0].contains(QLatin1Char(' ')));
        QCOMPARE(QUrl(arguments[0]).toLocalFile(), path);

        QVERIFY(!SystemInfo::shellOpen(path, [](const QString &, const QStringList &) { return false; }));
    }

    // The takeover starts the earlier uninstaller through the real shell (ShellExecute on
    // Windows): a stand-in uninstaller runs, the shortcuts beside it go, and the start-up
    // does not wait for it.
    void earlierUninstallerIsStartedThroughTheShell()
    {
        TTestServices test;
        test.Services.ProgramFilesDir = test.path(QStringLiteral("progs"));
        test.Services.ShellOpen = [](const QString &path) { return SystemInfo::shellOpen(path); };
        const QString folder = test.path(QStringLiteral("progs/KVX Vesperlog"));
        const QString uninstaller = placeStandIn(folder, QStringLiteral("unins000.exe"));
        QVERIFY(!uninstaller.isEmpty());
        FolderLayout::make(test.path(QStringLiteral("progs")), {"KVX Vesperlog/KVX.url", "KVX Vesperlog/Brenlow.url"});

        QVERIFY(UninstallIfExists(test.Services, QDir::toNativeSeparators(uninstaller)));
        const QString marker = QDir(folder).filePath(QStringLiteral("started.txt"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(marker).size() == 7, 30000);
        QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("KVX.url"))));
        QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("Brenlow.url"))));
    }
};

QTEST_GUILESS_MAIN(TestSystemInfo)
#include "TestSystemInfo.moc"
