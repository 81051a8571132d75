#include "store/journal/IssueJournal.h"
#include "store/issue/IssueSession.h"
#include "store/MainData.h"
#include "store/files/StoreError.h"
#include "support/FillingDisk.h"
#include "support/FullDisk.h"
#include "support/TestServices.h"
#include "support/FileBytes.h"
#include "support/PostedRows.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

using L = Layout3::Field;

namespace {

const QDate kIssueDate(2021, 3, 5);

// An issue session over a data folder of its own (or one given: a second session over
// the same folder is the program started again after a crash). Dropping it without
// FinishIssue is what a crash leaves on the disk.
struct TSession
{
    TTestServices Test;
    std::unique_ptr<TMainData> Data;
    std::unique_ptr<TIssueSession> Session;
    QStringList Safety; // what the indexer was told about changes not safe on disk

    explicit TSession(const QString &dataDir = QString())
    {
        Data = std::make_unique<TMainData>(Test.Services, [] { return QStringLiteral("Brenlow Indexer"); });
        Data->DataModuleCreate();
        Data->setUnsentDir(Test.path("unsent"));
        Data->IniFile()->writeString("User", "DataDir", dataDir.isEmpty() ? Test.path("data") : dataDir);
        Session = std::make_unique<TIssueSession>(*Data);
        Session->setProcessMessages({});
        Session->setSafetyNotice([this](const QString &message) { Safety << message; });
        Session->HookDataSetEvents();
    }

    TNoticeTable &table() { return Data->DataSet3(); }
    QString dataDir() const { return Data->DataDir(); }
    QString workingFile() const { return QDir(Data->DataDir()).filePath("XY210305.cds3"); }
    QString journal() const { return workingFile() + ".journal"; }
    void open(const QString &code = QStringLiteral("XY")) { Session->OpenIssue(code, kIssueDate); }
    void post(const QString &name)
    {
        table().Append();
        table().setAsString(L::FullName, name);
        table().setAsDate(L::EventDate, kIssueDate);
        table().Post();
    }
    QStringList names() { return fullNames(table()); }
    // The program stops: its files stay as they are on the disk, but it holds none of
    // them open any more, as a process that ended would not (Windows lets no one remove
    // a file that is held open).
    void stop() { Session->closeIssue(); }
};

// The keyed steps of one session, with the table's names after each and the journal's
// size after each (a step that wrote nothing leaves the size as it was).
struct TKeyedSteps
{
    QList<QStringList> Names;
    QList<qint64> Sizes;
    QByteArray Journal;
};

} // namespace

class TestIssueJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void postsAndDeletesComeBackAfterACrash()
    {
        TSession first;
        first.open();
        first.post("ADAMS, Ann");
        first.post("BROWN, Bob");
        first.post("CLARK, Cy");
        QVERIFY(first.Session->FinishIssue(false));
        QVERIFY(!QFile::exists(first.journal()));
        const QByteArray saved = readAll(first.workingFile());

        first.post("DAVIS, Di");
        first.table().setRecNo(2);
        first.table().Delete();                        // BROWN
        first.table().setRecNo(1);
        first.table().setAsString(L::FullName, "ADAMS, Anne");
        first.table().Post();                          // changed in place
        first.table().setRecNo(2);
        first.table().Insert();                        // in front of CLARK
        first.table().setAsString(L::FullName, "BAKER, Bea");
        first.table().Post();
        const QStringList keyed = first.names();
        QVERIFY(QFile::exists(first.journal()));
        // The program stops here: nothing finished.
        first.stop();

        TSession second(first.dataDir());
        second.open();
        QCOMPARE(second.names(), keyed);
        QVERIFY(second.table().ChangeCount() > 0);
        QCOMPARE(second.Session->takeStatusLine(),
                 QStringLiteral("3 records and 1 deletion recovered; Ctrl+S saves them with the issue"));
        QVERIFY(second.Session->takeNotices().isEmpty());
        QCOMPARE(readAll(second.workingFile()), saved); // opening writes nothing

        // The next finish saves them and the journal goes.
        QVERIFY(second.Session->FinishIssue(false));
        QVERIFY(!QFile::exists(second.journal()));
        TSession third(first.dataDir());
        third.open();
        QCOMPARE(third.names(), keyed);
        QCOMPARE(third.table().ChangeCount(), 0);
        QCOMPARE(third.Session->takeStatusLine(), QString());
    }

    void aRecordPutBackAtItsPlaceIsKept()
    {
        // Undoing a delete puts the posted row back where it was.
        TSession first;
        first.open();
        for (const char *name : {"A", "B", "C"})
            first.post(name);
        first.table().setRecNo(2);
        const TNoticeRow deleted = first.table().Rows().at(1);
        first.table().Delete();
        first.table().putPostedRow(1, deleted, true);

        TSession second(first.dataDir());
        second.open();
        QCOMPARE(second.names(), QStringList({"A", "B", "C"}));
    }

    void theDraftComesBackInEditing_data()
    {
        QTest::addColumn<bool>("newRecord");
        QTest::newRow("a new record") << true;
        QTest::newRow("a record being changed") << false;
    }
    void theDraftComesBackInEditing()
    {
        QFETCH(bool, newRecord);
        TSession first;
        first.open();
        first.post("A");
        first.post("B");
        if (newRecord) {
            first.table().setRecNo(2);
            first.table().Insert();
            first.table().setAsDate(L::EventDate, kIssueDate);
        } else {
            first.table().setRecNo(1);
        }
        first.table().setAsString(L::FullName, "HALF, Typed");
        first.Session->keepDraft();

        TSession second(first.dataDir());
        second.open();
        QVERIFY(second.table().isEditing());
        QCOMPARE(second.table().State(), newRecord ? TNoticeTable::TState::Insert : TNoticeTable::TState::Edit);
        QCOMPARE(second.table().RecNo(), newRecord ? 2 : 1);
        QCOMPARE(second.table().asString(L::FullName), QStringLiteral("HALF, Typed"));
        QVERIFY(second.Session->takeStatusLine().contains("The record you were typing is back in the editors"));
        // Not posted: cancelling it leaves the records as posted.
        second.table().Cancel();
        QCOMPARE(second.names(), QStringList({"A", "B"}));
    }

    void aCancelledDraftStaysGone()
    {
        TSession first;
        first.open();
        first.post("A");
        first.table().Append();
        first.table().setAsString(L::FullName, "DROPPED");
        first.Session->keepDraft();
        first.table().Cancel();

        TSession second(first.dataDir());
        second.open();
        QVERIFY(!second.table().isEditing());
        QCOMPARE(second.names(), QStringList({"A"}));
    }

    void everyTruncationGivesTheWholeEntries()
    {
        // One session's keying, with what the table held after each step and how long
        // the journal was then.
        TSession first;
        first.open();
        first.post("BASE");
        QVERIFY(first.Session->FinishIssue(false));
        const QByteArray base = readAll(first.workingFile());
        TKeyedSteps steps;
        auto step = [&](const std::function<void()> &action) {
            action();
            steps.Names << first.names();
            steps.Sizes << TIssueJournal::read(first.journal()).WholeSize;
        };
        step([&] { first.post("ONE"); });
        step([&] { first.post("TWO"); });
        step([&] { first.table().setRecNo(1); first.table().Delete(); });
        step([&] { first.table().setRecNo(1); first.table().setAsString(L::FullName, "ONE, Changed"); first.table().Post(); });
        step([&] { first.table().setRecNo(1); first.table().Insert(); first.table().setAsString(L::FullName, "ZERO"); first.table().Post(); });
        // The zeros kept as room after the entries are left out: a cut there is a cut
        // after the last entry.
        steps.Journal = readAll(first.journal()).left(steps.Sizes.last());
        QCOMPARE(steps.Sizes.last(), steps.Journal.size());
        first.Session->closeIssue();

        const qint64 headerSize = TIssueJournal::headerBytes({"XY", kIssueDate, TIssueJournal::TIdentity::of(first.workingFile())}).size();
        // One session opens every cut in turn, as the program started again would.
        TSession again;
        for (qint64 cut = 0; cut <= steps.Journal.size(); ++cut) {
            const QString at = QStringLiteral("cut at %1 of %2").arg(cut).arg(steps.Journal.size());
            writeAll(again.workingFile(), base);
            QFile::remove(again.journal() + ".kept");
            writeAll(again.journal(), steps.Journal.left(cut));
            again.open();
            QVERIFY2(again.table().Active(), qPrintable(at));
            QCOMPARE(readAll(again.workingFile()), base);
            const QStringList notices = again.Session->takeNotices();
            if (cut < headerSize) {
                // Not even the header: nothing can say which issue it is; it is told and
                // kept aside, and the issue opens as saved.
                QVERIFY2(again.names() == QStringList({"BASE"}), qPrintable(at));
                QCOMPARE(notices.size(), 1);
                QVERIFY(QFile::exists(again.journal() + ".kept"));
                again.Session->closeIssue();
                continue;
            }
            int whole = 0;
            while (whole < steps.Sizes.size() && steps.Sizes[whole] <= cut)
                ++whole;
            const QStringList expected = whole == 0 ? QStringList({"BASE"}) : steps.Names[whole - 1];
            QVERIFY2(again.names() == expected, qPrintable(at + ": " + again.names().join(',')));
            QVERIFY2(notices.isEmpty(), qPrintable(at));
            // The torn end is gone: the next post follows the last whole entry. (Checked
            // at a spread of cuts: each check costs syncs to the disk.)
            if (cut % 5 == 0 || cut == steps.Journal.size()) {
                again.post("AFTER");
                TSession third(again.dataDir());
                third.open();
                QVERIFY2(third.names() == expected + QStringList({"AFTER"}), qPrintable(at));
            }
            again.Session->closeIssue();
        }
    }

    void aJournalThatDoesNotBelongIsToldAndKeptAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("told");
        QTest::newRow("another issue") << "another issue" << "belongs to the issue ZZ of 5 March 2021";
        QTest::newRow("another working file") << "another working file" << "another version of the working file";
        QTest::newRow("not a journal") << "garbage" << "could not be read";
        QTest::newRow("a folder") << "folder" << "could not be read";
    }
    void aJournalThatDoesNotBelongIsToldAndKeptAside()
    {
        QFETCH(QString, kind);
        QFETCH(QString, told);
        TSession s;
        s.open();
        s.post("SAVED");
        QVERIFY(s.Session->FinishIssue(false));
        s.Session->closeIssue();
        const QByteArray saved = readAll(s.workingFile());

        QByteArray journal;
        if (kind == "another issue") {
            s.open("ZZ");
            s.post("OTHER");
            journal = readAll(QDir(s.dataDir()).filePath("ZZ210305.cds3.journal"));
            s.Session->closeIssue();
        } else if (kind == "another working file") {
            TIssueJournal::TEntry entry;
            entry.Kind = TIssueJournal::TKind::Posted;
            entry.Values = {QByteArray("OTHER")};
            entry.Inserted = true;
            journal = TIssueJournal::headerBytes({"XY", kIssueDate, {true, 12, 34}}) + TIssueJournal::entryBytes(entry);
        } else {
            journal = "this is not a journal at all";
        }
        if (kind == "folder")
            QVERIFY(QDir().mkpath(s.journal()));
        else
            writeAll(s.journal(), journal);

        s.open();
        QVERIFY(s.table().Active());
        QCOMPARE(s.names(), QStringList({"SAVED"}));
        QCOMPARE(s.table().ChangeCount(), 0);
        const QStringList notices = s.Session->takeNotices();
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices[0].contains(told), qPrintable(notices[0]));
        QVERIFY2(notices[0].contains("XY210305.cds3.journal.kept"), qPrintable(notices[0]));
        QVERIFY(QFileInfo::exists(s.journal() + ".kept"));
        if (kind != "folder")
            QCOMPARE(readAll(s.journal() + ".kept"), journal);
        // Finishing the unchanged issue writes nothing over the working file.
        QVERIFY(!s.Session->FinishIssue(false));
        QCOMPARE(readAll(s.workingFile()), saved);
        // And keying goes on in a journal of its own.
        s.post("NEXT");
        TSession again(s.dataDir());
        again.open();
        QCOMPARE(again.names(), QStringList({"SAVED", "NEXT"}));
    }

    void aCrashWhileSavingOwesTheIndexFile()
    {
        // The save went through, the program stopped before the index file was written:
        // the records are in the working file, and the index file is owed.
        TSession first;
        first.open();
        first.post("A");
        first.post("B");
        const QString unsent = QDir(first.Data->UnsentDir()).filePath("XY210305.txt");
        QDir().mkpath(first.Data->UnsentDir());
        QVERIFY(QDir().mkpath(unsent)); // a folder in the way: the index file cannot be written
        QVERIFY_THROWS_EXCEPTION(EIndexNotWritten, first.Session->FinishIssue(false));
        QVERIFY(QFile::exists(first.journal()));
        QVERIFY(QDir().rmdir(unsent));
        first.stop();

        TSession second(first.dataDir());
        second.Data->setUnsentDir(first.Data->UnsentDir());
        second.open();
        QCOMPARE(second.names(), QStringList({"A", "B"}));
        QCOMPARE(second.table().ChangeCount(), 0);
        QVERIFY(!QFile::exists(unsent));
        // Unchanged, yet the owed index file is written, and the journal goes.
        QVERIFY(!second.Session->FinishIssue(false));
        QVERIFY(QFile::exists(unsent));
        QVERIFY(!QFile::exists(second.journal()));
    }

    void aFullDiskIsToldAndCaughtUp()
    {
        TFullDisk disk;
        if (!disk.isValid())
            QSKIP("a full disk needs a tmpfs, which only root can mount");
        TSession first(disk.filePath("data"));
        QDir().mkpath(disk.filePath("data"));
        first.open();
        first.post("A");
        QVERIFY(first.Safety.isEmpty());

        disk.fill();
        // The journal's last block may still have room: posts go on reaching the disk
        // until one does not.
        QStringList posted{"A"};
        while (first.Safety.isEmpty() && posted.size() < 5000) {
            posted << QStringLiteral("B%1").arg(posted.size());
            first.post(posted.last());
        }
        // Posted all the same, and told at once.
        QCOMPARE(first.names(), posted);
        QCOMPARE(first.Safety.size(), 1);
        QVERIFY2(first.Safety[0].startsWith("Not yet safe on disk: the disk is full. Free some space: your last change "
                                            "is kept in memory"), qPrintable(first.Safety[0]));
        QVERIFY(first.Session->whatIsKept().contains("Close or Restart would lose them"));
        first.post("C");
        QCOMPARE(first.Safety.size(), 2);

        posted << "C";
        disk.freeSpace();
        first.table().setRecNo(1);
        first.table().Delete();
        posted.removeFirst();
        QCOMPARE(first.Safety.last(), QStringLiteral("Every record you posted is safe on disk again."));
        QVERIFY(first.Session->whatIsKept().startsWith("Every record you posted is kept on the disk"));

        TSession second(disk.filePath("data"));
        second.open();
        QCOMPARE(second.names(), posted);
        QVERIFY(second.table().ChangeCount() > 0);
    }

    // The journal is made whole through AtomicFile, so the write seam fills its disk too.
    void aFullDiskAtTheFirstPost_data() { TFillingDisk::addRows(); }
    void aFullDiskAtTheFirstPost()
    {
        if (!TFillingDisk::available(QTest::currentDataTag()))
            QSKIP("a full disk needs a tmpfs, which only root can mount");
        TFillingDisk disk(QTest::currentDataTag());
        QDir().mkpath(disk.filePath("data"));
        TSession first(disk.filePath("data"));
        first.open();
        disk.fill();
        // The journal is made with the first post: there is no room for it.
        first.post("A");
        QCOMPARE(first.names(), QStringList({"A"}));
        QCOMPARE(first.Safety.size(), 1);
        QVERIFY(!QFile::exists(first.journal()));
        disk.freeSpace();
        first.post("B");
        QCOMPARE(first.Safety.size(), 2);

        TSession second(disk.filePath("data"));
        second.open();
        QCOMPARE(second.names(), QStringList({"A", "B"}));
        QCOMPARE(second.Session->takeStatusLine(), QStringLiteral("2 records recovered; Ctrl+S saves them with the issue"));
    }
};

QTEST_GUILESS_MAIN(TestIssueJournal)
#include "TestIssueJournal.moc"
