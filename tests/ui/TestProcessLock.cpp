/*
 * Checks TProcessLock on lock paths inside the temporary folder FDir, which goes with the test
 * object. Only one holder at a time gets Taken, and a repeated tryTake by the holder stays Taken.
 * Release or destruction frees the path. A leftover file with no living holder is taken over, and
 * a path whose folder does not exist gives Failed.
 */
#include "ui/program/ProcessLock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestProcessLock : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;

private Q_SLOTS:
    void oneHolderAtATime()
    {
        const QString path = FDir.filePath(QStringLiteral("one.lock"));
        TProcessLock first(path);
        TProcessLock second(path);
        QCOMPARE(first.tryTake(), TProcessLock::TResult::Taken);
        QCOMPARE(first.tryTake(), TProcessLock::TResult::Taken); // still its own
        QCOMPARE(second.tryTake(), TProcessLock::TResult::Held);
        // After release the claim passes to second, so first now sees Held rather than taking it
        // back.
        first.release();
        QCOMPARE(second.tryTake(), TProcessLock::TResult::Taken);
        QCOMPARE(first.tryTake(), TProcessLock::TResult::Held);
        // A holder that goes away gives the claim up with it.
        {
            // third is destroyed at the closing brace without a release call, and fourth can still
            // take the same path.
            TProcessLock third(FDir.filePath(QStringLiteral("two.lock")));
            QCOMPARE(third.tryTake(), TProcessLock::TResult::Taken);
        }
        TProcessLock fourth(FDir.filePath(QStringLiteral("two.lock")));
        QCOMPARE(fourth.tryTake(), TProcessLock::TResult::Taken);
    }

    // The file a copy that died left behind claims nothing.
    void aLeftoverFileIsTaken()
    {
        const QString path = FDir.filePath(QStringLiteral("left.lock"));
        QFile leftover(path);
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.write("12345\nBrenlow\nhost\n");
        leftover.close();
        TProcessLock lock(path);
        QCOMPARE(lock.tryTake(), TProcessLock::TResult::Taken);
    }

    void aFolderThatCannotHoldTheFileFails()
    {
        TProcessLock lock(FDir.filePath(QStringLiteral("missing/folder/x.lock")));
        QCOMPARE(lock.tryTake(), TProcessLock::TResult::Failed);
    }
};

QTEST_GUILESS_MAIN(TestProcessLock)
#include "TestProcessLock.moc"
