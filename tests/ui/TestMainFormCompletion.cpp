/*
 * Checks completion of places and names, and the Ctrl+D copy of a person's details, by driving the
 * real issue window. Each test builds its own TIssueWindow and writes earlier working files into
 * its data folder with writeRecords before the window is shown. startTyping then shows the window,
 * waits for the typing help to read the folder's history, inserts a record and focuses one editor,
 * and only after that are keys typed. The assertions read back the editor's text and its selected
 * completion, the table's fields, the status note and the options stored in the ini file.
 */
#include "IssueWindow.h"
#include "ModalAnswer.h"

#include "ui/dialogs/OptsForm.h"
#include "ui/editors/TypingHelp.h"

#include "platform/AnsiCodec.h"
#include "store/typing/TypingHistory.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

using L = Layout3::Field;

namespace {

using TTexts = QList<std::pair<int, QString>>;

// A working file of earlier records, each given by its texts.
void writeRecords(const QString &fileName, const QList<TTexts> &records)
{
    // Each record is opened by Append and closed by Post, and the setters in between write into
    // that open record. The table is saved only once, after the last record.
    TNoticeTable table(NoticeRecord::layout3());
    table.createDataSet();
    for (const TTexts &texts : records) {
        table.Append();
        // Every record gets the same event date, so a test's records differ only in the texts it
        // gives.
        table.setAsDate(L::EventDate, QDate(2019, 1, 20));
        // Only the fields named in the pairs are set on the record.
        for (const auto &[field, text] : texts)
            table.setAsString(field, text);
        table.Post();
    }
    table.saveToFile(fileName);
}

// An issue keyed a week earlier: the places and names that recur.
void writeEarlierIssue(TIssueWindow &w)
{
    // "Westbury Hospital" appears twice as a place and "Wellington" and "Westbury" once each, so
    // "We" offers the more used hospital. "GREEN, Ann" is only a previous name, which the name
    // tests use to show that every name field feeds one history.
    writeRecords(w.dataFile(QStringLiteral("CD190125.cds3")),
                 {{{L::FullName, "BROWN, Ann"}, {L::AtLocn, "Westbury Hospital"}, {L::PrevName1, "GREEN, Ann"}},
                  {{L::FullName, "BROWN, Bob"}, {L::AtLocn, "Westbury Hospital"}, {L::LateOfLocn, "Wellington"}},
                  {{L::FullName, "WHITE, Cy"}, {L::BirthLocn, "Westbury"}}});
}

// The helper is found by its object name. Its load flags are polled with QTRY_VERIFY because
// loading finishes only after the window is shown.
TTypingHelp *typingHelp(TIssueWindow &w)
{
    return w.child<TTypingHelp>(QStringLiteral("TypingHelp"));
}

// The window shown on the issue of 1 February 2019 with the history of the data folder
// read, a new record inserted and the focus in `editor`.
void startTyping(TIssueWindow &w, const QString &editor)
{
    w.show();
    // The folder's history must be in before anything is typed, or the first letters would have
    // nothing to complete from.
    QTRY_VERIFY(typingHelp(w)->historyLoaded());
    w.click(QStringLiteral("InsertButton")); // to the name editor
    // The wait for the people comes after the insert, which is the point at which the tests first
    // rely on them.
    QTRY_VERIFY(typingHelp(w)->peopleLoaded());
    // The focus moves last, so the editor under test is the one that receives the typing.
    w.focus(w.edit(editor));
}

QString status(TIssueWindow &w)
{
    // Tests compare this with an empty string to show that nothing was told.
    return w.child<QLabel>(QStringLiteral("StatusNote"))->text();
}

// Compares what two histories offer for the start of every value of `fields` in `rows`,
// in its own letters and in lower case, and how often each value was used.
void compareOffers(const TCompletionHistory &learned, const TCompletionHistory &expected, const QList<TNoticeRow> &rows,
                   const QList<int> &fields)
{
    // The counts are compared first, so a learned history with extra values fails even when every
    // offer checked below matches.
    QCOMPARE(learned.Count(), expected.Count());
    for (const TNoticeRow &row : rows) {
        for (const int field : fields) {
            // Field values come from the row as bytes and are decoded before they are used as
            // history keys.
            const QString value = AnsiCodec::decode(row.value(field).toByteArray());
            // Use counts are looked up by the trimmed value. The prefixes below are taken from the
            // value untrimmed.
            QCOMPARE(learned.Uses(value.trimmed()), expected.Uses(value.trimmed()));
            // Every prefix from one letter up to the whole value is checked. For "Picton" that is
            // six starts, each tried as written and again in lower case.
            for (qsizetype length = 1; length <= value.size(); ++length) {
                const QString typed = value.left(length);
                QCOMPARE(learned.Best(typed), expected.Best(typed));
                QCOMPARE(learned.Best(typed.toLower()), expected.Best(typed.toLower()));
            }
        }
    }
}

} // namespace

