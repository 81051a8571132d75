/*
 * Drives the real main window through TIssueWindow, whose helpers click navigator buttons, send
 * keys, type text and read back the table, the editors, the messages and the files written. Each
 * slot builds its own window, often seeds a working file with writeIssue before show(), then acts
 * and compares. Replies to the window's questions are scripted on w.Asker or w.DeleteAnswers
 * before the step that asks, and Fixture.Services.Opened records what the window asked the
 * platform to open. A window built without a code opens the issue CD of 1 February 2019, as the
 * CD190201 file names checked throughout show.
 */
#include "IssueWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace {
// Only the start of the blank-name message is fixed; aNewRecordCannotBeLeftBlank compares it with
// startsWith, so the rest may change freely.
const QString BlankName = QStringLiteral("The Name may not be blank.");
}

// What the indexer does with the issue selector, the navigator, the record list and the
// keyboard, driven through the real window.
class TestMainFormIssue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The code is replaced one letter at a time: "A" alone names no issue, so CD must be saved,
    // written and closed first, and the second letter opens AB.
    void switchingIssuesFinishesTheOldOneAndOpensTheNew()
    {
        TIssueWindow w;
        w.show();
        // The default window opens its issue as soon as it is shown.
        QVERIFY(w.table().Active());

        // Given the issue CD of 1 February 2019 with a new record,
        w.click(QStringLiteral("InsertButton"));
        // Insert puts the focus in the name editor, so the typing below goes into the new record.
        QCOMPARE(w.focused(), w.edit("FullNameEdit"));
        w.type(QStringLiteral("SMITH, John"));
        w.Asker.answer(true); // a death on the issue date is unusual

        // when the code is replaced by A,
        w.focus(w.edit("NewspaperEdit"));
        w.edit("NewspaperEdit")->selectAll();
        // The lower-case letter is shown as "A": the code editor keeps codes in upper case.
        w.type(QStringLiteral("a"));
        QCOMPARE(w.edit("NewspaperEdit")->text(), QStringLiteral("A"));

        // the issue CD is saved and written and no issue is open;
        QVERIFY(QFileInfo::exists(w.dataFile("CD190201.cds3")));
        QVERIFY(QFileInfo::exists(w.unsentFile("CD190201.txt")));
        QVERIFY(!w.table().Active());
        QCOMPARE(w.names(), QStringList());

        // typing B opens the issue AB of the same date, empty.
        w.type(QStringLiteral("b"));
        QVERIFY(w.table().Active());
        QCOMPARE(w.Fixture.DataModule->NewspaperCode(), QStringLiteral("AB"));
        QCOMPARE(w.Fixture.DataModule->IssueDate(), QDate(2019, 2, 1));
        QCOMPARE(w.table().RecordCount(), 0);
        // An issue opened empty makes no working file until it holds something to save.
        QVERIFY(!QFileInfo::exists(w.dataFile("AB190201.cds3")));

        // Going back to CD shows its record.
        w.edit("NewspaperEdit")->selectAll();
        w.type(QStringLiteral("CD"));
        QCOMPARE(w.names(), QStringList({"SMITH, John"}));
        // The one question shown is the death-date question answered above; reopening CD asks
        // nothing more.
        QCOMPARE(w.Asker.Shown.size(), 1);
    }

    // Tab from the code editor reopens the same issue, and the current record goes back to the
    // first.
    void leavingTheCodeEditorReopensOnTheFirstRecord()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"A, A", "B, B", "C, C"});
        w.show();
        w.focus(w.edit("FullNameEdit"));
        // Ctrl+Page Down goes to the last record, here 3 of 3.
        w.key(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(w.table().RecNo(), 3);

        w.focus(w.edit("NewspaperEdit"));
        w.key(Qt::Key_Tab);
        QCOMPARE(w.focused(), w.picker("IssuePicker"));
        QCOMPARE(w.table().RecNo(), 1);
        QCOMPARE(w.edit("FullNameEdit")->text(), QStringLiteral("A, A"));
        // An unchanged issue is neither saved nor written.
        QVERIFY(!QFileInfo::exists(w.unsentFile("CD190201.txt")));
    }

    // Insert appends at the end with the event date preset to the issue date; Ctrl+N inserts in
    // front of the current record.
    void insertAppendsAndCtrlNInsertsInFront()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"A, A", "B, B", "C, C"});
        w.show();

        w.click(QStringLiteral("InsertButton"));
        QCOMPARE(w.table().RecordCount(), 4);
        QCOMPARE(w.table().RecNo(), 4);
        QCOMPARE(w.table().asDate(Layout3::EventDate), QDate(2019, 2, 1));
        QCOMPARE(w.picker("DatePicker")->date(), QDate(2019, 2, 1));
        QCOMPARE(w.focused(), w.edit("FullNameEdit"));
        // Cancel drops the appended record, leaving the three seeded ones.
        w.click(QStringLiteral("CancelButton"));
        QCOMPARE(w.names(), QStringList({"A, A", "B, B", "C, C"}));

        w.click(QStringLiteral("FirstButton"));
        w.click(QStringLiteral("NextButton"));
        // After First then Next the current record is 2, so the blank goes in as row 2 and "B, B"
        // moves to 3.
        w.key(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(w.table().RecNo(), 2);
        QCOMPARE(w.names(), QStringList({"A, A", "", "B, B", "C, C"}));
        QCOMPARE(w.focused(), w.edit("FullNameEdit"));
    }

    // Leaving a blank new record with Prior is refused with one message; the record stays in
    // Insert at 2 with the focus on the name, and Cancel is the way out.
    void aNewRecordCannotBeLeftBlank()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"A, A"});
        w.show();
        w.click(QStringLiteral("InsertButton"));
        w.click(QStringLiteral("PriorButton"));
        QCOMPARE(w.Asker.messages().size(), 1);
        QVERIFY(w.Asker.messages().first().startsWith(BlankName));
        QCOMPARE(w.table().State(), TNoticeTable::TState::Insert);
        QCOMPARE(w.table().RecNo(), 2);
        QCOMPARE(w.focused(), w.edit("FullNameEdit"));

        w.click(QStringLiteral("CancelButton"));
        QCOMPARE(w.names(), QStringList({"A, A"}));
        QCOMPARE(w.table().State(), TNoticeTable::TState::Browse);
    }

    // Each row starts from record 2 of four: Page Down gives 3, Ctrl+Page Down the last (4),
    // either Page Up gives 1. In the event date the key is kept by the editor, so the record stays
    // 2.
    void pageKeysMoveExceptInTheEventDate_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("recNo");
        QTest::newRow("Page Down in the name") << "FullNameEdit" << int(Qt::Key_PageDown) << 0 << 3;
        QTest::newRow("Page Up in the name") << "FullNameEdit" << int(Qt::Key_PageUp) << 0 << 1;
        QTest::newRow("Ctrl+Page Down") << "AtLocnEdit" << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 4;
        QTest::newRow("Ctrl+Page Up") << "AtLocnEdit" << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << 1;
        QTest::newRow("Page Down in the event date") << "DatePicker" << int(Qt::Key_PageDown) << 0 << 2;
        QTest::newRow("Page Down in a selector") << "NoticeTypeCombo" << int(Qt::Key_PageDown) << 0 << 3;
        QTest::newRow("Page Down in the record list") << "RecordList" << int(Qt::Key_PageDown) << 0 << 3;
    }
    void pageKeysMoveExceptInTheEventDate()
    {
        QFETCH(QString, editor);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, recNo);
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"A, A", "B, B", "C, C", "D, D"});
        w.show();
        w.focus(w.child(editor));
        // Record 2 is made current after the focus is set, so every row starts from it.
        w.table().setRecNo(2);
        w.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.table().RecNo(), recNo);
        // The key that moved is spent: the selector keeps the new record's notice type.
        QCOMPARE(w.table().State(), TNoticeTable::TState::Browse);
        QCOMPARE(w.table().asString(Layout3::NoticeType), QStringLiteral("D"));
    }

    // Tab from the record list goes forward to the name editor; Shift+Tab goes back to the issue
    // picker and leaves the record at 1.
    void tabLeavesTheRecordList()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"A, A", "B, B"});
        w.show();
        w.focus(w.child("RecordList"));
        w.key(Qt::Key_Tab);
        QCOMPARE(w.focused(), w.edit("FullNameEdit"));
        w.focus(w.child("RecordList"));
        // Shift is sent with Backtab, as a real Shift+Tab arrives.
        w.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(w.focused(), w.picker("IssuePicker"));
        QCOMPARE(w.table().RecNo(), 1);
    }

    // Without an issue nothing is written, yet the unsent folder is still opened; with CD open and
    // unchanged, Ctrl+S does write its index file.
    void createTextFile_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("written");
        QTest::newRow("no issue open") << "" << false;
        QTest::newRow("an unchanged issue") << "CD" << true;
    }
    void createTextFile()
    {
        QFETCH(QString, code);
        QFETCH(bool, written);
        // The code given to the window picks the issue opened at start; an empty one opens none.
        TIssueWindow w(code);
        w.show();
        w.focus(w.edit("AtLocnEdit"));
        w.key(Qt::Key_S, Qt::ControlModifier);
        // Both rows open exactly the unsent folder, whether or not a file was written there.
        QCOMPARE(w.Fixture.Services.Opened, QStringList{w.unsentDir()});
        QCOMPARE(QFileInfo::exists(w.unsentFile("CD190201.txt")), written);
    }

    // A name with no comma fails its checks, so Send shows one message, opens no folder and writes
    // no index file.
    void createTextFileRefusedOpensNothing()
    {
        TIssueWindow w;
        w.show();
        w.click(QStringLiteral("InsertButton"));
        w.type(QStringLiteral("smith"));
        QTest::mouseClick(w.child("SendButton"), Qt::LeftButton);
        // settle lets the window finish what the click started before anything is checked.
        w.settle();
        QCOMPARE(w.Asker.messages().size(), 1);
        QVERIFY(w.Fixture.Services.Opened.isEmpty());
        QVERIFY(!QFileInfo::exists(w.unsentFile("CD190201.txt")));
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("Cancel keeps the record") << false << QStringList{"A, A", "B, B"};
        QTest::newRow("OK deletes it") << true << QStringList{"B, B"};
    }
    // The reply for the one delete question comes from DeleteAnswers, and the question's text is
    // kept in Asker.DeleteQuestions.
    void deleteAsksFirst()
    {
        QFETCH(bool, ok);
        QFETCH(QStringList, left);
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"A, A", "B, B"});
        w.show();
        w.DeleteAnswers = {ok};
        w.focus(w.edit("FullNameEdit"));
        // Ctrl+Shift+Y acts as Ctrl+Y: the letter counts, not Shift or Caps Lock.
        w.key(Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.Asker.DeleteQuestions, QStringList{"Delete the record of A, A?"});
        QCOMPARE(w.names(), left);
    }

    // Alt+Right in the issue picker steps one day: CD190201 is saved with its new record, and the
    // seeded CD190202 opens with its own.
    void steppingTheIssueDateOpensTheNextDay()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190202.cds3"), {"NEXT, Day"});
        w.show();
        w.click(QStringLiteral("InsertButton"));
        w.type(QStringLiteral("SMITH, John"));
        w.Asker.answer(true); // a death on the issue date
        w.Asker.answer(true); // and again when the date is the next day's issue
        w.focus(w.picker("IssuePicker"));
        w.key(Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(w.picker("IssuePicker")->date(), QDate(2019, 2, 2));
        QVERIFY(QFileInfo::exists(w.dataFile("CD190201.cds3")));
        QCOMPARE(w.names(), QStringList({"NEXT, Day"}));
        QCOMPARE(w.Fixture.DataModule->IssueDate(), QDate(2019, 2, 2));
    }

    // One step of the date is one issue change: the converted older file of the new
    // date is opened once and not yet saved as a working file of the current layout.
    void steppingTheIssueDateChangesTheIssueOnce()
    {
        TIssueWindow w;
        // BRENLOW_FIXTURES_DIR is joined to the file name as adjacent string literals, so it must
        // expand to a literal path.
        QVERIFY(QFile::copy(QStringLiteral(BRENLOW_FIXTURES_DIR "/layout2.cds2"), w.dataFile("CD190202.cds2")));
        w.show();
        w.focus(w.picker("IssuePicker"));
        w.key(Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(w.picker("IssuePicker")->date(), QDate(2019, 2, 2));
        // Records shown prove the older layout was read; the two missing files below prove it was
        // not saved or written by the step.
        QVERIFY(!w.names().isEmpty());
        QVERIFY(!QFileInfo::exists(w.dataFile("CD190202.cds3")));
        QVERIFY(!QFileInfo::exists(w.unsentFile("CD190202.txt")));
    }

    // Leaving CD for "X" is refused because the new name lacks a comma; once the name is mended,
    // typing "XY" saves CD190201 and opens XY.
    void aRefusedIssueChangeKeepsTheOldIssueOpen()
    {
        TIssueWindow w;
        w.show();
        w.click(QStringLiteral("InsertButton"));
        w.type(QStringLiteral("smith"));
        w.focus(w.edit("NewspaperEdit"));
        w.edit("NewspaperEdit")->selectAll();
        w.type(QStringLiteral("X"));
        // One message only, the focus on the name, the old issue still open and unsaved.
        QCOMPARE(w.Asker.messages().size(), 1);
        QVERIFY(w.Asker.messages().first().startsWith(QStringLiteral("The Name must have a comma")));
        QCOMPARE(w.focused(), w.edit("FullNameEdit"));
        QVERIFY(w.table().Active());
        QCOMPARE(w.table().State(), TNoticeTable::TState::Insert);
        // The issue editors name the issue still open, so that nothing keyed next goes
        // into an issue the window does not show.
        QCOMPARE(w.edit("NewspaperEdit")->text(), QStringLiteral("CD"));
        QCOMPARE(w.picker("IssuePicker")->date(), QDate(2019, 2, 1));
        QVERIFY(!QFileInfo::exists(w.dataFile("CD190201.cds3")));

        // Mended and the code typed again, the change goes through.
        w.type(QStringLiteral(", John"));
        w.Asker.DefaultAnswer = true; // a lower-case surname and a death on the issue date
        w.Asker.clear();
        w.focus(w.edit("NewspaperEdit"));
        w.edit("NewspaperEdit")->selectAll();
        w.type(QStringLiteral("XY"));
        QVERIFY(QFileInfo::exists(w.dataFile("CD190201.cds3")));
        QCOMPARE(w.Fixture.DataModule->NewspaperCode(), QStringLiteral("XY"));
    }

    // Alt+Right in the issue date with a blank new record pending: the step is refused,
    // the date goes back to the issue still open, and the record keyed next goes there.
    void aRefusedDateStepPutsTheDateBack()
    {
        // The default issue is CD190201, so Alt+Right would step to 2 February.
        TIssueWindow w;
        w.show();
        w.click(QStringLiteral("InsertButton"));
        w.focus(w.picker("IssuePicker"));
        w.key(Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(w.Asker.messages().size(), 1);
        QCOMPARE(w.picker("IssuePicker")->date(), QDate(2019, 2, 1));
        QCOMPARE(w.Fixture.DataModule->IssueDate(), QDate(2019, 2, 1)); // the old issue is still the stored one
        QCOMPARE(w.child<QLabel>("StatusNote")->text(), QStringLiteral("CD190201 is still open"));

        // This record goes into CD190201, as the files checked after Ctrl+S show.
        w.type(QStringLiteral("SMITH, John"));
        w.Asker.DefaultAnswer = true;
        w.key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFileInfo::exists(w.dataFile("CD190201.cds3")));
        QVERIFY(!QFileInfo::exists(w.dataFile("CD190202.cds3")));
    }

    // Emptying the issue date closes the issue; a fully typed date opens nothing until Return
    // accepts it.
    void anEmptiedIssueDateOpensNoIssue()
    {
        TIssueWindow w;
        w.show();
        w.focus(w.picker("IssuePicker"));
        w.picker("IssuePicker")->selectAll();
        w.key(Qt::Key_Delete);
        QVERIFY(!w.table().Active());
        // Typed as day/month/year: "03/02/2019" is 3 February 2019, as the stored date checked
        // below shows.
        w.type(QStringLiteral("03/02/2019"));
        QVERIFY(!w.table().Active()); // typed, not yet accepted
        w.key(Qt::Key_Return);
        QVERIFY(w.table().Active());
        QCOMPARE(w.Fixture.DataModule->IssueDate(), QDate(2019, 2, 3));
    }

    // Typing "05" over the selected day gives 05/02/2019 in the editor while the stored issue
    // stays 1 February; Tab applies it and opens CD190205.
    void aTypedIssueDateTakesEffectOnLeaving()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190205.cds3"), {"FIFTH, Day"});
        w.show();
        w.focus(w.picker("IssuePicker"));
        // The day is selected on entry; typing over it keeps the old issue open meanwhile.
        w.type(QStringLiteral("05"));
        QCOMPARE(w.picker("IssuePicker")->text(), QStringLiteral("05/02/2019"));
        QCOMPARE(w.Fixture.DataModule->IssueDate(), QDate(2019, 2, 1));
        // The empty list is still the open issue CD190201, not the seeded CD190205.
        QCOMPARE(w.names(), QStringList());
        w.key(Qt::Key_Tab);
        QCOMPARE(w.Fixture.DataModule->IssueDate(), QDate(2019, 2, 5));
        QCOMPARE(w.names(), QStringList({"FIFTH, Day"}));
    }

    // Shift held with F1 still opens the page, which must exist first under the services path, and
    // nothing else is opened.
    void f1OpensTheHelpPageFromAnyControl()
    {
        TIssueWindow w;
        const QString page = w.Fixture.Services.path(QStringLiteral("bin/Brenlow.html"));
        QDir().mkpath(QFileInfo(page).path());
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        w.show();
        w.focus(w.edit("AtLocnEdit"));
        w.key(Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(w.Fixture.Services.Opened, QStringList{page});
    }

    void noIssueOpenTheRecordKeysDoNothing()
    {
        // The braces pass an empty code, so the window opens with no issue.
        TIssueWindow w{QString()};
        w.show();
        w.focus(w.edit("FullNameEdit"));
        w.key(Qt::Key_N, Qt::ControlModifier);
        w.key(Qt::Key_Y, Qt::ControlModifier);
        w.key(Qt::Key_PageDown);
        QVERIFY(!w.table().Active());
        QCOMPARE(w.Asker.DeleteQuestions.size(), 0);
        // The button name is passed as the failure text so a failing check says which button
        // stayed enabled.
        for (const char *button : {"FirstButton", "InsertButton", "DeleteButton", "PostButton", "RefreshButton"})
            QVERIFY2(!w.navButton(QString::fromLatin1(button))->isEnabled(), button);
    }

    // Refresh during an edit keeps the Edit state and the typed "Perth", while the name still
    // shows the record's value.
    void refreshShowsTheRecordAndKeepsAPendingEdit()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"A, A"});
        w.show();
        w.focus(w.edit("AtLocnEdit"));
        w.type(QStringLiteral("Perth"));
        w.click(QStringLiteral("RefreshButton"));
        QCOMPARE(w.table().State(), TNoticeTable::TState::Edit);
        QCOMPARE(w.edit("AtLocnEdit")->text(), QStringLiteral("Perth"));
        QCOMPARE(w.edit("FullNameEdit")->text(), QStringLiteral("A, A"));
    }

    void choosingARowInTheListPostsFirst()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"A, A", "B, B", "C, C"});
        w.show();
        auto *list = w.child<TRecordList>("RecordList");
        // Row index 2 is the third record; the click lands on the centre of its cell in the
        // viewport.
        const QRect third = list->visualRect(list->model()->index(2, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
        w.settle();
        QCOMPARE(w.table().RecNo(), 3);
        QCOMPARE(w.edit("FullNameEdit")->text(), QStringLiteral("C, C"));

        // A record that fails its checks keeps the list and the editors on it.
        w.focus(w.edit("FullNameEdit"));
        w.edit("FullNameEdit")->selectAll();
        // "C C" has no comma, so the click on the first row below is refused.
        w.type(QStringLiteral("C C"));
        const QRect first = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
        w.settle();
        QCOMPARE(w.Asker.messages().size(), 1);
        QCOMPARE(w.table().RecNo(), 3);
        // The list's row is zero-based, so 2 is still record 3.
        QCOMPARE(list->currentIndex().row(), 2);
        QCOMPARE(w.focused(), w.edit("FullNameEdit"));
    }

    // A blank new record refuses the close, leaving the window shown and the issue open; after
    // Cancel the close goes through and writes the index file.
    void closingWithARefusedRecordKeepsTheWindowOpen()
    {
        TIssueWindow w;
        TBrenlowMainForm &window = w.show();
        w.click(QStringLiteral("InsertButton"));
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QVERIFY(w.table().Active());
        // No FormLeft in the settings shows the window's place was not saved by the refused close.
        QVERIFY(!w.Fixture.settingsText().contains(QStringLiteral("FormLeft")));

        w.click(QStringLiteral("CancelButton"));
        QVERIFY(window.close());
        QVERIFY(QFileInfo::exists(w.unsentFile("CD190201.txt")));
        QVERIFY(!w.table().Active());
    }
};

// QTEST_MAIN makes the main function that runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestMainFormIssue)
#include "TestMainFormIssue.moc"
