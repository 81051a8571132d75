#include <QCoreApplication>
#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "ui/SingleInstance.h"

// The built program itself, started as the indexer starts it.
class TestProgram : public QObject
{
    Q_OBJECT

    QString FProgram;
    QTemporaryDir FHome;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), FHome.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), FHome.filePath(QStringLiteral("share")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

private Q_SLOTS:
    void initTestCase()
    {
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
        const QString key = TSingleInstanceGuard::keyFor(FProgram);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QLocalSocket probe;
                probe.connectToServer(key);
                return probe.waitForConnected(100);
            }(),
            10000);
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

        first.terminate();
        if (!first.waitForFinished(5000)) {
            first.kill();
            first.waitForFinished(5000);
        }
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "TestProgram.moc"
