#include "ui/SingleInstance.h"

#include <QSignalSpy>
#include <QThread>
#include <QTemporaryDir>
#include <QTest>

class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;
    QString program(const char *name) const { return FDir.filePath(QLatin1String(name)); }

private Q_SLOTS:
    void secondCopyRaisesTheFirst()
    {
        TSingleInstanceGuard first(program("Brenlow"));
        QVERIFY(first.claim());
        QSignalSpy raised(&first, &TSingleInstanceGuard::activationRequested);

        // The later copy knocks synchronously, so the running copy answers on a thread
        // of its own here; in real use the two are separate processes.
        bool secondRuns = true;
        QThread *knocker = QThread::create([&] {
            TSingleInstanceGuard second(program("Brenlow"));
            secondRuns = second.claim();
        });
        knocker->start();
        QTRY_VERIFY(knocker->isFinished());
        delete knocker;
        QVERIFY(!secondRuns);
        QTRY_COMPARE(raised.size(), 1);
    }

    void copiesOfOtherProgramFilesRunSideBySide()
    {
        TSingleInstanceGuard a(program("Brenlow"));
        TSingleInstanceGuard b(program("other/Brenlow"));
        QVERIFY(a.claim());
        QVERIFY(b.claim());
        QVERIFY(TSingleInstanceGuard::keyFor(program("Brenlow")) != TSingleInstanceGuard::keyFor(program("other/Brenlow")));
    }

    void releasedClaimCanBeTakenAgain()
    {
        TSingleInstanceGuard first(program("Brenlow"));
        QVERIFY(first.claim());
        first.release();
        TSingleInstanceGuard next(program("Brenlow"));
        QVERIFY(next.claim());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "TestSingleInstance.moc"
