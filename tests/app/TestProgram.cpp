#include <QCoreApplication>
#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "platform/SystemInfo.h"
#include "ui/program/SingleInstance.h"

// The built program itself, started as the indexer starts it.
class TestProgram : public QObject
{
    Q_OBJECT

    QString FProgram;
    QTemporaryDir FHome;

    // `tmpDir`, when given, is the copy's temporary folder (TMPDIR).
    QProcessEnvironment environment(const QString &tmpDir = QString()) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), FHome.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), FHome.filePath(QStringLiteral("share")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!tmpDir.isEmpty()) {
            QDir().mkpath(tmpDir);
            env.insert(QStringLiteral("TMPDIR"), tmpDir);
        }
        return env;
    }

    // The default data folder, the application folder, in the test's home.
    QString dataDir() const { return FHome.filePath(QStringLiteral("share/Brenlow Indexer")); }

    // True once a running copy's guard answers on the data folder.
    bool guardAnswers() const
    {
        const TSingleInstanceGuard probe(dataDir(), SystemInfo::loginName());
        for (const QString &name : probe.serverNames()) {
            QLocalSocket socket;
            socket.connectToServer(name);
            if (socket.waitForConnected(100))
                return true;
        }
        return false;
    }

    static void stop(QProcess &process)
    {
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
#ifdef Q_OS_WIN
        // On Windows the settings live in the machine's common application-data folder,
        // which no environment variable moves away from the real one; the installer's
        // test starts the real program under wine's throwaway prefix instead.
        QSKIP("the program's own folders cannot be moved into a temporary folder on Windows");
#endif
        FProgram = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../bin/Brenlow"));
        if (!QFileInfo(FProgram).isExecutable())
            QSKIP("the program is not built beside the tests");
    }

    void secondCopyEndsAtOnceAndRaisesTheFirst()
    {
        QProcess first;
        first.setProcessEnvironment(environment());
        first.start(FProgram, {});
        QVERIFY(first.waitForStarted());
        // The first copy is up once its guard answers.
        QTRY_VERIFY_WITH_TIMEOUT(guardAnswers(), 10000);
        const QString settings = FHome.filePath(QStringLiteral("share/Brenlow Indexer/Brenlow.ini"));
        const QDateTime settingsBefore = QFileInfo(settings).lastModified();

        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(FProgram, {});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        QCOMPARE(QFileInfo(settings).lastModified(), settingsBefore);

        stop(first);
    }

    // Another temporary folder and a copy of the program file elsewhere: the same user
    // on the same data folder is still the same program, and the later copy ends.
    void aCopiedProgramWithAnotherTmpDirEndsToo()
    {
        QProcess first;
        first.setProcessEnvironment(environment(FHome.filePath(QStringLiteral("tmp-first"))));
        first.start(FProgram, {});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(guardAnswers(), 10000);

        const QString copied = FHome.filePath(QStringLiteral("elsewhere/Brenlow"));
        QDir().mkpath(QFileInfo(copied).path());
        QVERIFY(QFile::copy(FProgram, copied));
        QProcess second;
        second.setProcessEnvironment(environment(FHome.filePath(QStringLiteral("tmp-second"))));
        second.start(copied, {});
        // A copy that is let run stays in its event loop and does not finish.
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        stop(first);
    }

    // The report also names the help page, or "none", and the program ends by itself
    // with 0 only when the window is shown and the page found.
    void reportNamesTheHelpPageAndEnds_data()
    {
        QTest::addColumn<bool>("pageBeside");
        QTest::newRow("built program with its page") << true;
        QTest::newRow("copy without its page") << false;
    }
    void reportNamesTheHelpPageAndEnds()
    {
        QFETCH(bool, pageBeside);
        QString program = FProgram;
        if (!pageBeside) {
            program = FHome.filePath(QStringLiteral("pageless/Brenlow"));
            QDir().mkpath(QFileInfo(program).path());
            QVERIFY(QFile::exists(program) || QFile::copy(FProgram, program));
        }
        // The program knows itself by its canonical path.
        const QString page = QDir(QFileInfo(program).canonicalPath()).filePath(QStringLiteral("Brenlow.html"));
        QCOMPARE(QFileInfo::exists(page), pageBeside);

        QProcess check;
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("BRENLOW_REPORT_SHOWN"), QStringLiteral("1"));
        check.setProcessEnvironment(env);
        check.start(program, {});
        QVERIFY(check.waitForFinished(30000));
        QCOMPARE(check.exitStatus(), QProcess::NormalExit);
        const QByteArray output = check.readAllStandardOutput();
        QVERIFY2(output.endsWith('\n') && output.count('\n') == 1, output.constData());
        const QList<QByteArray> fields = output.trimmed().split('\t');
        QCOMPARE(fields.size(), 9);
        QCOMPARE(fields[0], QByteArray("shown"));
        QCOMPARE(QString::fromUtf8(fields[8]), pageBeside ? page : QStringLiteral("none"));
        QCOMPARE(check.exitCode(), pageBeside ? 0 : 1);
        // Ended, it holds no claim: an ordinary start runs.
        QVERIFY(!guardAnswers());
    }

    // A copy that died leaves no claim behind: the next copy runs.
    void aCopyThatDiedLeavesNoClaim()
    {
        QProcess first;
        first.setProcessEnvironment(environment());
        first.start(FProgram, {});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(guardAnswers(), 10000);
        first.kill();
        QVERIFY(first.waitForFinished(5000));

        QProcess next;
        next.setProcessEnvironment(environment());
        next.start(FProgram, {});
        QVERIFY(next.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(guardAnswers(), 10000);
        QCOMPARE(next.state(), QProcess::Running);
        stop(next);
    }

    // The tests' and the benchmark's seam: asked through the environment, the program
    // prints one line once its window is shown (after Ctrl+S, or once the completion
    // history is in, when asked so) and ends by itself.
    void reportsItsWindowShownWhenAsked_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("marker");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("shown") << QStringLiteral("1") << QByteArray("shown") << 0;
        // No issue is open on a first start: the Ctrl+S pressed writes nothing, and the
        // report says so rather than "saved".
        QTest::newRow("after a Ctrl+S that wrote nothing") << QStringLiteral("save") << QByteArray("refused") << 1;
        // Once the completion history of the data folder (here empty) is read.
        QTest::newRow("once the history is in") << QStringLiteral("ready") << QByteArray("ready") << 0;
    }
    void reportsItsWindowShownWhenAsked()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, marker);
        QFETCH(int, exitCode);
        QProcess program;
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("BRENLOW_REPORT_SHOWN"), mode);
        program.setProcessEnvironment(env);
        program.start(FProgram, {});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), exitCode);
        const QList<QByteArray> fields = program.readAllStandardOutput().trimmed().split('\t');
        QCOMPARE(fields.size(), 9);
        QCOMPARE(fields[0], marker);
        for (int i = 1; i <= 5; ++i)
            QVERIFY2(fields[i].toLong() > 0, fields[i].constData());
        QVERIFY(!fields[6].isEmpty());
        QVERIFY(fields[7].startsWith("Brenlow Indexer"));
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "TestProgram.moc"
