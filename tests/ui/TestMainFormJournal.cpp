#include "IssueWindow.h"

#include "platform/DiskSync.h"
#include "ui/program/CrashReporter.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include <stdexcept>

// Records keyed in the real window and the program stopped without finishing the issue:
// the next start shows them, says so in the status bar, and has the record being typed
// back in the editors.
class TestMainFormJournal : public QObject
{
    Q_OBJECT

private:
    static void keyRecord(TIssueWindow &w, const QString &name)
    {
        w.click(QStringLiteral("InsertButton"));
        w.type(name);
        w.Asker.answer(true); // a death on the issue date is unusual
        w.click(QStringLiteral("PostButton"));
    }
    // The program stops: the window goes without closing, and what was in memory with it.
    static void crashAndStartAgain(TIssueWindow &w)
    {
        w.Fixture.Window.reset();
        w.table().Close();
        w.show();
    }
    static QString status(TIssueWindow &w) { return w.child<QLabel>(QStringLiteral("StatusNote"))->text(); }

private Q_SLOTS:
    void keyedRecordsAndTheDraftComeBack()
    {
        TIssueWindow w;
        w.show();
        keyRecord(w, QStringLiteral("SMITH, John"));
        keyRecord(w, QStringLiteral("JONES, Mary"));
        w.click(QStringLiteral("InsertButton"));
        w.type(QStringLiteral("BROWN, Half"));
        w.key(Qt::Key_Tab); // leaving the field keeps the record being typed
        QVERIFY(QFileInfo::exists(w.dataFile(QStringLiteral("CD190201.cds3.journal"))));
        QVERIFY(!QFileInfo::exists(w.dataFile(QStringLiteral("CD190201.cds3"))));

        crashAndStartAgain(w);
        QCOMPARE(w.names(), QStringList({"SMITH, John", "JONES, Mary", "BROWN, Half"}));
        QCOMPARE(w.table().State(), TNoticeTable::TState::Insert);
        QCOMPARE(w.edit(QStringLiteral("FullNameEdit"))->text(), QStringLiteral("BROWN, Half"));
        QCOMPARE(status(w), QStringLiteral("2 records recovered; Ctrl+S saves them with the issue. The record "
                                           "you were typing is back in the editors, not yet posted"));

        // The draft is posted only through the checks; closing then saves everything.
        w.Asker.answer(true);
        QVERIFY(w.Fixture.Window->close());
        QVERIFY(!QFileInfo::exists(w.dataFile(QStringLiteral("CD190201.cds3.journal"))));
        crashAndStartAgain(w);
        QCOMPARE(w.names(), QStringList({"SMITH, John", "JONES, Mary", "BROWN, Half"}));
        QCOMPARE(w.table().ChangeCount(), 0);
        QCOMPARE(status(w), QString());
    }

    // Ctrl+S with a record being keyed makes the syncs that keep every step of it safe
    // from a power cut, each once: a file's data before its name may stand for it, a
    // folder after a name in it changed. The files are named by their last part, the
    // folders by theirs.
    void ctrlSSyncsWhatDurabilityNeeds()
    {
        TIssueWindow w;
        w.show();
        keyRecord(w, QStringLiteral("SMITH, John"));
        w.key(Qt::Key_S, Qt::ControlModifier);
        w.click(QStringLiteral("InsertButton"));
        w.type(QStringLiteral("JONES, Mary"));
        w.Asker.answer(true); // a death on the issue date is unusual
        QStringList seen;
        {
            DiskSync::TScopedWatcher watch([&seen](DiskSync::TWhat what, const QString &path) {
                const char *kind = what == DiskSync::TWhat::FileAll ? "all" : what == DiskSync::TWhat::FileData ? "data" : "folder";
                seen << QStringLiteral("%1 %2").arg(QLatin1String(kind), QFileInfo(path).fileName());
                return true;
            });
            w.key(Qt::Key_S, Qt::ControlModifier);
        }
        QCOMPARE(w.names(), QStringList({"SMITH, John", "JONES, Mary"}));
        const QStringList expected{
            // The record posted, kept in the journal made anew.
            "data CD190201.cds3.journal", "folder data",
            // The journal's mark that a save has begun.
            "data CD190201.cds3.journal",
            // The working file replaced.
            "data CD190201.cds3", "folder data",
            // The journal names the file saved and owes the index file.
            "data CD190201.cds3.journal", "folder data",
            // The index file replaced.
            "data CD190201.txt", "folder unsent",
        };
        QCOMPARE(seen, expected);
    }

    // A delete and its undo are kept like posts: after a crash the record is back in
    // its place.
    void anUndoneDeleteIsKept()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"ADAMS, Ann", "BROWN, Bob", "CLARK, Cy"});
        w.show();
        w.focus(w.edit("FullNameEdit"));
        w.key(Qt::Key_PageDown);
        w.DeleteAnswers = {true, true};
        w.key(Qt::Key_Y, Qt::ControlModifier);
        w.key(Qt::Key_Y, Qt::ControlModifier);
        w.key(Qt::Key_Z, Qt::ControlModifier); // CLARK back
        QCOMPARE(w.names(), QStringList({"ADAMS, Ann", "CLARK, Cy"}));
        crashAndStartAgain(w);
        QCOMPARE(w.names(), QStringList({"ADAMS, Ann", "CLARK, Cy"}));
    }

    void aJournalThatCannotBeReadIsToldAndKeptAside()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {QStringLiteral("SAVED, One")});
        QFile journal(w.dataFile(QStringLiteral("CD190201.cds3.journal")));
        QVERIFY(journal.open(QIODevice::WriteOnly));
        journal.write("not a journal");
        journal.close();

        w.show();
        QCOMPARE(w.names(), QStringList({"SAVED, One"}));
        const QStringList told = w.Asker.messages();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(QStringLiteral("could not be read")), qPrintable(told[0]));
        QVERIFY2(told[0].contains(QStringLiteral("The issue was opened from its working file as it was last saved")),
                 qPrintable(told[0]));
        QVERIFY(QFileInfo::exists(w.dataFile(QStringLiteral("CD190201.cds3.journal.kept"))));
        QCOMPARE(status(w), QString());
    }

    void theCrashDialogKeepsTheRecordBeingTyped()
    {
        TIssueWindow w;
        w.show();
        keyRecord(w, QStringLiteral("SMITH, John"));
        w.click(QStringLiteral("InsertButton"));
        w.type(QStringLiteral("BROWN, Half"));

        QString shown;
        TCrashReporter::instance().setSeams({[&shown](const QString &message, const QString &) {
                                                 shown = message;
                                                 return TCrashChoice::Close;
                                             },
                                             [] {}, [](int) {}});
        TCrashReporter::instance().report(std::make_exception_ptr(std::runtime_error("boom")), QStringLiteral("testing"));
        TCrashReporter::instance().setSeams({});
        QCOMPARE(shown, QStringLiteral("An error occurred in the application.\n\nEvery record you posted is kept on the "
                                       "disk, and so is the record you were typing. Close or Restart loses none of "
                                       "them: they come back when the issue CD190201 is opened again."));

        crashAndStartAgain(w);
        QCOMPARE(w.names(), QStringList({"SMITH, John", "BROWN, Half"}));
        QVERIFY(w.table().isEditing());
    }
};

QTEST_MAIN(TestMainFormJournal)
#include "TestMainFormJournal.moc"
