/*
 * Drives CheckRecord through records that are each a copy of one passing Death notice with a
 * single change, and checks which field's editor gets the focus and which messages reach the
 * scripted asker. goodRecord gives the passing base, with applies one change to a fresh copy of
 * it, and checkedFault turns the returned field into its layout name so that rows can compare
 * plain strings. Data-driven slots pin the exact text and kind of each check's message, the
 * boundaries of each limit, the reading of field characters before anything else, the order in
 * which questions are asked, and that the first failing check ends the run.
 */
#include "checks/RecordCheck.h"
#include "store/record/NoticeCodes.h"
#include "support/ScriptedAsker.h"

#include <QTest>

#include <functional>

using namespace NoticeCodes;

// Lets QTest columns carry whole record snapshots, since QFETCH moves each row's data through
// QVariant.
Q_DECLARE_METATYPE(TRecordSnapshot)

namespace {

// The fixed issue date from which every event-date window in these tests is measured.
const QDate Issue(2021, 3, 1);
// Four days after the issue date, and the date whose year caps the birth date and the obituary
// year range: 2021 passes and 2022 is refused.
const QDate Today(2021, 3, 5);

// A Death notice that passes every check: the editors left empty show their prompts.
TRecordSnapshot goodRecord()
{
    // Every editor that may be left empty holds its prompt text, which the checks treat as empty:
    // a Name equal to its prompt is refused as blank. The event falls 5 days before the issue,
    // inside the Death window that asks no question. The year range is left hidden, so its prompt
    // is never read.
    TRecordSnapshot r;
    r.FullName = "SMITH, John";
    r.IssueDate = Issue;
    r.EventDate = Issue.addDays(-5);
    r.DateType = DateDeath;
    r.DateTypeText = "Death";
    r.AtLocn = r.LateOfLocn = r.FormerlyOfLocn = r.BirthLocn = "Location name";
    r.BirthDate = "dd/mm/yyyy";
    r.AgeType = AgeYears;
    r.AgeTypeText = "Years";
    r.NoticeType = NoticeDeath;
    r.ObitRange = "YYYY-YYYY";
    r.PrevName1 = r.PrevName2 = r.PrevName3 = "SURNAME, First Names";
    return r;
}

// Starts each row from a fresh passing record, so a row fails only through the change it applies.
TRecordSnapshot with(const std::function<void(TRecordSnapshot &)> &change)
{
    TRecordSnapshot r = goodRecord();
    change(r);
    return r;
}

// Sets the position and its description together, because the messages quote the description, as
// in "Death".
void setDateType(TRecordSnapshot &r, int position)
{
    r.DateType = position;
    r.DateTypeText = DateType.description(position);
}

// Sets the position and its description together, because the Age messages quote the description,
// as in "Infant".
void setAgeType(TRecordSnapshot &r, int position)
{
    r.AgeType = position;
    r.AgeTypeText = AgeType.description(position);
}

// The closing clause shared by several Action lines, appended with + so that rows spell out each
// full message.
const QString CancelEdit =
    "or if you don't want this record at all then click on the Cancel Edit button at the top of the window.";

// Returns the text before the first blank line. For "The Age should be greater than 0.\n\nAction:
// ..." it gives "The Age should be greater than 0."; a message with no blank line comes back
// whole.
QString firstParagraph(const QString &message)
{
    return message.section("\n\n", 0, 0);
}

// The field whose editor the checks give the focus, by its name in the record layout
// ("FullName", "EventDate"); empty when the record passes.
QString checkedFault(const TRecordSnapshot &shown, IAsker &asker, const TRegionalSettings &regional, const QDate &today)
{
    // CheckRecord shows every refusal and question through the asker, and an empty optional means
    // the record passed.
    const std::optional<Layout3::Field> fault = CheckRecord(shown, asker, regional, today);
    return fault ? NoticeRecord::layout3().Fields[*fault].Name : QString();
}

} // namespace

