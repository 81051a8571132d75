/*
 * Checks how the record editors help with fast, well-formed typing, by driving the real window:
 * prompts and grey text, the part selected on entering a date, how a typed or stepped date reaches
 * the record, the issue date picker, age units, the obituary range, flags, field sizes and
 * characters refused at post. Each test makes its own TIssueWindow and may write a working file
 * for the open issue before showing it. The checks read the editors, the table's fields and state,
 * and the messages recorded by the window's asker. A refused post is recognised by its message,
 * the focus returning to the field and the table staying in Edit or Insert.
 */
#include "IssueWindow.h"
#include "ModalAnswer.h"

#include "ui/editors/TypingHelp.h"

#include <QClipboard>
#include <QLabel>
#include <QMessageBox>

// The record editors' help for fast, well-formed typing, driven through the real window.
class TestMainFormEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void promptsAndColours()
    {
        TIssueWindow w;
        w.show();
        // Insert puts the focus in the name editor, which the checks below rely on.
        w.click(QStringLiteral("InsertButton"));
        TPromptEdit *name = w.edit("FullNameEdit");
        TPromptEdit *place = w.edit("AtLocnEdit");
        // Without the focus an empty editor shows its prompt in grey.
        QCOMPARE(place->shownText(), QStringLiteral("Location name"));
        QVERIFY(place->isGrey());
        // With the focus it is empty, and typing shows in the normal colour.
        QCOMPARE(w.focused(), name);
        // The focused editor shows nothing, not its prompt.
        QCOMPARE(name->shownText(), QString());
        w.type(QStringLiteral("SMITH"));
        QVERIFY(!name->isGrey());
        // Each key is written to the table straight away, without Tab or a post.
        QCOMPARE(w.table().asString(Layout3::FullName), QStringLiteral("SMITH"));
        // Deleting every character leaves the field empty, not an empty text.
        for (int i = 0; i < 5; ++i)
            w.key(Qt::Key_Backspace);
        // After five Backspaces "SMITH" is gone and the field is null. The grey look returns while
        // the editor still has the focus.
        QVERIFY(w.table().IsNull(Layout3::FullName));
        QVERIFY(name->isGrey());
        w.key(Qt::Key_Tab);
        // Once Tab has left the editor, the empty name shows its prompt.
        QCOMPARE(name->shownText(), QStringLiteral("SURNAME, First Names"));
        QVERIFY(name->isGrey());

        // The age has no prompt: grey at first, normal from its first entry on.
        TPromptEdit *age = w.edit("AgeEdit");
        // The age stays grey until it gets the focus, and keeps its normal colour after it loses
        // it.
        QVERIFY(age->isGrey());
        w.focus(age);
        QVERIFY(!age->isGrey());
        w.key(Qt::Key_Tab);
        QVERIFY(!age->isGrey());
    }

    void enteringADateSelectsTheDay_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        // For a full date the day, the first part, is selected. A year alone selects the whole
        // text, and month/year selects the month.
        QTest::newRow("event date") << "DatePicker" << "15/06/2019" << "15";
        QTest::newRow("birth year only") << "BirthDateEdit" << "1950" << "1950";
        QTest::newRow("birth month and year") << "BirthDateEdit" << "06/1950" << "06";
        QTest::newRow("empty birth date") << "BirthDateEdit" << "" << "";
        // The issue picker starts on the window's issue, 01/02/2019, so "01" is selected.
        QTest::newRow("issue date") << "IssuePicker" << "01/02/2019" << "01";
    }
    void enteringADateSelectsTheDay()
    {
        QFETCH(QString, editor);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        TIssueWindow w;
        w.show();
        w.click(QStringLiteral("InsertButton"));
        // The event date is set through the table and the birth date as text. The issue picker's
        // value comes from the window itself.
        if (editor == QLatin1String("DatePicker"))
            w.table().setAsDate(Layout3::EventDate, QDate(2019, 6, 15));
        else if (editor == QLatin1String("BirthDateEdit"))
            w.table().setAsString(Layout3::BirthDate, text);
        // The editor already shows the value before it is entered. The focus then selects the part
        // that typing would replace.
        QCOMPARE(w.edit(editor)->text(), text);
        w.focus(w.edit(editor));
        QCOMPARE(w.edit(editor)->selectedText(), selected);
    }

    void typingOverTheSelectedDay()
    {
        TIssueWindow w;
        w.show();
        w.click(QStringLiteral("InsertButton"));
        // With the date set on the record, the picker shows 15/06/2019, and entering it selects
        // "15".
        w.table().setAsDate(Layout3::EventDate, QDate(2019, 6, 15));
        w.key(Qt::Key_Tab); // from the name to the event date
        QCOMPARE(w.focused(), w.picker("DatePicker"));
        // "16" replaces only the selected day and keeps the month and year.
        w.type(QStringLiteral("16"));
        QCOMPARE(w.picker("DatePicker")->text(), QStringLiteral("16/06/2019"));
        w.key(Qt::Key_Tab);
        // The new date reaches the record when Tab leaves the picker.
        QCOMPARE(w.table().asDate(Layout3::EventDate), QDate(2019, 6, 16));
    }

    // The day is selected on entry; what the indexer types from there is the date the
    // record takes, a short entry completed from the date the editor showed.
    void aTypedEventDateIsKept_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QDate>("date");
        // Short parts are padded and a two-digit year is widened: "3/1/19" becomes 03/01/2019.
        QTest::newRow("whole date") << "28/01/2019" << "28/01/2019" << QDate(2019, 1, 28);
        QTest::newRow("whole date, short parts") << "3/1/19" << "03/01/2019" << QDate(2019, 1, 3);
        // Missing parts come from the shown date, 28/02/2019. "17/1" takes the year and "17" takes
        // the month and year.
        QTest::newRow("day and month, the year shown") << "17/1" << "17/01/2019" << QDate(2019, 1, 17);
        QTest::newRow("day only, the month shown") << "17" << "17/02/2019" << QDate(2019, 2, 17);
        // "/01" leaves the selected day in place, so 28 stays and only the month changes.
        QTest::newRow("the day kept, the month typed") << "/01" << "28/01/2019" << QDate(2019, 1, 28);
    }
    void aTypedEventDateIsKept()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QDate, date);
        // The issue of 28 February, so a new record's date shows "28" selected.
        TIssueWindow w(QStringLiteral("CD"), QStringLiteral("28/02/2019"));
        w.Asker.DefaultAnswer = true; // an unusual date is this indexer's choice
        w.show();
        w.click(QStringLiteral("InsertButton"));
        w.type(QStringLiteral("SMITH, John"));
        w.key(Qt::Key_Tab);
        TDateEdit *picker = w.picker("DatePicker");
        QCOMPARE(w.focused(), picker);
        QCOMPARE(picker->selectedText(), QStringLiteral("28"));
        w.type(typed);
        w.key(Qt::Key_Tab);
        QCOMPARE(picker->text(), shown);
        QCOMPARE(w.table().asDate(Layout3::EventDate), date);
        // After the post the same date is still in the record and in the picker.
        w.click(QStringLiteral("PostButton"));
        QVERIFY(!w.table().isEditing());
        QCOMPARE(w.table().asDate(Layout3::EventDate), date);
        QCOMPARE(picker->text(), shown);
    }

    // A text that forms no date is kept as typed with its error icon; the record holds no
    // date meanwhile, and every way of posting it is refused with the focus back on it.
    void anEventDateThatIsNoDateIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("post");
        // shown is what the picker holds after Tab. The parts typed are filled from the shown
        // date, 30/01/2019, yet the result is still no date.
        QTest::newRow("no such day, Post button") << "31/02/2019" << "31/02/2019" << "button";
        QTest::newRow("no such day in the month shown, Page Down") << "30/2" << "30/2/2019" << "Page Down";
        QTest::newRow("a day of three digits, Ctrl+S") << "301" << "301/01/2019" << "Ctrl+S";
        // "//2019/" keeps the day and month, takes the year typed and adds a separator too many.
        QTest::newRow("a separator too many, Ctrl+N") << "//2019/" << "30/01/2019/" << "Ctrl+N";
    }
    void anEventDateThatIsNoDateIsRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, post);
        TIssueWindow w;
        // Two records, so that Page Down would move to the second one and Ctrl+N would add a
        // third, if the post went through.
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"SMITH, John", "BROWN, Ann"});
        w.show();
        TDateEdit *picker = w.picker("DatePicker");
        w.focus(picker);
        // The first record's date is 30/01/2019, so entering the picker selects "30".
        QCOMPARE(picker->selectedText(), QStringLiteral("30"));
        w.type(typed);
        w.key(Qt::Key_Tab);
        QCOMPARE(picker->text(), shown);
        QVERIFY(picker->hasErrorIcon());
        // The record's date is cleared, not left at its old value, while the text forms no date.
        QVERIFY(w.table().IsNull(Layout3::EventDate)); // no date the indexer did not type

        // The row chooses which of four ways of posting is tried. Each must give the same refusal.
        if (post == QLatin1String("button"))
            w.click(QStringLiteral("PostButton"));
        else if (post == QLatin1String("Page Down"))
            w.key(Qt::Key_PageDown);
        else if (post == QLatin1String("Ctrl+S"))
            w.key(Qt::Key_S, Qt::ControlModifier);
        else
            w.key(Qt::Key_N, Qt::ControlModifier);
        // Exactly one message is shown, quoting the text as it stands in the picker.
        QCOMPARE(w.Asker.messages(),
                 QStringList{QStringLiteral("The Event Date \"%1\" is not a date.\n\n"
                                            "Action: type the Event Date as day/month/year.")
                                 .arg(shown)});
        QCOMPARE(w.focused(), picker);
        // The refusal leaves the window on record 1 with two records, still editing.
        QCOMPARE(w.table().RecNo(), 1);
        QCOMPARE(w.table().RecordCount(), 2);
        QVERIFY(w.table().isEditing());
        QCOMPARE(picker->text(), shown);

        // The record is not changed: cancelling the edit shows its date again.
        w.click(QStringLiteral("CancelButton"));
        QCOMPARE(w.table().asDate(Layout3::EventDate), QDate(2019, 1, 30));
        QCOMPARE(picker->text(), QStringLiteral("30/01/2019"));
        QVERIFY(!picker->hasErrorIcon());
    }

    // Once through the real message box: OK (Enter) closes it and the date is to be typed.
    void anEventDateThatIsNoDateShowsAnErrorBox()
    {
        TIssueWindow w;
        // With no asker set, the real message box is shown.
        w.Fixture.Seams.Asker = nullptr;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"SMITH, John"});
        w.show();
        TDateEdit *picker = w.picker("DatePicker");
        w.focus(picker);
        w.type(QStringLiteral("31/02/2019"));
        w.key(Qt::Key_Tab);
        QString text;
        // The handler is set up before the post that opens the box. It records the text and
        // presses Return.
        auto answered = answerModal<QMessageBox>([&](QMessageBox *box) {
            text = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        w.click(QStringLiteral("PostButton"));
        QTRY_VERIFY(*answered);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY2(text.startsWith(QStringLiteral("The Event Date \"31/02/2019\" is not a date.")), qPrintable(text));
        // The window's focus is on the date; it is the focused control as soon as the
        // window is active again (the window system gives it back when the box closes).
        QCOMPARE(w.Fixture.Window->focusWidget(), picker);
        w.Fixture.Window->activateWindow();
        QTRY_COMPARE(w.focused(), picker);
        // The record is still being edited and holds no date.
        QVERIFY(w.table().isEditing());
        QVERIFY(w.table().IsNull(Layout3::EventDate));
    }

    // The issue date the same: a whole date typed over the day opens that issue; a text
    // that forms no date opens nothing and says so.
    void aTypedIssueDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QDate>("opened");
        // A typed date opens the issue of that day, whose file is written below.
        QTest::newRow("whole date") << "05/03/2019" << "05/03/2019" << QDate(2019, 3, 5);
        // "5/3" takes the year from the shown 01/02/2019.
        QTest::newRow("day and month") << "5/3" << "05/03/2019" << QDate(2019, 3, 5);
        QTest::newRow("no such day") << "30/02/2019" << "30/02/2019" << QDate();
        // "31" keeps February from the shown date, giving a day that does not exist.
        QTest::newRow("no such day in the month shown") << "31" << "31/02/2019" << QDate();
    }
    void aTypedIssueDate()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QDate, opened);
        TIssueWindow w;
        // The only issue file, for 5 March, holding one name to show that it was opened.
        w.writeIssue(QStringLiteral("CD190305.cds3"), {"MARCH, Fifth"});
        w.show();
        TDateEdit *picker = w.picker("IssuePicker");
        w.focus(picker);
        QCOMPARE(picker->selectedText(), QStringLiteral("01"));
        w.type(typed);
        w.key(Qt::Key_Tab);
        QCOMPARE(picker->text(), shown);
        QCOMPARE(picker->hasErrorIcon(), !opened.isValid());
        // If the text forms no date, no issue is open: the table is inactive, the picker holds no
        // date and the event date is read-only.
        QCOMPARE(w.table().Active(), opened.isValid());
        if (opened.isValid()) {
            QCOMPARE(w.Fixture.DataModule->IssueDate(), opened);
            // The issue opened shows its one record.
            QCOMPARE(w.names(), QStringList{"MARCH, Fifth"});
        } else {
            QCOMPARE(picker->date(), QDate());
            QCOMPARE(w.child<QLabel>("StatusNote")->text(), QStringLiteral("Type the issue date"));
            QVERIFY(w.picker("DatePicker")->isReadOnly());
        }
    }

    void dateEditorsTakeOnlyDateCharacters()
    {
        TIssueWindow w;
        w.show();
        w.click(QStringLiteral("InsertButton"));
        w.focus(w.picker("DatePicker"));
        w.key(Qt::Key_End);
        // In the event date picker, letters and a space are refused, while "." and "-" are
        // accepted even though they form no date.
        w.type(QStringLiteral("a "));
        QCOMPARE(w.picker("DatePicker")->text(), QStringLiteral("01/02/2019"));
        w.type(QStringLiteral(".-"));
        QCOMPARE(w.picker("DatePicker")->text(), QStringLiteral("01/02/2019.-"));
        w.focus(w.edit("BirthDateEdit"));
        // The birth date is a free text, so "c. 1950" is kept whole.
        w.type(QStringLiteral("c. 1950"));
        QCOMPARE(w.edit("BirthDateEdit")->text(), QStringLiteral("c. 1950"));
    }

    void steppingTheEventDate_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QDate>("date");
        // From 20 January: Alt+Right gives 21, Alt+Shift+Left goes back seven days to 13, and
        // Ctrl+Right leaves the date at 20.
        QTest::newRow("Alt+Right") << int(Qt::Key_Right) << int(Qt::AltModifier) << QDate(2019, 1, 21);
        QTest::newRow("Alt+Shift+Left") << int(Qt::Key_Left) << int(Qt::AltModifier | Qt::ShiftModifier)
                                        << QDate(2019, 1, 13);
        QTest::newRow("Ctrl+Right does not step") << int(Qt::Key_Right) << int(Qt::ControlModifier) << QDate(2019, 1, 20);
    }
    void steppingTheEventDate()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QDate, date);
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"A, A"});
        w.show();
        w.focus(w.picker("DatePicker"));
        // The date is posted first so the table starts in Browse, and any edit state afterwards
        // comes from the key alone.
        w.table().setAsDate(Layout3::EventDate, QDate(2019, 1, 20));
        w.table().Post();
        w.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.picker("DatePicker")->date(), date);
        QCOMPARE(w.table().asDate(Layout3::EventDate), date);
        // The record goes into editing only when the key changed the date.
        QCOMPARE(w.table().isEditing(), date != QDate(2019, 1, 20));
    }

    void ageUnitsWithoutANumberEmptyTheAge()
    {
        TIssueWindow w;
        w.show();
        w.click(QStringLiteral("InsertButton"));
        w.focus(w.edit("AgeEdit"));
        w.type(QStringLiteral("3"));
        w.focus(w.combo("AgeCombo"));
        // Typing "d" selects the Days unit, and the number typed before it stays.
        w.type(QStringLiteral("d")); // Days
        QCOMPARE(w.table().asString(Layout3::AgeType), QStringLiteral("d"));
        QCOMPARE(w.edit("AgeEdit")->text(), QStringLiteral("3"));
        // End picks the last unit, Stillborn, which clears the age number both in the editor and
        // in the record.
        w.key(Qt::Key_End); // Stillborn
        QCOMPARE(w.table().asString(Layout3::AgeType), QStringLiteral("s/b"));
        QCOMPARE(w.edit("AgeEdit")->text(), QString());
        QVERIFY(w.table().IsNull(Layout3::Age));
        // Two Ups return to Days, but the number that was cleared is not restored.
        w.key(Qt::Key_Up);
        w.key(Qt::Key_Up); // Days again
        QCOMPARE(w.table().asString(Layout3::AgeType), QStringLiteral("d"));
        QCOMPARE(w.edit("AgeEdit")->text(), QString());
    }

    void theObituaryRangeShowsOnlyForObituaries()
    {
        TIssueWindow w;
        // The third list gives the records' notice types: the first record is a death notice and
        // the second an obituary.
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"A, A", "B, B"}, {"D", "O"});
        w.show();
        TPromptEdit *range = w.edit("ObitRangeEdit");
        QVERIFY(range->isHidden());
        w.focus(w.edit("FullNameEdit"));
        // Page Down moves to the obituary, which shows the range, and Page Up hides it again.
        w.key(Qt::Key_PageDown);
        QVERIFY(!range->isHidden());
        w.key(Qt::Key_PageUp);
        QVERIFY(range->isHidden());

        // Stepping through the notice types shows it as "Obituary" passes.
        w.focus(w.combo("NoticeTypeCombo"));
        // Starting from the death notice, Down goes to Funeral and then to Obituary.
        w.key(Qt::Key_Down); // Funeral notice
        QVERIFY(range->isHidden());
        w.key(Qt::Key_Down); // Obituary
        QVERIFY(!range->isHidden());
        QCOMPARE(range->shownText(), QStringLiteral("YYYY-YYYY"));
        // The empty range shows its prompt in grey.
        QVERIFY(range->isGrey());
        w.focus(range);
        w.type(QStringLiteral("1931-2021"));
        w.focus(w.combo("NoticeTypeCombo"));
        // Leaving Obituary hides the editor but keeps the range in the record.
        w.key(Qt::Key_Up); // Funeral notice: hidden, the range kept
        QVERIFY(range->isHidden());
        QCOMPARE(w.table().asString(Layout3::ObitRange), QStringLiteral("1931-2021"));
    }

    void checkBoxesSetTheFlags()
    {
        // The NewNotice setting shows the new-notice box, which is then tested alongside the other
        // flag.
        TIssueWindow w(QStringLiteral("CD"), QStringLiteral("01/02/2019"), "NewNotice=1\n");
        w.show();
        w.click(QStringLiteral("InsertButton"));
        QVERIFY(!w.child<QCheckBox>("NewNoticeBox")->isHidden());
        w.focus(w.child("ToBeCheckedBox"));
        w.key(Qt::Key_Space);
        // Space on the to-be-checked box sets only its own flag.
        QVERIFY(w.table().asBoolean(Layout3::CheckNotice));
        QVERIFY(!w.table().asBoolean(Layout3::NewNotice));
        w.focus(w.child("NewNoticeBox"));
        w.key(Qt::Key_Space);
        QVERIFY(w.table().asBoolean(Layout3::NewNotice));
    }

    void editorsStopAtTheFieldSize_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("size");
        // The limits tested: age 4, birth date 10, name 100 characters.
        QTest::newRow("age") << "AgeEdit" << int(Layout3::Age) << 4;
        QTest::newRow("birth date") << "BirthDateEdit" << int(Layout3::BirthDate) << 10;
        QTest::newRow("name") << "FullNameEdit" << int(Layout3::FullName) << 100;
    }
    void editorsStopAtTheFieldSize()
    {
        QFETCH(QString, editor);
        QFETCH(int, field);
        QFETCH(int, size);
        TIssueWindow w;
        w.show();
        w.click(QStringLiteral("InsertButton"));
        w.focus(w.edit(editor));
        // Three characters more than the limit are typed, and only the first size of them are
        // kept, both in the editor and in the record.
        QTest::keyClicks(w.edit(editor), QString(size + 3, QLatin1Char('9')));
        QCOMPARE(w.edit(editor)->text(), QString(size, QLatin1Char('9')));
        QCOMPARE(w.table().asString(field), w.edit(editor)->text());
    }

    void noIssueOpenShowsAndAcceptsNothing()
    {
        // An empty issue argument opens no issue.
        TIssueWindow w{QString()};
        w.show();
        QVERIFY(!w.table().Active());
        w.focus(w.edit("FullNameEdit"));
        w.type(QStringLiteral("SMITH"));
        // With no issue open, typing into the name or choosing an age unit changes nothing, and
        // the record list is empty.
        QCOMPARE(w.edit("FullNameEdit")->text(), QString());
        w.focus(w.combo("AgeCombo"));
        w.type(QStringLiteral("s"));
        QCOMPARE(w.combo("AgeCombo")->currentIndex(), -1);
        QCOMPARE(w.child<TRecordList>("RecordList")->model()->rowCount(), 0);
    }

    void typingInsideATextKeepsTheCursor()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"SMTH, John"});
        w.show();
        TPromptEdit *name = w.edit("FullNameEdit");
        w.focus(name);
        // Position 2 is between "SM" and "TH". "I" goes in there and the cursor stays after it, at
        // 3.
        name->setCursorPosition(2);
        w.type(QStringLiteral("I"));
        QCOMPARE(name->text(), QStringLiteral("SMITH, John"));
        QCOMPARE(name->cursorPosition(), 3);
        QCOMPARE(w.table().asString(Layout3::FullName), QStringLiteral("SMITH, John"));
        // The change puts the existing record into editing.
        QCOMPARE(w.table().State(), TNoticeTable::TState::Edit);
        // Ctrl+Z removes the inserted letter from the editor.
        w.key(Qt::Key_Z, Qt::ControlModifier); // undo, as in any editor
        QCOMPARE(name->text(), QStringLiteral("SMTH, John"));
    }

    // A record of an older file may hold a line break or tab in a field. The indexer
    // cannot see it, so the post names the field and puts the focus there; the working
    // file stays as it was until the field is typed again.
    void storedControlCharacterIsRefusedAtPost_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("retyped");
        QTest::newRow("line break in Late of") << int(Layout3::LateOfLocn) << "Perth\r\nWA" << "LateOfLocnEdit"
                                               << "Late Of Location" << "Perth WA";
        QTest::newRow("tab in the name") << int(Layout3::FullName) << "SMITH,\tJohn" << "FullNameEdit" << "Name"
                                         << "SMITH, John";
        QTest::newRow("line feed in previous name 2") << int(Layout3::PrevName2) << "JONES,\nMary" << "PrevName2Edit"
                                                      << "Previous Name 2" << "JONES, Mary";
        QTest::newRow("tab in the birth date") << int(Layout3::BirthDate) << "1950\t" << "BirthDateEdit"
                                               << "Birth Date" << "1950";
    }
    void storedControlCharacterIsRefusedAtPost()
    {
        QFETCH(int, field);
        QFETCH(QString, stored);
        QFETCH(QString, editor);
        QFETCH(QString, label);
        QFETCH(QString, retyped);
        TIssueWindow w;
        {
            // The file is written through a table directly, so the control character reaches the
            // stored record. The table goes out of scope before the window is shown.
            TNoticeTable table(NoticeRecord::layout3());
            table.createDataSet();
            table.Append();
            table.setAsString(Layout3::FullName, QStringLiteral("SMITH, John"));
            table.setAsDate(Layout3::EventDate, QDate(2019, 1, 30));
            table.setAsString(field, stored);
            table.Post();
            table.saveToFile(w.dataFile(QStringLiteral("CD190201.cds3")));
        }
        // The file's bytes are kept to show later that the refused post wrote nothing.
        const QByteArray before = readFile(w.dataFile(QStringLiteral("CD190201.cds3")));
        w.show();
        // The editor shows the stored text, control character included.
        QCOMPARE(w.edit(editor)->text(), stored);

        // Any change puts the record in editing; posting it runs the checks.
        w.focus(w.edit("FormerlyLocnEdit"));
        w.type(QStringLiteral("Leeds"));
        w.click(QStringLiteral("PostButton"));
        QCOMPARE(w.Asker.messages(),
                 QStringList{"The " + label + " holds a control character (such as a line break or a tab), which "
                             "the index file cannot hold.\n\nAction: clear the " + label + " and type it again."});
        // The message is a refusal, not a question.
        QCOMPARE(w.Asker.Shown.at(0).Kind, TScriptedAsker::Refusal);
        QCOMPARE(w.focused(), w.edit(editor));
        QCOMPARE(w.table().State(), TNoticeTable::TState::Edit);
        QCOMPARE(w.table().asString(field), stored);
        // The file on disk is the same byte for byte.
        QCOMPARE(readFile(w.dataFile(QStringLiteral("CD190201.cds3"))), before);

        // Typed again, the field passes.
        w.key(Qt::Key_A, Qt::ControlModifier);
        w.type(retyped);
        w.click(QStringLiteral("PostButton"));
        // The retyped value passes: no second message is shown and the record is posted.
        QCOMPARE(w.Asker.messages().size(), 1);
        QCOMPARE(w.table().State(), TNoticeTable::TState::Browse);
        QCOMPARE(w.table().asString(field), retyped);
    }

    // What is pasted into a record's editor arrives without its line breaks; a
    // character the index file cannot hold is refused at the post, named.
    void pastedTextAtPost_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        // Each line break becomes one space, so the two CRLF pairs leave "12 Main St Perth " with
        // a trailing space. A tab also becomes a space.
        QTest::newRow("lines into Late of") << "LateOfLocnEdit" << int(Layout3::LateOfLocn) << "12 Main St\r\nPerth\r\n"
                                            << "12 Main St Perth " << "";
        QTest::newRow("tabbed cells into the name") << "FullNameEdit" << int(Layout3::FullName) << "SMITH,\tJohn"
                                                    << "SMITH, John" << "";
        // Letters outside the index file's code page arrive unchanged and are refused only at the
        // post, with a message naming the first such character.
        QTest::newRow("Cyrillic into the name") << "FullNameEdit" << int(Layout3::FullName) << "ЖУКОВ, Ivan"
            << "ЖУКОВ, Ivan"
            << "The Name holds the character \"Ж\", which the index file cannot hold.\n\n"
               "Action: replace it with a letter of the Latin alphabet, or delete it.";
        QTest::newRow("Hebrew into At") << "AtLocnEdit" << int(Layout3::AtLocn) << "Haifa חיפה" << "Haifa חיפה"
            << "The At Location holds the character \"ח\", which the index file cannot hold.\n\n"
               "Action: replace it with a letter of the Latin alphabet, or delete it.";
        QTest::newRow("emoji into Prev name 1") << "PrevName1Edit" << int(Layout3::PrevName1) << "JONES, Mary 🌹"
            << "JONES, Mary 🌹"
            << "The Previous Name 1 holds the character \"🌹\", which the index file cannot hold.\n\n"
               "Action: replace it with a letter of the Latin alphabet, or delete it.";
    }
    void pastedTextAtPost()
    {
        QFETCH(QString, editor);
        QFETCH(int, field);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        TIssueWindow w;
        w.show();
        w.click(QStringLiteral("InsertButton"));
        w.type(QStringLiteral("SMITH, John"));
        // A usual event date, so that the only message possible at post is the one tested.
        w.table().setAsDate(Layout3::EventDate, QDate(2019, 1, 30)); // a usual date: no question
        w.focus(w.edit(editor));
        // The pasted text replaces whatever the editor held.
        w.key(Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(pasted);
        w.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.edit(editor)->text(), shown);
        // The focus leaves the editor before the post, so the value has been written to the
        // record.
        w.focus(w.edit("AgeEdit"));
        w.click(QStringLiteral("PostButton"));
        if (message.isEmpty()) {
            QCOMPARE(w.Asker.messages(), QStringList());
            QCOMPARE(w.table().State(), TNoticeTable::TState::Browse);
            QCOMPARE(w.table().asString(field), shown);
        } else {
            QCOMPARE(w.Asker.messages(), QStringList{message});
            QCOMPARE(w.focused(), w.edit(editor));
            // The refused record is still the one being inserted.
            QCOMPARE(w.table().State(), TNoticeTable::TState::Insert);
        }
    }

    // A letter the index file cannot hold stays in the name as it was keyed, however it
    // came (typed, pasted, after a completion), while the other fields are keyed; the
    // post is refused naming it, and no record is kept with "?" in its place.
    void aLetterTheCodePageLacksIsKeptAndRefused_data()
    {
        // A word and a paste give the name, and letter is the character that the refusal must
        // name.
        QTest::addColumn<QString>("typed");  // typed into the name
        QTest::addColumn<QString>("pasted"); // then pasted at its end
        QTest::addColumn<QString>("name");   // what the name editor then shows
        QTest::addColumn<QString>("letter");
        QTest::newRow("Ł typed") << "KOWALSKI, Łukasz" << "" << "KOWALSKI, Łukasz" << "Ł";
        QTest::newRow("Ż typed in the surname") << "ŻUK, Anna" << "" << "ŻUK, Anna" << "Ż";
        QTest::newRow("Cyrillic pasted") << "IVANOV, " << "Иван" << "IVANOV, Иван" << "И";
        QTest::newRow("a Greek letter typed") << "PAPAS, Ωmega" << "" << "PAPAS, Ωmega" << "Ω";
        // "NOW" completes to "NOWAK, Anna"; End keeps it, and the second name follows.
        QTest::newRow("after a completion") << "NOW" << " Łucja" << "NOWAK, Anna Łucja" << "Ł";
    }
    void aLetterTheCodePageLacksIsKeptAndRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, name);
        QFETCH(QString, letter);
        TIssueWindow w;
        // An earlier issue holding "NOWAK, Anna", so that "NOW" is completed to it.
        w.writeIssue(QStringLiteral("CD190125.cds3"), {QStringLiteral("NOWAK, Anna")});
        w.show();
        // The history must be loaded for the completion row to get its offer.
        QTRY_VERIFY(w.child<TTypingHelp>(QStringLiteral("TypingHelp"))->historyLoaded());
        w.click(QStringLiteral("InsertButton"));
        w.table().setAsDate(Layout3::EventDate, QDate(2019, 1, 30)); // a usual date: no question
        TPromptEdit *nameEdit = w.edit("FullNameEdit");
        QCOMPARE(w.focused(), nameEdit);
        w.type(typed);
        if (!pasted.isEmpty()) {
            // End accepts any offer and puts the cursor at the end before the paste.
            w.key(Qt::Key_End);
            QApplication::clipboard()->setText(pasted);
            w.key(Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(nameEdit->text(), name);
        // Every other field keyed writes the record again; the name stays as keyed.
        w.focus(w.edit("AtLocnEdit"));
        // Keying the other fields writes the record again, yet the name still keeps its letter.
        w.type(QStringLiteral("Leeds"));
        w.focus(w.edit("AgeEdit"));
        w.type(QStringLiteral("81"));
        QCOMPARE(nameEdit->text(), name);

        w.click(QStringLiteral("PostButton"));
        QCOMPARE(w.Asker.messages(),
                 QStringList{"The Name holds the character \"" + letter + "\", which the index file cannot hold.\n\n"
                             "Action: replace it with a letter of the Latin alphabet, or delete it."});
        QCOMPARE(w.focused(), nameEdit);
        QCOMPARE(nameEdit->text(), name);
        QCOMPARE(w.table().State(), TNoticeTable::TState::Insert);
        // Ctrl+S finishes nothing while the post is refused: no file holds a "?".
        w.key(Qt::Key_S, Qt::ControlModifier);
        // Ctrl+S writes neither the unsent text file nor the working file while the post is
        // refused.
        QVERIFY(!QFile::exists(w.unsentFile(QStringLiteral("CD190201.txt"))));
        QVERIFY(!QFile::exists(w.dataFile(QStringLiteral("CD190201.cds3"))));
        QCOMPARE(nameEdit->text(), name);

        // Keyed again in letters the index file holds, the record is kept as keyed.
        w.focus(nameEdit);
        w.key(Qt::Key_A, Qt::ControlModifier);
        w.type(QStringLiteral("KOWALSKI, Lukasz"));
        // Delete removes any completion offered for the retyped name.
        w.key(Qt::Key_Delete); // what completion may have added
        w.click(QStringLiteral("PostButton"));
        QCOMPARE(w.table().State(), TNoticeTable::TState::Browse);
        // The record is kept as retyped, with the place keyed before the refusal.
        QCOMPARE(w.names(), QStringList{QStringLiteral("KOWALSKI, Lukasz")});
        QCOMPARE(w.table().asString(Layout3::AtLocn), QStringLiteral("Leeds"));
    }

private:
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        // Returns empty bytes if the file cannot be opened, so a missing file compares unequal to
        // one that held data.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

QTEST_MAIN(TestMainFormEditors)
#include "TestMainFormEditors.moc"
