#include "ui/program/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

// The guard keeps one copy per user and data folder. Copies are separate processes in
// real use (tests/app/TestProgram.cpp starts the program twice); here the later copy runs
// on a thread of its own, because it knocks synchronously while the running copy answers
// on its event loop.
class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;
    QByteArray FTmpDir;
    QString path(const QString &relative) const { return FDir.filePath(relative); }

    // Claims as a later copy would, with the temporary folder in `tmpDir`; true when that
    // copy may run.
    static bool claimOnAnotherThread(const QString &dataDir, const QString &user, const QString &tmpDir)
    {
        bool runs = true;
        QThread *later = QThread::create([&] {
            TSingleInstanceGuard guard(dataDir, user);
            runs = guard.claim();
        });
        qputenv("TMPDIR", QFile::encodeName(tmpDir));
        later->start();
        // The running copy answers the knock on this thread's event loop.
        if (!QTest::qWaitFor([later] { return later->isFinished(); }, 20000))
            qWarning("the later copy did not finish");
        later->wait();
        delete later;
        return runs;
    }

private Q_SLOTS:
    void initTestCase() { FTmpDir = qgetenv("TMPDIR"); }
    void cleanup()
    {
        if (FTmpDir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", FTmpDir);
    }

    // A running copy on "data" for the user "ann", each copy with a temporary folder of
    // its own; the later copy's data folder and user vary.
    void oneCopyPerUserAndDataFolder_data()
    {
        QTest::addColumn<QString>("firstDir");
        QTest::addColumn<QString>("laterDir");
        QTest::addColumn<QString>("laterUser");
        QTest::addColumn<bool>("refused");
        const QString longName(90, QLatin1Char('d'));
        QTest::newRow("same folder") << "data" << "data" << "ann" << true;
        QTest::newRow("another spelling") << "data" << "x/../data/./" << "ann" << true;
#ifdef Q_OS_WIN
        // One folder to Windows, whatever the letter case and the separators.
        QTest::newRow("another letter case") << "data" << "DATA" << "ann" << true;
        QTest::newRow("backslashes") << "data" << "x\\..\\Data\\" << "ann" << true;
#else
        QTest::newRow("through a link") << "data" << "link" << "ann" << true;
        QTest::newRow("another letter case") << "data" << "DATA" << "ann" << false;
#endif
        QTest::newRow("a folder not made yet") << "new/deep" << "new/deep" << "ann" << true;
        // Too long a path for a socket beside the lock: the socket goes elsewhere.
        QTest::newRow("a long folder path") << longName << longName << "ann" << true;
        QTest::newRow("another folder") << "data" << "other" << "ann" << false;
        QTest::newRow("another user") << "data" << "data" << "bob" << false;
    }

    void oneCopyPerUserAndDataFolder()
    {
        QFETCH(QString, firstDir);
        QFETCH(QString, laterDir);
        QFETCH(QString, laterUser);
        QFETCH(bool, refused);
        QTemporaryDir root(path(QStringLiteral("root-XXXXXX")));
        const auto at = [&root](const QString &relative) { return root.filePath(relative); };
        QDir().mkpath(at("data"));
        QDir().mkpath(at("x"));
#ifndef Q_OS_WIN
        QVERIFY(QFile::link(at("data"), at("link")));
#endif
        QDir().mkpath(at("tmp-first"));
        QDir().mkpath(at("tmp-later"));

        qputenv("TMPDIR", QFile::encodeName(at("tmp-first")));
        TSingleInstanceGuard first(at(firstDir), QStringLiteral("ann"));
        QVERIFY(first.claim());
        QVERIFY(QDir(at(firstDir)).exists());
        QSignalSpy raised(&first, &TSingleInstanceGuard::activationRequested);

        QCOMPARE(!claimOnAnotherThread(at(laterDir), laterUser, at("tmp-later")), refused);
        if (refused)
            QTRY_COMPARE(raised.size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(raised.size(), refused ? 1 : 0);
        // Neither copy left anything in the temporary folders.
        QCOMPARE(QDir(at("tmp-first")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(QDir(at("tmp-later")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void theLockLiesInTheDataFolder()
    {
        TSingleInstanceGuard guard(path(QStringLiteral("folder")), QStringLiteral("ann"));
        QVERIFY(guard.claim());
        QCOMPARE(QFileInfo(guard.lockPath()).dir(), QDir(path(QStringLiteral("folder"))));
        QVERIFY(QFileInfo(guard.lockPath()).isFile());
        for (const QString &name : guard.serverNames())
            QVERIFY2(QFile::encodeName(name).size() <= 103, qPrintable(name));
    }

    void releasedClaimCanBeTakenAgain()
    {
        const QString dir = path(QStringLiteral("again"));
        TSingleInstanceGuard first(dir, QStringLiteral("ann"));
        QVERIFY(first.claim());
        first.release();
        TSingleInstanceGuard next(dir, QStringLiteral("ann"));
        QVERIFY(next.claim());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "TestSingleInstance.moc"