// Completion of places and names as they are typed, and Ctrl+D, driven through the real
// window with the indexer's keys.
class TestMainFormCompletion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void completingAPlace_data()
    {
        // shown is the editor text after the typing and any key, selected is the part of it still
        // selected as the offer, and kept is what the record holds.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key"); // pressed after typing; 0 for none
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("kept"); // in the record once Tab has left the editor
        // "We" matches both Westbury values. The hospital, used twice, is offered, and the letters
        // not typed, "stbury Hospital", stay selected for Tab to accept.
        QTest::newRow("offered, accepted by Tab") << "We" << 0 << "Westbury Hospital" << "stbury Hospital"
                                                  << "Westbury Hospital";
        // "Wel" leaves only "Wellington", so the offer switches from the hospital to it.
        QTest::newRow("refined by typing") << "Wel" << 0 << "Wellington" << "lington" << "Wellington";
        // Lower-case typing shows the whole value in lower case, and that is what the record
        // keeps.
        QTest::newRow("what was typed keeps its letters") << "wel" << 0 << "wellington" << "lington" << "wellington";
        // Delete removes the selected offer, so only the typed letters remain to be stored.
        QTest::newRow("removed by Delete") << "We" << int(Qt::Key_Delete) << "We" << "" << "We";
        QTest::newRow("removed by Backspace") << "Wes" << int(Qt::Key_Backspace) << "Wes" << "" << "Wes";
        // "Westbury" is itself a stored value as well as the start of the hospital. Delete drops
        // the longer offer and keeps the shorter one.
        QTest::newRow("the start of a longer one kept by Delete") << "Westbury" << int(Qt::Key_Delete) << "Westbury"
                                                                  << "" << "Westbury";
        // When the whole value has been typed there is nothing left to add, so the selection is
        // empty.
        QTest::newRow("a value typed in full") << "Westbury Hospital" << 0 << "Westbury Hospital" << ""
                                               << "Westbury Hospital";
        QTest::newRow("nothing starts so") << "Wx" << 0 << "Wx" << "" << "Wx";
        // Shift+Tab accepts the offer and leaves the editor in one key, so this row has no
        // selection left to check.
        QTest::newRow("accepted by Shift+Tab") << "Wel" << int(Qt::Key_Backtab) << "Wellington" << "" << "Wellington";
    }
    void completingAPlace()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, shown);
        QFETCH(QString, selected);
        QFETCH(QString, kept);
        TIssueWindow w;
        writeEarlierIssue(w);
        startTyping(w, QStringLiteral("AtLocnEdit"));
        TPromptEdit *at = w.edit(QStringLiteral("AtLocnEdit"));
        w.type(typed);
        // A key of 0 means the row presses nothing before the checks.
        if (key)
            w.key(Qt::Key(key));
        QCOMPARE(at->text(), shown);
        // After Shift+Tab the focus has already gone. Every other row checks the selection and
        // then leaves the editor with Tab.
        if (key != Qt::Key_Backtab) {
            QCOMPARE(at->selectedText(), selected);
            w.key(Qt::Key_Tab);
        }
        // Whichever key was used, the editor must have lost the focus before the stored value is
        // checked.
        QVERIFY(w.focused() != at);
        QCOMPARE(at->text(), kept);
        // The table is read as well as the editor, because the record, not the display, is what
        // gets saved.
        QCOMPARE(w.table().asString(L::AtLocn), kept);
    }

    // A plain typist keys every value in full and presses Tab: what was typed is stored,
    // however many longer values of the history start with it. A few letters, or a word
    // and the space or comma after it, are still completed.
    void aValueTypedInFullStaysAsTyped_data()
    {
        // Each row names the editor to type into and the layout field that the record stores the
        // typed value in.
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        const int at = L::AtLocn;
        const int name = L::FullName;
        QTest::newRow("a place, before longer ones") << "AtLocnEdit" << at << "Harbourton" << "Harbourton";
        // "Westbury" is used once and "Westbury General Hospital" twice, yet the shorter value
        // typed in full is still kept.
        QTest::newRow("a known place, before a more used longer one") << "AtLocnEdit" << at << "Westbury" << "Westbury";
        QTest::newRow("in other letters") << "AtLocnEdit" << at << "WESTBURY" << "WESTBURY";
        QTest::newRow("two words of three") << "AtLocnEdit" << at << "Westbury General" << "Westbury General";
        QTest::newRow("a name, before a longer one") << "FullNameEdit" << name << "SMITH, Mary" << "SMITH, Mary";
        // In this and the following rows the typing stops inside a word, or just after a space or
        // comma, so Tab accepts the offer. In the rows above the typing ends at the end of a word,
        // and Tab keeps the text as typed.
        QTest::newRow("a word typed in part") << "AtLocnEdit" << at << "Westb" << "Westbury General Hospital";
        QTest::newRow("a word and its space") << "AtLocnEdit" << at << "Westbury " << "Westbury General Hospital";
        QTest::newRow("within the first word") << "AtLocnEdit" << at << "Harbou" << "Harbourton Hospital";
        QTest::newRow("a surname and its comma") << "FullNameEdit" << name << "SMITH," << "SMITH, Mary Ann";
    }
    void aValueTypedInFullStaysAsTyped()
    {
        QFETCH(QString, editor);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        TIssueWindow w;
        // Writing the hospital twice makes it more used than "Westbury", which row "a known place,
        // before a more used longer one" depends on.
        writeRecords(w.dataFile(QStringLiteral("CD190125.cds3")),
                     {{{L::FullName, "SMITH, Mary Ann"}, {L::AtLocn, "Westbury General Hospital"}},
                      {{L::FullName, "SMITH, Mary Ann"}, {L::AtLocn, "Westbury General Hospital"}},
                      {{L::FullName, "JONES, Bo"}, {L::AtLocn, "Westbury"}},
                      {{L::FullName, "KING, Al"}, {L::AtLocn, "Harbourton Hospital"}}});
        startTyping(w, editor);
        w.type(typed);
        // A single Tab after the typing is the plain typist's whole action, with no Delete or End
        // to settle the offer.
        w.key(Qt::Key_Tab);
        QCOMPARE(w.edit(editor)->text(), kept);
        QCOMPARE(w.table().asString(field), kept);
    }

    void notOfferedWhenTypingInsideTheText()
    {
        TIssueWindow w;
        writeEarlierIssue(w);
        startTyping(w, QStringLiteral("LateOfLocnEdit"));
        TPromptEdit *lateOf = w.edit(QStringLiteral("LateOfLocnEdit"));
        // "Wtbury" matches no value, so no offer appears.
        w.type(QStringLiteral("Wtbury"));
        QCOMPARE(lateOf->text(), QStringLiteral("Wtbury"));
        // Home and Right put the cursor after "W", inside the text. Typing "es" there gives
        // "Westbury" with nothing selected, because no offer is made away from the end of the
        // text.
        w.key(Qt::Key_Home);
        w.key(Qt::Key_Right);
        w.type(QStringLiteral("es"));
        QCOMPARE(lateOf->text(), QStringLiteral("Westbury"));
        QCOMPARE(lateOf->selectedText(), QString());
        // A selection of the indexer's own is no completion to type over.
        lateOf->setSelection(4, 4);
        w.type(QStringLiteral("t"));
        QCOMPARE(lateOf->text(), QStringLiteral("Westt"));
        w.key(Qt::Key_Tab);
        // The replaced text is what the record stores once Tab has left the editor.
        QCOMPARE(w.table().asString(L::LateOfLocn), QStringLiteral("Westt"));
    }

    void notOfferedWhenPasting()
    {
        TIssueWindow w;
        writeEarlierIssue(w);
        startTyping(w, QStringLiteral("FormerlyLocnEdit"));
        // Ctrl+V enters "We". Typed, the same letters would offer "Westbury Hospital".
        QApplication::clipboard()->setText(QStringLiteral("We"));
        w.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.edit(QStringLiteral("FormerlyLocnEdit"))->text(), QStringLiteral("We"));
        w.key(Qt::Key_Tab);
        QCOMPARE(w.table().asString(L::FormerlyOfLocn), QStringLiteral("We"));
    }

    void theNameEditorsShareOneHistoryLearnedFromAnotherFile_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("field");
        // The full name and the third previous name are both offered "GREEN, Ann", which was
        // stored only as a first previous name.
        QTest::newRow("name") << "FullNameEdit" << int(L::FullName);
        QTest::newRow("prev name 3") << "PrevName3Edit" << int(L::PrevName3);
    }
    void theNameEditorsShareOneHistoryLearnedFromAnotherFile()
    {
        QFETCH(QString, editor);
        QFETCH(int, field);
        TIssueWindow w;
        writeEarlierIssue(w);
        startTyping(w, editor);
        // "GREEN, Ann" was a previous name in the other issue's file.
        w.type(QStringLiteral("GR"));
        QCOMPARE(w.edit(editor)->text(), QStringLiteral("GREEN, Ann"));
        w.key(Qt::Key_Tab);
        QCOMPARE(w.table().asString(field), QStringLiteral("GREEN, Ann"));
        // The places are another history.
        w.focus(w.edit(QStringLiteral("BirthLocnEdit")));
        w.type(QStringLiteral("GR"));
        QCOMPARE(w.edit(QStringLiteral("BirthLocnEdit"))->text(), QStringLiteral("GR"));
    }

    void aWorkingFileThatCannotBeReadIsToldAndLeftOut()
    {
        TIssueWindow w;
        writeEarlierIssue(w);
        // A file named like a working file but holding bytes that do not form a table.
        QFile damaged(w.dataFile(QStringLiteral("CD190101.cds3")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a working file");
        damaged.close();
        startTyping(w, QStringLiteral("AtLocnEdit"));
        // The status note begins with the warning and names the file that was left out.
        QVERIFY2(status(w).startsWith(QStringLiteral("Completion leaves out a working file that could not be read: ")),
                 qPrintable(status(w)));
        QVERIFY2(status(w).contains(QStringLiteral("CD190101.cds3")), qPrintable(status(w)));
        // What the other files hold is offered all the same.
        w.type(QStringLiteral("We"));
        QCOMPARE(w.edit(QStringLiteral("AtLocnEdit"))->text(), QStringLiteral("Westbury Hospital"));
    }

    // The indexer is told once, when they are all in, that the places and names of the
    // earlier issues are there to complete from, with the working files left out.
    void toldOnceWhenEarlierIssuesAreReady_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<QString>("starts");
        QTest::addColumn<QString>("ends");
        // The two issues are the earlier one and CD190126. When every file is read, the whole
        // message is this text.
        QTest::newRow("every file read") << false << "Places and names from 2 issues ready"
                                         << "Places and names from 2 issues ready";
        // When a file is left out, the warning comes first and the ready message follows it after
        // ". ".
        QTest::newRow("one left out") << true << "Completion leaves out a working file that could not be read: "
                                      << ". Places and names from 2 issues ready";
    }
    void toldOnceWhenEarlierIssuesAreReady()
    {
        QFETCH(bool, damaged);
        QFETCH(QString, starts);
        QFETCH(QString, ends);
        TIssueWindow w;
        writeEarlierIssue(w);
        writeRecords(w.dataFile(QStringLiteral("CD190126.cds3")), {{{L::FullName, "BLACK, Di"}, {L::AtLocn, "Picton"}}});
        if (damaged) {
            QFile file(w.dataFile(QStringLiteral("CD190101.cds3")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file is closed when it goes out of scope, before the window is shown and reads
            // the folder.
            file.write("not a working file");
        }
        w.show();
        QTRY_VERIFY(typingHelp(w)->historyLoaded());
        // All read: a passing note over the status line, which keeps what it said. Files
        // left out: said in the line, where it stays.
        const QString told = damaged ? status(w) : w.child<QStatusBar>(QStringLiteral("StatusBar"))->currentMessage();
        QVERIFY2(told.startsWith(starts) && told.endsWith(ends), qPrintable(told));
        QCOMPARE(told.contains(QStringLiteral("CD190101.cds3")), damaged);
        if (!damaged)
            QCOMPARE(status(w), QString());
        // The damaged file is not counted among the issues, so both rows expect 2.
        QCOMPARE(typingHelp(w)->history().Issues, 2);

        // Another issue and back: what they tell stands, the history is not told again.
        w.focus(w.picker("IssuePicker"));
        w.key(Qt::Key_Right, Qt::AltModifier);
        w.key(Qt::Key_Left, Qt::AltModifier);
        QCoreApplication::processEvents();
        QVERIFY2(!status(w).contains(QStringLiteral("ready")), qPrintable(status(w)));
        // Back on the issue, a new record still gets offers from CD190126, and the ready message
        // does not appear again.
        w.click(QStringLiteral("InsertButton"));
        w.focus(w.edit(QStringLiteral("AtLocnEdit")));
        w.type(QStringLiteral("Pi"));
        QCOMPARE(w.edit(QStringLiteral("AtLocnEdit"))->text(), QStringLiteral("Picton"));
        QVERIFY2(!status(w).contains(QStringLiteral("ready")), qPrintable(status(w)));
    }

    // An older issue converted as it opens: every record it holds is learned at once, as
    // if each had been posted in turn after the data folder's records.
    void aConvertedIssueIsLearnedAsIfEachRecordWerePosted()
    {
        TIssueWindow w;
        writeEarlierIssue(w);
        // Before the conversion "BROWN, Jim" is the better; the converted issue holds
        // "BROWN, Jane" once more, later.
        writeRecords(w.dataFile(QStringLiteral("CD190126.cds3")),
                     {{{L::FullName, "BROWN, Jim"}}, {{L::FullName, "BROWN, Jane"}}, {{L::FullName, "BROWN, Jim"}}});
        // A layout-2 file for the issue after the open one. Opening it with Alt+Right below
        // converts it.
        QVERIFY(QFile::copy(QStringLiteral(BRENLOW_FIXTURES_DIR "/layout2.cds2"), w.dataFile("CD190202.cds2")));
        w.show();
        QTRY_VERIFY(typingHelp(w)->historyLoaded());
        w.focus(w.picker("IssuePicker"));
        w.key(Qt::Key_Right, Qt::AltModifier);
        // These are the converted issue's records. More than one is needed so that their order
        // affects the result.
        const QList<TNoticeRow> rows = w.table().Rows();
        QVERIFY(rows.size() > 1);

        // The expected history is built separately: the folder is read first, then every row is
        // added in table order.
        TTypingHistory expected = TTypingHistory::readFolder(w.dataDir());
        // 1 << 40 is 1 099 511 627 776. The first row gets that plus one and each later row one
        // more, so every row ranks after the folder's records.
        quint64 stamp = quint64(1) << 40; // posts count from far above the folder's records
        for (const TNoticeRow &row : rows)
            expected.AddRecord(row, ++stamp);
        const TTypingHistory &learned = typingHelp(w)->history();
        // Both the record count and the offers for every prefix of every place and name field must
        // agree.
        QCOMPARE(learned.Records, expected.Records);
        compareOffers(learned.Places, expected.Places, rows, TTypingHistory::placeFields());
        compareOffers(learned.Names, expected.Names, rows, TTypingHistory::nameFields());

        // And as the indexer sees it: the name the conversion made the better one.
        QCOMPARE(expected.Names.Best(u"brown, j"), QStringLiteral("BROWN, Jane"));
        w.click(QStringLiteral("InsertButton"));
        w.focus(w.edit(QStringLiteral("FullNameEdit")));
        w.type(QStringLiteral("brown, j"));
        // The typed letters are lower case, so the offer is shown in lower case too.
        QCOMPARE(w.edit(QStringLiteral("FullNameEdit"))->text(), QStringLiteral("brown, jane"));
    }

    void aPostedRecordIsOfferedAtOnce()
    {
        TIssueWindow w;
        // Yes is answered to the question asked at post, so the post goes through.
        w.Asker.DefaultAnswer = true; // a death on the day of the issue
        startTyping(w, QStringLiteral("FullNameEdit"));
        w.type(QStringLiteral("KING, Al"));
        w.focus(w.edit(QStringLiteral("AtLocnEdit")));
        w.type(QStringLiteral("Raetihi"));
        w.click(QStringLiteral("PostButton"));
        // Browse shows that the post succeeded before the new record is started.
        QCOMPARE(w.table().State(), TNoticeTable::TState::Browse);
        w.click(QStringLiteral("InsertButton"));
        w.focus(w.edit(QStringLiteral("BirthLocnEdit")));
        // "Raetihi" was keyed only as an At place. Offering it in Birth place shows that the
        // posted record was learned into the shared place history.
        w.type(QStringLiteral("ra"));
        QCOMPARE(w.edit(QStringLiteral("BirthLocnEdit"))->text(), QStringLiteral("raetihi"));

        // The person posted is known to Ctrl+D too.
        w.focus(w.edit(QStringLiteral("FullNameEdit")));
        w.type(QStringLiteral("KING, Al"));
        // The note appears as soon as the name is typed, before Ctrl+D is pressed.
        QCOMPARE(status(w), QStringLiteral("KING, Al is already in this issue (Death notice): Ctrl+D copies the details"));
        w.key(Qt::Key_D, Qt::ControlModifier);
        // The new record takes the posted record's At place, and the count of two shows that
        // Ctrl+D filled the current record without adding one.
        QCOMPARE(w.table().asString(L::AtLocn), QStringLiteral("Raetihi"));
        QCOMPARE(w.table().RecordCount(), 2);
    }

    void ctrlDCopiesTheEmptyFieldsFromTheLatestRecordOfThatName()
    {
        TIssueWindow w;
        // The open issue's own file. Its second SMITH, Mary record is the latest and is the one
        // copied from.
        writeRecords(w.dataFile(QStringLiteral("CD190201.cds3")),
                     {{{L::FullName, "SMITH, Mary"}, {L::NoticeType, "D"}, {L::AtLocn, "Westbury Hospital"},
                       {L::Age, "81"}},
                      {{L::FullName, "SMITH, Mary"}, {L::NoticeType, "F"}, {L::DateType, "F"}, {L::AtLocn, "Picton"},
                       {L::LateOfLocn, "Wellington"}, {L::FormerlyOfLocn, "Otaki"}, {L::BirthDate, "1938"},
                       {L::BirthLocn, "Westbury"}, {L::Age, "3"}, {L::AgeType, "m"}, {L::PrevName1, "JONES, Mary"},
                       {L::PrevName2, "KING, Mary"}, {L::PrevName3, "LEE, Mary"}},
                      {{L::FullName, "TAYLOR, Tom"}}});
        startTyping(w, QStringLiteral("LateOfLocnEdit"));
        // The row is noted so the test can show that Ctrl+D fills the record being keyed instead
        // of moving to the other one.
        const int row = w.table().CurrentRow();
        // Fields already keyed stay as they are.
        w.type(QStringLiteral("Hamilton"));
        w.focus(w.edit(QStringLiteral("PrevName2Edit")));
        w.type(QStringLiteral("BELL, Mary"));
        TPromptEdit *name = w.edit(QStringLiteral("FullNameEdit"));
        w.focus(name);
        // The name is typed in lower case yet still matches the stored "SMITH, Mary".
        w.type(QStringLiteral("smith, mary"));
        QCOMPARE(status(w), QStringLiteral("smith, mary is already in this issue (Funeral notice): Ctrl+D copies the details"));
        // Home puts the cursor before a character, so any deletion made by Ctrl+D inside the
        // editor would show in the name checked below.
        w.key(Qt::Key_Home);
        w.key(Qt::Key_D, Qt::ControlModifier);

        QCOMPARE(w.focused(), name);
        QCOMPARE(name->text(), QStringLiteral("smith, mary")); // the key is the window's
        QCOMPARE(w.table().CurrentRow(), row);
        // "Hamilton" and "BELL, Mary" were keyed first and are kept. The rest comes from the
        // latest record, so the age is 3 with unit "m", not the 81 of the earlier record.
        const QList<std::pair<int, QString>> expected = {
            {L::FullName, "smith, mary"},       {L::LateOfLocn, "Hamilton"},    {L::PrevName2, "BELL, Mary"},
            {L::AtLocn, "Picton"},              {L::FormerlyOfLocn, "Otaki"},   {L::BirthDate, "1938"},
            {L::BirthLocn, "Westbury"},         {L::Age, "3"},                  {L::AgeType, "m"},
            {L::PrevName1, "JONES, Mary"},      {L::PrevName3, "LEE, Mary"},
            // What the record is about stays as it was keyed.
            {L::NoticeType, "D"},               {L::DateType, "D"},
        };
        for (const auto &[field, text] : expected)
            QCOMPARE(w.table().asString(field), text);
        // The event date stays at the issue's date and is not taken from the copied record.
        QCOMPARE(w.table().asDate(L::EventDate), QDate(2019, 2, 1));
        QCOMPARE(w.edit(QStringLiteral("AtLocnEdit"))->text(), QStringLiteral("Picton"));
        QCOMPARE(w.combo(QStringLiteral("AgeCombo"))->code(), QStringLiteral("m"));
        // Late of is missing from the list of copied fields because it had already been keyed.
        QVERIFY2(status(w).startsWith(QStringLiteral("Copied from smith, mary (Funeral notice): At, Formerly of")),
                 qPrintable(status(w)));
    }

    // The funeral notice today of someone whose death notice was in yesterday's issue:
    // Ctrl+D finds the person in the newest other working file that holds the name.
    void ctrlDCopiesFromTheNewestOtherIssue()
    {
        TIssueWindow w;
        writeRecords(w.dataFile(QStringLiteral("CD190120.cds3")),
                     {{{L::FullName, "SMITH, Mary"}, {L::AtLocn, "Otaki"}, {L::BirthLocn, "Picton"}}});
        // CD190131 is the newest issue that holds the name. Of its two SMITH, Mary records, the
        // second is the one copied from.
        writeRecords(w.dataFile(QStringLiteral("CD190131.cds3")),
                     {{{L::FullName, "SMITH, Mary"}, {L::AtLocn, "Picton"}},
                      {{L::FullName, "SMITH, Mary"}, {L::AtLocn, "Westbury Hospital"}, {L::LateOfLocn, "Wellington"},
                       {L::Age, "81"}},
                      {{L::FullName, "TAYLOR, Tom"}, {L::AtLocn, "Hamilton"}}});
        // Written last, but of an older issue.
        writeRecords(w.dataFile(QStringLiteral("XY181231.cds3")),
                     {{{L::FullName, "SMITH, Mary"}, {L::AtLocn, "Levin"}, {L::FormerlyOfLocn, "Levin"}}});
        // The open issue holds other people only.
        writeRecords(w.dataFile(QStringLiteral("CD190201.cds3")), {{{L::FullName, "TAYLOR, Tom"}}});
        startTyping(w, QStringLiteral("FullNameEdit"));
        TPromptEdit *name = w.edit(QStringLiteral("FullNameEdit"));
        w.type(QStringLiteral("SMITH, Mary"));
        QCOMPARE(name->text(), QStringLiteral("SMITH, Mary"));
        // The notice type is set to Funeral before Ctrl+D and must not be overwritten by the copy.
        w.combo(QStringLiteral("NoticeTypeCombo"))->setCode(QStringLiteral("F"));
        w.key(Qt::Key_D, Qt::ControlModifier);

        QCOMPARE(status(w), QStringLiteral("Copied from SMITH, Mary in CD190131 (Death notice): At, Late of, Age"));
        QCOMPARE(w.table().asString(L::AtLocn), QStringLiteral("Westbury Hospital"));
        QCOMPARE(w.table().asString(L::LateOfLocn), QStringLiteral("Wellington"));
        QCOMPARE(w.table().asString(L::Age), QStringLiteral("81"));
        // Birth place and Formerly of stay empty even though older files hold them, because only
        // one record is copied from.
        QVERIFY(w.table().IsNull(L::BirthLocn));
        QVERIFY(w.table().IsNull(L::FormerlyOfLocn));
        // What the record is about stays as keyed.
        QCOMPARE(w.table().asString(L::FullName), QStringLiteral("SMITH, Mary"));
        QCOMPARE(w.table().asString(L::NoticeType), QStringLiteral("F"));
        QCOMPARE(w.table().asDate(L::EventDate), QDate(2019, 2, 1));
        QCOMPARE(w.edit(QStringLiteral("AtLocnEdit"))->text(), QStringLiteral("Westbury Hospital"));
    }

    void ctrlDWithNobodyOfThatNameCopiesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        // The second row types just the start of a stored name, so the completion added to it must
        // be removed first.
        QTest::newRow("a name not in the issue") << "BLOGGS, Joe";
        QTest::newRow("only the start of a name in it") << "TAYLOR";
    }
    void ctrlDWithNobodyOfThatNameCopiesNothing()
    {
        QFETCH(QString, typed);
        TIssueWindow w;
        writeRecords(w.dataFile(QStringLiteral("CD190201.cds3")),
                     {{{L::FullName, "TAYLOR, Tom"}, {L::AtLocn, "Picton"}}});
        startTyping(w, QStringLiteral("FullNameEdit"));
        TPromptEdit *name = w.edit(QStringLiteral("FullNameEdit"));
        w.type(typed);
        // Removing the offer leaves exactly the typed text. Otherwise "TAYLOR" would stand as
        // "TAYLOR, Tom".
        name->del(); // what completion added
        QCOMPARE(name->text(), typed);
        w.key(Qt::Key_Home);
        w.key(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(w.focused(), name);
        QCOMPARE(name->text(), typed);
        QVERIFY(w.table().IsNull(L::AtLocn));
        // The message repeats the name as typed.
        QCOMPARE(status(w), QStringLiteral("No other record of %1 in this issue or another working file: there are no details to copy").arg(typed));
    }

    void theRecordBeingKeyedIsNoOtherPerson()
    {
        TIssueWindow w;
        // The open issue's only record is this person, shown in the window with no record
        // inserted.
        writeRecords(w.dataFile(QStringLiteral("CD190201.cds3")), {{{L::FullName, "TAYLOR, Tom"}, {L::AtLocn, "Picton"}}});
        w.show();
        TPromptEdit *name = w.edit(QStringLiteral("FullNameEdit"));
        w.focus(name);
        QTRY_VERIFY(typingHelp(w)->peopleLoaded());
        // Ctrl+D on the person's own record reports no other record, so the current record is not
        // matched against itself.
        w.key(Qt::Key_End);
        w.key(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(status(w), QStringLiteral("No other record of TAYLOR, Tom in this issue or another working file: there are no details to copy"));
    }

    void switchedOffInTheOptions()
    {
        TIssueWindow w;
        writeEarlierIssue(w);
        writeRecords(w.dataFile(QStringLiteral("CD190201.cds3")),
                     {{{L::FullName, "TAYLOR, Tom"}, {L::LateOfLocn, "Picton"}}});
        w.show();
        // The handler is set up before the click that opens the dialog. It first checks that both
        // options start switched on.
        auto answered = answerModal<TOptionsDialog>([](TOptionsDialog *d) {
            QVERIFY(d->completion());
            QVERIFY(d->copyDetails());
            QTest::mouseClick(d->findChild<QCheckBox *>(QStringLiteral("CompletionBox")), Qt::LeftButton);
            QTest::mouseClick(d->findChild<QCheckBox *>(QStringLiteral("CopyDetailsBox")), Qt::LeftButton);
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("UpdateButton")), Qt::LeftButton);
        });
        QTest::mouseClick(w.child(QStringLiteral("OptsButton")), Qt::LeftButton);
        // Both waits are needed: one for the handler to have run, and one for the dialog to have
        // closed.
        QTRY_VERIFY(*answered);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        TIniFile &ini = *w.Fixture.DataModule->IniFile();
        // Each option is stored as "0" once its box has been cleared and the dialog updated.
        QCOMPARE(ini.readString(QStringLiteral("Options"), QStringLiteral("Completion"), QString()), QStringLiteral("0"));
        QCOMPARE(ini.readString(QStringLiteral("Options"), QStringLiteral("CopyDetails"), QString()), QStringLiteral("0"));

        // The main window is made active again after the dialog, before keys are sent to it.
        w.Fixture.Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.Fixture.Window.get()));
        QTRY_VERIFY(typingHelp(w)->historyLoaded());
        w.click(QStringLiteral("InsertButton"));
        w.focus(w.edit(QStringLiteral("AtLocnEdit")));
        w.type(QStringLiteral("We"));
        // With completion off, "We" stays as typed.
        QCOMPARE(w.edit(QStringLiteral("AtLocnEdit"))->text(), QStringLiteral("We"));
        w.focus(w.edit(QStringLiteral("FullNameEdit")));
        w.type(QStringLiteral("TAYLOR, Tom"));
        // With copying off, a known name brings no note, and Ctrl+D copies nothing and keeps the
        // "We" already keyed.
        QCOMPARE(status(w), QString());
        w.key(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w.table().IsNull(L::LateOfLocn));
        QCOMPARE(w.table().asString(L::AtLocn), QStringLiteral("We"));
    }

    void offAtStartWhenTheSettingsSaySo()
    {
        // The settings switch completion off and leave copying on, so only completion is tested
        // here.
        TIssueWindow w(QStringLiteral("CD"), QStringLiteral("01/02/2019"), "Completion=0\nCopyDetails=1");
        writeEarlierIssue(w);
        startTyping(w, QStringLiteral("AtLocnEdit"));
        w.type(QStringLiteral("We"));
        QCOMPARE(w.edit(QStringLiteral("AtLocnEdit"))->text(), QStringLiteral("We"));
    }
};

QTEST_MAIN(TestMainFormCompletion)
#include "TestMainFormCompletion.moc"