// Each slot builds its records from goodRecord through with and a fresh TScriptedAsker, so no
// state carries over between rows or slots.
class TestRecordCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goodRecordPasses()
    {
        // No answers are scripted, so any question at all would show up in Shown.
        TScriptedAsker asker;
        QCOMPARE(checkedFault(goodRecord(), asker, TRegionalSettings(), Today), QString());
        QVERIFY(asker.Shown.isEmpty());
    }

    // Each row trips one check and no other. A refusal shows an error and gives the
    // focus; a question answered No does the same, answered Yes lets the record through.
    void everyCheck_data()
    {
        // The kind is stored as an int so that it can be compared with the asker's Kind cast to
        // int.
        QTest::addColumn<TRecordSnapshot>("record");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("message");
        const int refusal = TScriptedAsker::Refusal;
        const int question = TScriptedAsker::Question;

        // The number at the start of a row name is the check's place in the sequence;
        // firstFailureWins relies on that order, with check 7 beating checks 13, 28 and 30.
        QTest::newRow("1 name blank") << with([](auto &r) { r.FullName = ""; }) << refusal << "FullName"
            << "The Name may not be blank.\n\nAction: enter a valid Name, " + CancelEdit;
        QTest::newRow("2 name without comma") << with([](auto &r) { r.FullName = "SMITH John"; }) << refusal
            << "FullName"
            << "The Name must have a comma between the Surname and Christian names.\n\n"
               "Action: insert a comma in the correct place between the names.";
        // A comma with only blanks before it counts as a comma in place but leaves no surname, so
        // this row fails the surname check and not the comma check.
        QTest::newRow("name without surname") << with([](auto &r) { r.FullName = " ,SMITH"; }) << refusal
            << "FullName"
            << "The Name must have a Surname before the comma.\n\nAction: type the Surname before the comma.";
        QTest::newRow("3 name semicolon") << with([](auto &r) { r.FullName = "SMITH, Jo;hn"; }) << refusal
            << "FullName"
            << "The Name contains one or more semicolons.\n\nAction: correct the typing error, " + CancelEdit;
        QTest::newRow("4 at semicolon") << with([](auto &r) { r.AtLocn = "Perth; WA"; }) << refusal << "AtLocn"
            << "The At Location contains one or more semicolons.\n\n"
               "Action: delete or replace the semicolons with another character, " + CancelEdit;
        QTest::newRow("5 late of semicolon") << with([](auto &r) { r.LateOfLocn = "Perth; WA"; }) << refusal
            << "LateOfLocn"
            << "The Late Of Location contains one or more semicolons.\n\n"
               "Action: delete or replace the semicolons with another character, " + CancelEdit;
        QTest::newRow("6 formerly semicolon") << with([](auto &r) { r.FormerlyOfLocn = "Perth; WA"; }) << refusal
            << "FormerlyOfLocn"
            << "The Formerly Of Location contains one or more semicolons.\n\n"
               "Action: delete or replace the semicolons with another character, " + CancelEdit;
        QTest::newRow("birth place semicolon") << with([](auto &r) { r.BirthLocn = "Perth; WA"; }) << refusal
            << "BirthLocn"
            << "The Birth Place contains one or more semicolons.\n\n"
               "Action: delete or replace the semicolons with another character, " + CancelEdit;
        // Both arrays are indexed by the same i, so each loop below builds matching rows for all
        // three previous names.
        const char *prevFields[] = {"PrevName1", "PrevName2", "PrevName3"};
        const std::function<void(TRecordSnapshot &, const QString &)> setPrev[] = {
            [](TRecordSnapshot &r, const QString &t) { r.PrevName1 = t; },
            [](TRecordSnapshot &r, const QString &t) { r.PrevName2 = t; },
            [](TRecordSnapshot &r, const QString &t) { r.PrevName3 = t; },
        };
        // The sequence numbers interleave per name: 7 + 2*i gives 7, 9 and 11 for the comma rows,
        // and 8 + 2*i gives 8, 10 and 12 for the semicolon rows.
        for (int i = 0; i < 3; ++i) {
            const QString n = QString::number(i + 1);
            // The lambdas below capture set by reference; that holds because with calls them at
            // once, while set is still in scope.
            const auto set = setPrev[i];
            QTest::addRow("%d previous name %d without comma", 7 + 2 * i, i + 1)
                << with([&](auto &r) { set(r, "JONES"); }) << refusal << prevFields[i]
                << "The Previous Name " + n + " must have a comma between the Surname and Christian names.\n\n"
                   "Action: insert a comma in the correct place between the names.";
            QTest::addRow("previous name %d without surname", i + 1)
                << with([&](auto &r) { set(r, "  , Mary"); }) << refusal << prevFields[i]
                << "The Previous Name " + n + " must have a Surname before the comma.\n\n"
                   "Action: type the Surname before the comma.";
            QTest::addRow("%d previous name %d semicolon", 8 + 2 * i, i + 1)
                << with([&](auto &r) { set(r, "JONES, Mary;Ann"); }) << refusal << prevFields[i]
                << "The Previous Name " + n + " contains one or more semicolons.\n\n"
                   "Action: delete or replace the semicolons with another character, " + CancelEdit;
        }
        // The three I's in "III" make a triple letter sequence, so a regnal numeral in a Name is
        // refused as well.
        QTest::newRow("13 name triple") << with([](auto &r) { r.FullName = "SMITH, John III"; }) << refusal
            << "FullName"
            << "The Name has a triple letter sequence.\n\nAction: correct the typing error, " + CancelEdit;
        QTest::newRow("14 at triple") << with([](auto &r) { r.AtLocn = "Baaad"; }) << refusal << "AtLocn"
            << "The At Location has a triple letter sequence.\n\nAction: correct the typing error, " + CancelEdit;
        QTest::newRow("15 late of triple") << with([](auto &r) { r.LateOfLocn = "Baaad"; }) << refusal
            << "LateOfLocn"
            << "The Late Of Location has a triple letter sequence.\n\nAction: correct the typing error, " + CancelEdit;
        QTest::newRow("16 formerly triple") << with([](auto &r) { r.FormerlyOfLocn = "Baaad"; }) << refusal
            << "FormerlyOfLocn"
            << "The Formerly Of Location has a triple letter sequence.\n\nAction: correct the typing error, "
                   + CancelEdit;
        QTest::newRow("17 birth place triple") << with([](auto &r) { r.BirthLocn = "Baaad"; }) << refusal
            << "BirthLocn"
            << "The Birth Place has a triple letter sequence.\n\nAction: correct the typing error, " + CancelEdit;
        for (int i = 0; i < 3; ++i) {
            const QString n = QString::number(i + 1);
            const auto set = setPrev[i];
            // 18 + i numbers these rows 18, 19 and 20.
            QTest::addRow("%d previous name %d triple", 18 + i, i + 1)
                << with([&](auto &r) { set(r, "JONES, Maaary"); }) << refusal << prevFields[i]
                << "The Previous Name " + n + " has a triple letter sequence.\n\n"
                   "Action: correct the typing error, " + CancelEdit;
        }
        // "(Sister)" with no given names inside the brackets is the form this check refuses.
        QTest::newRow("21 name sister") << with([](auto &r) { r.FullName = "SMITH, Mary (Sister)"; }) << refusal
            << "FullName"
            << "The Name has an incorrect format for Sister.\n\nAction: correct the entry to include the given "
               "names within the brackets, such as \"(Sister Mary Paul)\".";
        for (int i = 0; i < 3; ++i) {
            const QString n = QString::number(i + 1);
            const auto set = setPrev[i];
            // "(Sr.)" is refused by the same check, numbered 22 + i for 22 to 24.
            QTest::addRow("%d previous name %d sister", 22 + i, i + 1)
                << with([&](auto &r) { set(r, "JONES, Mary (Sr.)"); }) << refusal << prevFields[i]
                << "The Previous Name " + n + " has an incorrect format for Sister.\n\nAction: correct the entry "
                   "to include the given names within the brackets, such as \"(Sister Mary Paul)\".";
        }
        // "31/4/1950" has the right shape but names a day April does not have, so the form check
        // also refuses dates that do not exist.
        QTest::newRow("25 birth date") << with([](auto &r) { r.BirthDate = "31/4/1950"; }) << refusal
            << "BirthDate"
            << "The Birth Date must be in the form \"dd/mm/yyyy\" or \"mm/yyyy\" or \"yyyy\".\n\n"
               "Action: correct the date format, or blank out the field if the Birth Date is not known.";
        // Both infant and stillborn rows carry the number 26, since one check covers each age type
        // whose Age must be blank.
        QTest::newRow("26 age for infant") << with([](auto &r) { r.Age = "5"; setAgeType(r, AgeInfant); })
            << refusal << "Age"
            << "Age should be blank for Age Type of \"Infant\".\n\nAction: change Age to blank, or change the Age Type.";
        QTest::newRow("26 age for stillborn") << with([](auto &r) { r.Age = "5"; setAgeType(r, AgeStillborn); })
            << refusal << "Age"
            << "Age should be blank for Age Type of \"Stillborn\".\n\n"
               "Action: change Age to blank, or change the Age Type.";
        // A lone circa mark with no digits after it is refused as not numeric.
        QTest::newRow("27 age not numeric") << with([](auto &r) { r.Age = "C"; }) << refusal << "Age"
            << "Age should be numeric, with an optional 'C' (circa) at the beginning.\n\n"
               "Action: change Age to the correct format.";
        QTest::newRow("28 age over 120") << with([](auto &r) { r.Age = "121"; }) << refusal << "Age"
            << "The Age should be less than or equal to 120.\n\nAction: correct the Age value.";
        QTest::newRow("29 age 0") << with([](auto &r) { r.Age = "0"; }) << refusal << "Age"
            << "The Age should be greater than 0.\n\nAction: enter a valid Age value.";
        // The event date editor yields no QDate, so the typed text travels in UnreadableEventDate
        // and is quoted back in the message.
        QTest::newRow("event date that is no date") << with([](auto &r) {
            r.EventDate = QDate();
            r.UnreadableEventDate = "31/02/2021";
        }) << refusal << "EventDate"
            << "The Event Date \"31/02/2021\" is not a date.\n\nAction: type the Event Date as day/month/year.";
        // 3661 days before the issue is one day past the furthest a Death event may lie; edges
        // shows that 3660 days is only asked about.
        QTest::newRow("30 death too early") << with([](auto &r) { r.EventDate = Issue.addDays(-3661); })
            << refusal << "EventDate"
            << "The Event Date may not be earlier than 10 years before the Issue Date for an Event Type of "
               "\"Death\".\n\nAction: change the Event Date or Type.";
        QTest::newRow("31 death after the issue") << with([](auto &r) { r.EventDate = Issue.addDays(1); })
            << refusal << "EventDate"
            << "The Event Date may not be later than the same day as the Issue Date for an Event Type of "
               "\"Death\".\n\nAction: change the Event Date or Type.";
        // The event is 2021-02-24, five days before the issue, and the birth is 2021-03-01, so the
        // birth comes after the death.
        QTest::newRow("birth after the death") << with([](auto &r) { r.BirthDate = "1/3/2021"; }) << refusal
            << "BirthDate"
            << "The Birth Date is later than the Event Date.\n\nAction: correct the Birth Date or the Event Date.";
        // The lower-case check is a question, not a refusal: "McDONALD" may be right as written.
        QTest::newRow("32 name lower case") << with([](auto &r) { r.FullName = "McDONALD, John"; }) << question
            << "FullName"
            << "The Surname in Name contains lower case letters. Is this correct?\n\nAction: Click on the \"Yes\" "
               "button to go ahead and use this Name, or click on the \"No\" button and go back and correct it.";
        for (int i = 0; i < 3; ++i) {
            const QString n = QString::number(i + 1);
            const auto set = setPrev[i];
            // 33 + i numbers these rows 33, 34 and 35.
            QTest::addRow("%d previous name %d lower case", 33 + i, i + 1)
                << with([&](auto &r) { set(r, "McDONALD, Mary"); }) << question << prevFields[i]
                << "The Surname in Previous Name " + n + " contains lower case letters. Is this correct?\n\n"
                   "Action: Click on the \"Yes\" button to go ahead and use this Name, or click on the \"No\" "
                   "button and go back and correct it.";
        }
        QTest::newRow("36 death unusually early") << with([](auto &r) { r.EventDate = Issue.addDays(-33); })
            << question << "EventDate"
            << "The Event Date is earlier than 1 month before the Issue Date, which is not usually valid for an "
               "Event Type of \"Death\". Are you sure you want to use this date?\n\nAction: Click on the \"Yes\" "
               "button to go ahead and use this date, or click on the \"No\" button and go back and change the "
               "Event Date or Type.";
        // An event on the issue date is allowed for Death but asked about, because it is later
        // than one day before the issue.
        QTest::newRow("37 death on the issue date") << with([](auto &r) { r.EventDate = Issue; }) << question
            << "EventDate"
            << "The Event Date is later than 1 day before the Issue Date, which is not usually valid for an "
               "Event Type of \"Death\". Are you sure you want to use this date?\n\nAction: Click on the \"Yes\" "
               "button to go ahead and use this date, or click on the \"No\" button and go back and change the "
               "Event Date or Type.";
        // A birth in 1950 and a death in 2021 give about 71 years against an Age of 20, so the age
        // question is asked; the focus goes to the Event Date editor, not the Age editor.
        QTest::newRow("38 age against dates") << with([](auto &r) { r.BirthDate = "1950"; r.Age = "20"; })
            << question << "EventDate"
            << "The Age is not consistent with the Birth and Death dates. Are you sure this is what the notice "
               "says?\n\nAction: Click on the \"Yes\" button to go ahead and use these values, or click on the "
               "\"No\" button and go back and correct the Dates or Age.";
        // The range is checked only on an obituary notice whose range editor is visible, so both
        // are set here.
        QTest::newRow("39 year range") << with([](auto &r) {
            r.NoticeType = NoticeObituary;
            r.ObitRangeVisible = true;
            r.ObitRange = "1900/1980";
        }) << refusal << "ObitRange"
            << "Obituary Year Range should be two years separated by a hyphen (YYYY-YYYY).\n\n"
               "Action: change Obituary Year Range to the correct format, or blank.";
    }
    void everyCheck()
    {
        QFETCH(TRecordSnapshot, record);
        QFETCH(int, kind);
        QFETCH(QString, focus);
        QFETCH(QString, message);
        // Every message is written with bare \n, so no expected text may hold a carriage return.
        QVERIFY(!message.contains('\r'));

        TScriptedAsker asker;
        // Any question is answered No, so a question row must stop at its own check and report the
        // focus, just as a refusal does.
        asker.answer(false);
        QCOMPARE(checkedFault(record, asker, TRegionalSettings(), Today), focus);
        QCOMPARE(asker.Shown.size(), 1);
        QCOMPARE(int(asker.Shown.at(0).Kind), kind);
        QCOMPARE(asker.Shown.at(0).Message, message);

        // Answering Yes must show the same single message and then pass, which proves the question
        // was the only check the row trips.
        if (kind == TScriptedAsker::Question) {
            TScriptedAsker yes;
            yes.answer(true);
            QCOMPARE(checkedFault(record, yes, TRegionalSettings(), Today), QString());
            QCOMPARE(yes.messages(), QStringList{message});
        }
    }

    // Every text field is read for what the index file cannot hold, before any other
    // check of the record: a control character from an older file, a character the
    // code page lacks.
    void fieldCharacters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("message");
        // One entry per text field the characters are read in; Good keeps the rest of the field
        // valid, so only the added character can fail.
        struct TField
        {
            const char *Name;
            const char *Label;
            const char *Good; // a text that passes every other check of the field
        };
        const TField fields[] = {
            {"FullName", "Name", "SMITH, John"},
            {"AtLocn", "At Location", "Perth"},
            {"LateOfLocn", "Late Of Location", "Perth"},
            {"FormerlyOfLocn", "Formerly Of Location", "Perth"},
            {"BirthDate", "Birth Date", "1950"},
            {"BirthLocn", "Birth Place", "Perth"},
            {"Age", "Age", "70"},
            {"ObitRange", "Obituary Year Range", "1950-2020"},
            {"PrevName1", "Previous Name 1", "JONES, Mary"},
            {"PrevName2", "Previous Name 2", "JONES, Mary"},
            {"PrevName3", "Previous Name 3", "JONES, Mary"},
        };
        // %1 takes the field's label, %2 a description of the first character the index file
        // cannot hold.
        const QString control = "The %1 holds a control character (such as a line break or a tab), which the "
                                "index file cannot hold.\n\nAction: clear the %1 and type it again.";
        const QString unwritable = "The %1 holds %2, which the index file cannot hold.\n\n"
                                   "Action: replace it with a letter of the Latin alphabet, or delete it.";
        for (const TField &f : fields) {
            const QString good = f.Good;
            // Each field gets a tab appended, a CR-LF pair put in front, and a Cyrillic letter
            // appended, all refused with the same focus.
            QTest::addRow("%s tab", f.Name) << f.Name << good + "\t" << f.Name << control.arg(f.Label);
            QTest::addRow("%s line break", f.Name) << f.Name << "\r\n" + good << f.Name << control.arg(f.Label);
            QTest::addRow("%s Cyrillic", f.Name) << f.Name << good + "Ж" << f.Name
                                                << unwritable.arg(f.Label, "the character \"Ж\"");
        }
        // \x01 is a control character of another kind, refused even in mid-text.
        QTest::newRow("other control") << "LateOfLocn" << "Per\x01th" << "LateOfLocn"
                                       << control.arg("Late Of Location");
        // DEL (0x7F) counts as a control character as well.
        QTest::newRow("DEL") << "LateOfLocn" << "Perth\x7F" << "LateOfLocn" << control.arg("Late Of Location");
        QTest::newRow("Hebrew") << "AtLocn" << "Tel Aviv אביב" << "AtLocn"
                                << unwritable.arg("At Location", "the character \"א\"");
        QTest::newRow("emoji") << "FullName" << "SMITH, John 😀" << "FullName"
                               << unwritable.arg("Name", "the character \"😀\"");
        // Both "Ł" and "Ж" are unwritable here, and only the first of them in the text is named in
        // the message.
        QTest::newRow("the first unwritable one is named") << "FullName" << "SMITH, Łukasz Ж" << "FullName"
                                                           << unwritable.arg("Name", "the character \"Ł\"");
        // A character that prints as nothing is named by its code point, since quoting it would
        // show nothing.
        QTest::newRow("zero-width space") << "AtLocn" << "Perth\u200B" << "AtLocn"
                                          << unwritable.arg("At Location", "the invisible character U+200B");
        // Digits of a non-Latin script are refused in the Age before the Age is read as a number.
        QTest::newRow("digits of another script") << "Age" << "٧٠" << "Age"
                                                  << unwritable.arg("Age", "the character \"٧\"");
    }
    void fieldCharacters()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        QFETCH(QString, message);
        // The range is made visible on an obituary, so that ObitRange is read like the other
        // fields.
        TRecordSnapshot record = with([&](TRecordSnapshot &r) {
            r.NoticeType = NoticeObituary;
            r.ObitRangeVisible = true;
            QString *fields[] = {&r.FullName, &r.AtLocn, &r.LateOfLocn, &r.FormerlyOfLocn, &r.BirthDate,
                                 &r.BirthLocn, &r.Age, &r.ObitRange, &r.PrevName1, &r.PrevName2, &r.PrevName3};
            const char *names[] = {"FullName", "AtLocn", "LateOfLocn", "FormerlyOfLocn", "BirthDate", "BirthLocn",
                                   "Age", "ObitRange", "PrevName1", "PrevName2", "PrevName3"};
            // Only the field that matches the row's name gets the text; the others keep their
            // passing values.
            for (int i = 0; i < 11; ++i) {
                if (field == QLatin1String(names[i]))
                    *fields[i] = text;
            }
        });
        TScriptedAsker asker;
        // Every row in this table must end in exactly one refusal.
        QCOMPARE(checkedFault(record, asker, TRegionalSettings(), Today), focus);
        QCOMPARE(asker.messages(), QStringList{message});
        QCOMPARE(int(asker.Shown.at(0).Kind), int(TScriptedAsker::Refusal));
    }

    // The characters are read before the first check of the sequence, and a hidden
    // year range, which the index file does not write, is not read.
    void fieldCharactersComeFirst()
    {
        TScriptedAsker asker;
        // A blank Name would fail check 1, but the tab in the Late Of Location is reported first,
        // so the character reading runs ahead of the whole sequence.
        const TRecordSnapshot blankNameTabbedPlace = with([](auto &r) {
            r.FullName = "";
            r.LateOfLocn = "Perth\tWA";
        });
        QCOMPARE(checkedFault(blankNameTabbedPlace, asker, TRegionalSettings(), Today), QString("LateOfLocn"));

        TScriptedAsker hidden;
        // goodRecord leaves the range hidden, so a tab and a Cyrillic letter in it are never
        // reported.
        const TRecordSnapshot hiddenRange = with([](auto &r) { r.ObitRange = "1950\t2020Ж"; });
        QCOMPARE(checkedFault(hiddenRange, hidden, TRegionalSettings(), Today), QString());
        QVERIFY(hidden.Shown.isEmpty());
    }

    // Where the checks meet the edges of what they allow. `shown` is the first
    // paragraph of the first message, empty when the record passes without one;
    // questions are answered No.
    void edges_data()
    {
        QTest::addColumn<TRecordSnapshot>("record");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("focus");

        const QString blankName = "The Name may not be blank.";
        const QString noComma = "The Name must have a comma between the Surname and Christian names.";
        QTest::newRow("name empty") << with([](auto &r) { r.FullName = ""; }) << blankName << "FullName";
        // Text equal to the editor's prompt is treated as blank.
        QTest::newRow("name is its prompt") << with([](auto &r) { r.FullName = "SURNAME, First Names"; }) << blankName
                                            << "FullName";
        // Blanks alone are not treated as blank; the Name goes on to fail the comma check.
        QTest::newRow("name of blanks is no blank name") << with([](auto &r) { r.FullName = "   "; }) << noComma
                                                         << "FullName";
        // Empty previous names and empty places are optional and pass.
        QTest::newRow("empty previous names") << with([](auto &r) { r.PrevName1 = r.PrevName2 = r.PrevName3 = ""; })
                                              << "" << "";
        QTest::newRow("previous name 2 without comma") << with([](auto &r) { r.PrevName2 = "JONES"; })
            << "The Previous Name 2 must have a comma between the Surname and Christian names." << "PrevName2";
        QTest::newRow("empty places") << with([](auto &r) { r.AtLocn = r.LateOfLocn = r.FormerlyOfLocn = ""; })
                                      << "" << "";

        const QString above120 = "The Age should be less than or equal to 120.";
        const QString below1 = "The Age should be greater than 0.";
        const QString notNumeric = "Age should be numeric, with an optional 'C' (circa) at the beginning.";
        // The circa mark is accepted in either case, and 120 and 1 are both inside the allowed
        // range.
        QTest::newRow("age C45") << with([](auto &r) { r.Age = "C45"; }) << "" << "";
        QTest::newRow("age c45") << with([](auto &r) { r.Age = "c45"; }) << "" << "";
        QTest::newRow("age 120") << with([](auto &r) { r.Age = "120"; }) << "" << "";
        QTest::newRow("age 1") << with([](auto &r) { r.Age = "1"; }) << "" << "";
        QTest::newRow("age C") << with([](auto &r) { r.Age = "C"; }) << notNumeric << "Age";
        // A blank between the circa mark and the digits makes the Age non-numeric.
        QTest::newRow("age c 7") << with([](auto &r) { r.Age = "c 7"; }) << notNumeric << "Age";
        // With default regional settings the comma is no decimal separator, so "4,5" is not
        // numeric; regionalDecimalSeparator shows the other side of this.
        QTest::newRow("age 4,5 with point") << with([](auto &r) { r.Age = "4,5"; }) << notNumeric << "Age";
        QTest::newRow("age 0") << with([](auto &r) { r.Age = "0"; }) << below1 << "Age";
        QTest::newRow("age -5") << with([](auto &r) { r.Age = "-5"; }) << below1 << "Age";
        // A decimal Age passes the numeric form and is then refused with the greater-than-0
        // message, the same text as 0 and -5.
        QTest::newRow("age 4.5") << with([](auto &r) { r.Age = "4.5"; }) << below1 << "Age";
        QTest::newRow("age 121") << with([](auto &r) { r.Age = "121"; }) << above120 << "Age";
        // The limit of 120 holds whatever the age type: 200 days is refused.
        QTest::newRow("age 200 days") << with([](auto &r) { r.Age = "200"; setAgeType(r, AgeDays); }) << above120
                                      << "Age";
        // A circa Age is still an Age, so an infant's must be blank too.
        QTest::newRow("circa age for infant") << with([](auto &r) { r.Age = "C1"; setAgeType(r, AgeInfant); })
                                              << "Age should be blank for Age Type of \"Infant\"." << "Age";
        // With no age type chosen (-1), any numeric Age within the limits passes.
        QTest::newRow("no age type chosen") << with([](auto &r) { r.Age = "5"; r.AgeType = -1; r.AgeTypeText = ""; })
                                            << "" << "";

        const QString notLaterThanSameDay = "The Event Date may not be later than the same day as the Issue Date "
                                            "for an Event Type of \"%1\".";
        const QString notEarlierThan = "The Event Date may not be earlier than %1 the Issue Date for an Event "
                                       "Type of \"%2\".";
        const QString unusuallyEarly = "The Event Date is earlier than %1 the Issue Date, which is not usually "
                                       "valid for an Event Type of \"%2\". Are you sure you want to use this date?";
        const QString unusuallyLate = "The Event Date is later than %1 the Issue Date, which is not usually valid "
                                      "for an Event Type of \"%2\". Are you sure you want to use this date?";
        // Builds a record whose event lies the given number of days from the issue, for the given
        // date type and notice type.
        const auto eventAt = [](int dateType, int days, int notice = NoticeDeath) {
            return with([=](auto &r) {
                setDateType(r, dateType);
                r.EventDate = Issue.addDays(days);
                r.NoticeType = notice;
            });
        };
        // For Death the allowed band runs from 1 to 32 days before the issue; 0 days and 33 to
        // 3660 days before are asked about, and 3661 days before is refused.
        QTest::newRow("death on issue date") << eventAt(DateDeath, 0) << unusuallyLate.arg("1 day before", "Death")
                                             << "EventDate";
        QTest::newRow("death 1 day before") << eventAt(DateDeath, -1) << "" << "";
        QTest::newRow("death 32 days before") << eventAt(DateDeath, -32) << "" << "";
        QTest::newRow("death 33 days before") << eventAt(DateDeath, -33)
                                              << unusuallyEarly.arg("1 month before", "Death") << "EventDate";
        QTest::newRow("death 3660 days before") << eventAt(DateDeath, -3660)
                                                << unusuallyEarly.arg("1 month before", "Death") << "EventDate";
        QTest::newRow("death 3661 days before") << eventAt(DateDeath, -3661)
                                                << notEarlierThan.arg("10 years before", "Death") << "EventDate";
        // On a legal notice (probate) a Death event far in the past is only asked about, but a
        // Death after the issue date is still refused.
        QTest::newRow("death 3661 days before, probate") << eventAt(DateDeath, -3661, NoticeLegal)
            << unusuallyEarly.arg("1 month before", "Death") << "EventDate";
        QTest::newRow("death 1 day after, probate") << eventAt(DateDeath, 1, NoticeLegal)
                                                    << notLaterThanSameDay.arg("Death") << "EventDate";
        // Funeral events may lie up to 366 days either side of the issue; 367 days after is
        // refused, and 367 days before is refused for Cremation too.
        QTest::newRow("funeral 366 after") << eventAt(DateFuneral, 366) << "" << "";
        QTest::newRow("funeral 367 after") << eventAt(DateFuneral, 367)
            << "The Event Date may not be later than 1 year after the Issue Date for an Event Type of \"Funeral\"."
            << "EventDate";
        QTest::newRow("funeral 366 before") << eventAt(DateFuneral, -366) << "" << "";
        QTest::newRow("cremation 367 before") << eventAt(DateCremation, -367)
                                              << notEarlierThan.arg("1 year before", "Cremation") << "EventDate";
        QTest::newRow("service 367 after") << eventAt(DateMemorialService, 367)
            << "The Event Date may not be later than 1 year after the Issue Date for an Event Type of "
               "\"Memorial Service\"."
            << "EventDate";
        // A Publication event must fall on the issue date itself; one day either side is refused.
        QTest::newRow("publication on issue date") << eventAt(DatePublication, 0) << "" << "";
        QTest::newRow("publication day before") << eventAt(DatePublication, -1)
                                                << notEarlierThan.arg("the same day as", "Publication") << "EventDate";
        QTest::newRow("publication day after") << eventAt(DatePublication, 1) << notLaterThanSameDay.arg("Publication")
                                               << "EventDate";
        // A Birth event may lie up to 43830 days before the issue, 43831 days before is refused,
        // and one on the issue date is asked about.
        QTest::newRow("birth 120 years before") << eventAt(DateBirth, -43830) << "" << "";
        QTest::newRow("birth 43831 days before") << eventAt(DateBirth, -43831)
                                                 << notEarlierThan.arg("120 years before", "Birth") << "EventDate";
        QTest::newRow("birth on issue date") << eventAt(DateBirth, 0) << unusuallyLate.arg("1 day before", "Birth")
                                             << "EventDate";
        // A missing event date fails the earliest limit of the date type: refused for a Death
        // notice, and asked about on a probate notice.
        QTest::newRow("no event date") << with([](auto &r) { r.EventDate = QDate(); })
                                       << notEarlierThan.arg("10 years before", "Death") << "EventDate";
        QTest::newRow("no event date, probate") << with([](auto &r) {
            r.EventDate = QDate();
            r.NoticeType = NoticeLegal;
        }) << unusuallyEarly.arg("1 month before", "Death") << "EventDate";
        // With no date type the event windows are skipped; the next row shows that the age
        // comparison is skipped as well.
        QTest::newRow("no date type, no event date") << with([](auto &r) {
            r.DateType = -1;
            r.DateTypeText = "";
            r.EventDate = QDate();
        }) << "" << "";
        QTest::newRow("no date type, far event date") << with([](auto &r) {
            r.DateType = -1;
            r.DateTypeText = "";
            r.EventDate = Issue.addDays(9999);
            r.BirthDate = "1950";
            r.Age = "20";
        }) << "" << "";

        const QString inconsistent = "The Age is not consistent with the Birth and Death dates. Are you sure this "
                                     "is what the notice says?";
        // The age against the dates is compared only for a Death event, so a Funeral with the same
        // mismatch passes.
        QTest::newRow("age against dates, death only") << with([](auto &r) {
            setDateType(r, DateFuneral);
            r.BirthDate = "1950";
            r.Age = "20";
        }) << "" << "";
        // A circa Age is never compared with the dates, and neither is an Age without a birth
        // date.
        QTest::newRow("circa age never asks") << with([](auto &r) { r.BirthDate = "1950"; r.Age = "C20"; }) << ""
                                              << "";
        QTest::newRow("blank birth date never asks") << with([](auto &r) { r.Age = "20"; }) << "" << "";
        // 1950-01-01 to the event on 2021-02-24 is 71 full years, which matches the Age.
        QTest::newRow("age agrees") << with([](auto &r) { r.BirthDate = "1/1/1950"; r.Age = "71"; }) << "" << "";
        // The event-date question comes first; answered No, it ends the run before the age
        // comparison is reached.
        QTest::newRow("death without an event date") << with([](auto &r) {
            r.EventDate = QDate();
            r.NoticeType = NoticeLegal;
            r.BirthDate = "1950";
            r.Age = "20";
        }) << unusuallyEarly.arg("1 month before", "Death") << "EventDate";
        // An Infant age type with a birth on 2021-01-01 and an event on 2021-02-10 is asked about
        // as inconsistent, with the focus on the Event Date.
        QTest::newRow("infant a month old") << with([](auto &r) {
            setAgeType(r, AgeInfant);
            r.BirthDate = "1/1/2021";
            r.EventDate = QDate(2021, 2, 10);
        }) << inconsistent << "EventDate";

        const QString bornLater = "The Birth Date is later than the Event Date.";
        // Every record here has its event on 2021-02-20 and a Death date type unless another type
        // is given.
        const auto bornOn = [](const QString &birth, int dateType = DateDeath) {
            return with([=](auto &r) {
                setDateType(r, dateType);
                r.EventDate = QDate(2021, 2, 20);
                r.BirthDate = birth;
            });
        };
        // A partial birth date is compared at its own precision: the same day, the same month or
        // the same year as the event passes, and a later day or month is refused.
        QTest::newRow("born on the day of the death") << bornOn("20/2/2021") << "" << "";
        QTest::newRow("born the day after the death") << bornOn("21/2/2021") << bornLater << "BirthDate";
        QTest::newRow("born in the month of the death") << bornOn("2/2021") << "" << "";
        QTest::newRow("born in the month after the death") << bornOn("3/2021") << bornLater << "BirthDate";
        QTest::newRow("born in the year of the death") << bornOn("2021") << "" << "";
        QTest::newRow("born after the funeral") << bornOn("21/2/2021", DateFuneral) << bornLater << "BirthDate";
        // The event is the issue date, 2021-03-01, and the birth a day after it, so the born-later
        // check covers Publication events too.
        QTest::newRow("born after the publication") << with([](auto &r) {
            setDateType(r, DatePublication);
            r.EventDate = Issue;
            r.BirthDate = "2/3/2021";
        }) << bornLater << "BirthDate";
        // A birth in the event's year would be checked here, but the event-date question comes
        // first and is answered No.
        QTest::newRow("birth without an event date, probate") << with([](auto &r) {
            r.EventDate = QDate();
            r.NoticeType = NoticeLegal;
            r.BirthDate = "2021";
        }) << "The Event Date is earlier than 1 month before the Issue Date, which is not usually valid for an "
              "Event Type of \"Death\". Are you sure you want to use this date?"
           << "EventDate";
        // The age compared with the dates counts the distance either way; a stillborn
        // child born a day after the event is refused as born later, not asked about.
        QTest::newRow("stillborn on the day") << with([](auto &r) {
            r.EventDate = QDate(2021, 2, 20);
            r.BirthDate = "20/2/2021";
            r.Age = "";
            setAgeType(r, AgeStillborn);
        }) << "" << "";
        QTest::newRow("stillborn a day later") << with([](auto &r) {
            r.EventDate = QDate(2021, 2, 20);
            r.BirthDate = "21/2/2021";
            setAgeType(r, AgeStillborn);
        }) << bornLater << "BirthDate";

        const QString noSurname = "The Name must have a Surname before the comma.";
        // A surname made only of blanks counts as no surname.
        QTest::newRow("surname of blanks") << with([](auto &r) { r.FullName = "   , John"; }) << noSurname
                                           << "FullName";
        // Blanks between the surname and the comma are allowed.
        QTest::newRow("surname with blank after the comma") << with([](auto &r) { r.FullName = "SMITH ,John"; })
                                                            << "" << "";
        // A comma at the very start does not count as the comma between surname and given names,
        // so the comma check fails, not the surname check.
        QTest::newRow("comma first is no comma in place") << with([](auto &r) { r.FullName = ",SMITH, John"; })
            << noComma << "FullName";
        QTest::newRow("blank previous name has no surname to check") << with([](auto &r) { r.PrevName1 = ""; })
                                                                     << "" << "";

        const QString birthForm = "The Birth Date must be in the form \"dd/mm/yyyy\" or \"mm/yyyy\" or \"yyyy\".";
        // The birth year may be up to the year of the today date passed in (2021), not beyond it.
        QTest::newRow("birth date empty") << with([](auto &r) { r.BirthDate = ""; }) << "" << "";
        QTest::newRow("birth date this year") << with([](auto &r) { r.BirthDate = "2021"; }) << "" << "";
        QTest::newRow("birth date next year") << with([](auto &r) { r.BirthDate = "2022"; }) << birthForm
                                              << "BirthDate";

        const QString badRange = "Obituary Year Range should be two years separated by a hyphen (YYYY-YYYY).";
        // Builds an obituary whose range editor is shown or hidden, holding the given text.
        const auto obituary = [](const QString &range, bool visible) {
            return with([=](auto &r) {
                r.NoticeType = NoticeObituary;
                r.ObitRangeVisible = visible;
                r.ObitRange = range;
            });
        };
        // A hidden range is never checked, while the prompt or an empty range passes when shown.
        QTest::newRow("range hidden") << obituary("rubbish", false) << "" << "";
        QTest::newRow("range prompt") << obituary("YYYY-YYYY", true) << "" << "";
        QTest::newRow("range empty") << obituary("", true) << "" << "";
        QTest::newRow("range good") << obituary("1900-1980", true) << "" << "";
        // The upper year may reach the year of the today date passed in; one year more is refused.
        QTest::newRow("range up to today's year") << obituary("1950-2021", true) << "" << "";
        QTest::newRow("range past today's year") << obituary("1950-2022", true) << badRange << "ObitRange";
    }
    void edges()
    {
        QFETCH(TRecordSnapshot, record);
        QFETCH(QString, shown);
        QFETCH(QString, focus);
        TScriptedAsker asker;
        QCOMPARE(checkedFault(record, asker, TRegionalSettings(), Today), focus);
        // Only the first paragraph is compared, so these rows pin the wording of the problem and
        // not the Action line.
        const QString first = asker.Shown.isEmpty() ? QString() : firstParagraph(asker.Shown.at(0).Message);
        QCOMPARE(first, shown);
    }

    // Each question answered Yes goes on to the next check; the first No stops there.
    void questionsInTurn_data()
    {
        // Answers are used in turn, one per question asked.
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("focus");
        // Four Yes answers clear every question, and the reversed year range is then refused as
        // the fifth message.
        QTest::newRow("all yes reaches the year range") << QList<bool>{true, true, true, true} << 5 << "ObitRange";
        QTest::newRow("no to the first") << QList<bool>{false} << 1 << "FullName";
        QTest::newRow("no to the second") << QList<bool>{true, false} << 2 << "PrevName3";
        QTest::newRow("no to the date") << QList<bool>{true, true, false} << 3 << "EventDate";
        QTest::newRow("no to the age") << QList<bool>{true, true, true, false} << 4 << "EventDate";
    }
    void questionsInTurn()
    {
        QFETCH(QList<bool>, answers);
        QFETCH(int, shown);
        QFETCH(QString, focus);
        // The record trips four questions in order: the lower-case Name, the lower-case Previous
        // Name 3, the event on the issue date, and a 20-year Age against a 1950 birth; its range
        // "1980-1900", with the years in the wrong order, is then refused.
        const TRecordSnapshot record = with([](auto &r) {
            r.FullName = "McDONALD, John";
            r.PrevName3 = "O'Brien, Mary";
            r.EventDate = Issue;
            r.BirthDate = "1950";
            r.Age = "20";
            r.NoticeType = NoticeObituary;
            r.ObitRangeVisible = true;
            r.ObitRange = "1980-1900";
        });
        TScriptedAsker asker;
        // The script holds only as many answers as the row needs, because the first No ends the
        // run.
        asker.Answers = answers;
        QCOMPARE(checkedFault(record, asker, TRegionalSettings(), Today), focus);
        QCOMPARE(asker.Shown.size(), shown);
        const QStringList starts{"The Surname in Name", "The Surname in Previous Name 3", "The Event Date is later",
                                 "The Age is not consistent", "Obituary Year Range"};
        // The first four messages are questions and the fifth, when it is reached, is a refusal.
        for (int i = 0; i < shown; ++i) {
            QVERIFY2(asker.Shown.at(i).Message.startsWith(starts.at(i)), qPrintable(asker.Shown.at(i).Message));
            QCOMPARE(int(asker.Shown.at(i).Kind),
                     int(i < 4 ? TScriptedAsker::Question : TScriptedAsker::Refusal));
        }
    }

    // Yes to every question lets the record through with all it holds.
    void yesToEverythingPasses()
    {
        const TRecordSnapshot record = with([](auto &r) {
            r.FullName = "McDONALD, John";
            // 400 days before the issue is beyond a month for Death but within ten years, so it is
            // asked about; with the lower-case Name and the mismatched age, that makes three
            // questions.
            r.EventDate = Issue.addDays(-400);
            r.BirthDate = "1950";
            r.Age = "20";
        });
        TScriptedAsker asker;
        // Every question gets Yes, however many are asked.
        asker.DefaultAnswer = true;
        QCOMPARE(checkedFault(record, asker, TRegionalSettings(), Today), QString());
        QCOMPARE(asker.Shown.size(), 3);
        // A second post asks the same questions again.
        QCOMPARE(checkedFault(record, asker, TRegionalSettings(), Today), QString());
        // The asker keeps every message across both runs, so three more bring the count to six;
        // CheckRecord keeps no memory of earlier answers.
        QCOMPARE(asker.Shown.size(), 6);
    }

    // The first failing check wins, even when a later one fails too.
    void firstFailureWins()
    {
        const TRecordSnapshot record = with([](auto &r) {
            r.FullName = "SMITH, John III";  // check 13
            r.PrevName1 = "JONES";           // check 7
            r.Age = "500";                   // check 28
            r.EventDate = QDate();           // check 30
        });
        TScriptedAsker asker;
        // Only the Previous Name 1 refusal is shown; the later failing checks are never reached.
        QCOMPARE(checkedFault(record, asker, TRegionalSettings(), Today), QString("PrevName1"));
        QCOMPARE(asker.Shown.size(), 1);
    }

    // The decimal separator and the month-free birth date come from the regional
    // settings handed in.
    void regionalDecimalSeparator()
    {
        TRegionalSettings comma;
        // With a comma as the decimal separator, "4,5" passes the numeric form that fails with
        // default settings, and is then refused with the greater-than-0 message.
        comma.DecimalSeparator = ',';
        TScriptedAsker asker;
        QCOMPARE(checkedFault(with([](auto &r) { r.Age = "4,5"; }), asker, comma, Today), QString("Age"));
        QCOMPARE(firstParagraph(asker.Shown.at(0).Message), QString("The Age should be greater than 0."));
    }

    // Without an issue date there is nothing to measure the event date from.
    void noIssueDateSkipsTheWindows()
    {
        TScriptedAsker asker;
        // Apart from the missing issue date this is the passing record, so it must still pass
        // without a message.
        QCOMPARE(checkedFault(with([](auto &r) { r.IssueDate = QDate(); }), asker, TRegionalSettings(), Today),
                 QString());
        QVERIFY(asker.Shown.isEmpty());
    }
};

// Runs the tests without a GUI application; the moc include below is needed because this Q_OBJECT
// class is declared in the .cpp file.
QTEST_GUILESS_MAIN(TestRecordCheck)
#include "TestRecordCheck.moc"
