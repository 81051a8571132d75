#include "checks/RecordCheck.h"

#include "checks/CheckTests.h"
#include "checks/EventDateLimits.h"
#include "store/record/FieldCharacters.h"
#include "store/record/NoticeCodes.h"
#include "store/record/TextForms.h"

#include <iterator>

namespace {

const QString CancelEdit = QStringLiteral(
    "or if you don't want this record at all then click on the Cancel Edit button at the top of the window.");

// One text editor as the checks see it.
struct TShownText
{
    QString Label;  // as the messages name it: "Name", "At Location"
    QString Text;   // as shown
    Layout3::Field Field; // whose editor gets the focus when the check refuses it
    const char *Prompt;

    bool blank() const { return Text.isEmpty() || Text == QLatin1String(Prompt); }
};

QString commaMessage(const TShownText &name)
{
    return QStringLiteral("The %1 must have a comma between the Surname and Christian names.\n\n"
                          "Action: insert a comma in the correct place between the names.")
        .arg(name.Label);
}

QString surnameMessage(const TShownText &name)
{
    return QStringLiteral("The %1 must have a Surname before the comma.\n\n"
                          "Action: type the Surname before the comma.")
        .arg(name.Label);
}

QString controlMessage(const TShownText &field)
{
    return QStringLiteral("The %1 holds a control character (such as a line break or a tab), which the index file "
                          "cannot hold.\n\nAction: clear the %1 and type it again.")
        .arg(field.Label);
}

// Names the character so the indexer can find it; one that shows as nothing (a
// zero-width space, a direction mark) is named by its code.
QString characterName(const QString &character)
{
    const char32_t c = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                             : char32_t(character[0].unicode());
    if (QChar::isPrint(c) && !QChar::isSpace(c) && QChar::category(c) != QChar::Other_Format)
        return QStringLiteral("the character \"%1\"").arg(character);
    return QStringLiteral("the invisible character U+%1")
        .arg(QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper());
}

QString unwritableMessage(const TShownText &field, const QString &character)
{
    return QStringLiteral("The %1 holds %2, which the index file cannot hold.\n\n"
                          "Action: replace it with a letter of the Latin alphabet, or delete it.")
        .arg(field.Label, characterName(character));
}

QString semicolonMessage(const TShownText &field, const QString &action)
{
    return QStringLiteral("The %1 contains one or more semicolons.\n\nAction: %2, %3")
        .arg(field.Label, action, CancelEdit);
}

QString placeSemicolonMessage(const TShownText &field)
{
    return semicolonMessage(field, QStringLiteral("delete or replace the semicolons with another character"));
}

QString tripleMessage(const TShownText &field)
{
    return QStringLiteral("The %1 has a triple letter sequence.\n\nAction: correct the typing error, %2")
        .arg(field.Label, CancelEdit);
}

QString sisterMessage(const TShownText &name)
{
    return QStringLiteral("The %1 has an incorrect format for Sister.\n\n"
                          "Action: correct the entry to include the given names within the brackets, "
                          "such as \"(Sister Mary Paul)\".")
        .arg(name.Label);
}

QString surnameQuestion(const TShownText &name)
{
    return QStringLiteral("The Surname in %1 contains lower case letters. Is this correct?\n\n"
                          "Action: Click on the \"Yes\" button to go ahead and use this Name, "
                          "or click on the \"No\" button and go back and correct it.")
        .arg(name.Label);
}

// Shows one message and remembers the field whose editor gets the focus when the record
// is refused.
class TSequence
{
public:
    explicit TSequence(IAsker &asker) : FAsker(asker) {}

    void refuse(Layout3::Field field, const QString &message)
    {
        FAsker.refuse(message);
        Focus = field;
    }
    // True when the answer No refused the record.
    bool refusedByNo(Layout3::Field field, const QString &message)
    {
        if (AskWarning(FAsker, message))
            return false;
        Focus = field;
        return true;
    }

    std::optional<Layout3::Field> Focus;

private:
    IAsker &FAsker;
};

} // namespace

std::optional<Layout3::Field> CheckRecord(const TRecordSnapshot &shown, IAsker &asker,
                                          const TRegionalSettings &regional, const QDate &today)
{
    using namespace NoticeCodes;

    const TShownText name{QStringLiteral("Name"), shown.FullName, Layout3::FullName, NamePrompt};
    const TShownText at{QStringLiteral("At Location"), shown.AtLocn, Layout3::AtLocn, LocationPrompt};
    const TShownText lateOf{QStringLiteral("Late Of Location"), shown.LateOfLocn, Layout3::LateOfLocn, LocationPrompt};
    const TShownText formerly{QStringLiteral("Formerly Of Location"), shown.FormerlyOfLocn, Layout3::FormerlyOfLocn,
                              LocationPrompt};
    const TShownText birthPlace{QStringLiteral("Birth Place"), shown.BirthLocn, Layout3::BirthLocn, LocationPrompt};
    const TShownText prevNames[3] = {
        {QStringLiteral("Previous Name 1"), shown.PrevName1, Layout3::PrevName1, NamePrompt},
        {QStringLiteral("Previous Name 2"), shown.PrevName2, Layout3::PrevName2, NamePrompt},
        {QStringLiteral("Previous Name 3"), shown.PrevName3, Layout3::PrevName3, NamePrompt},
    };
    const TShownText birthDate{QStringLiteral("Birth Date"), shown.BirthDate, Layout3::BirthDate, BirthDatePrompt};
    const TShownText age{QStringLiteral("Age"), shown.Age, Layout3::Age, ""};
    const TShownText obitRange{QStringLiteral("Obituary Year Range"), shown.ObitRange, Layout3::ObitRange,
                               YearRangePrompt};
    const Layout3::Field eventDate = Layout3::EventDate;
    const Layout3::Field ageField = Layout3::Age;

    TSequence sequence(asker);

    // What the files can keep, before any other check reads a field. The editors take
    // no control character, but a record of an older file may hold one; and a
    // character the code page lacks would reach the files as "?". The year range is
    // written only for an obituary, whose range editor is shown.
    QList<const TShownText *> texts = {&name, &at, &lateOf, &formerly, &birthDate, &birthPlace, &age};
    if (shown.ObitRangeVisible)
        texts << &obitRange;
    texts << &prevNames[0] << &prevNames[1] << &prevNames[2];
    for (const TShownText *field : texts) {
        if (hasControlCharacter(field->Text)) {
            sequence.refuse(field->Field, controlMessage(*field));
            return sequence.Focus;
        }
        const QString unwritable = FirstUnwritableCharacter(field->Text);
        if (!unwritable.isEmpty()) {
            sequence.refuse(field->Field, unwritableMessage(*field, unwritable));
            return sequence.Focus;
        }
    }

    // Names, places and birth date.
    if (name.blank()) {
        sequence.refuse(name.Field,
                        QStringLiteral("The Name may not be blank.\n\nAction: enter a valid Name, %1").arg(CancelEdit));
        return sequence.Focus;
    }
    if (!CommaInPlace(name.Text)) {
        sequence.refuse(name.Field, commaMessage(name));
        return sequence.Focus;
    }
    // " , John" has its comma in place but no surname to index the person under.
    if (!HasSurname(name.Text)) {
        sequence.refuse(name.Field, surnameMessage(name));
        return sequence.Focus;
    }
    if (HasSemicolon(name.Text)) {
        sequence.refuse(name.Field, semicolonMessage(name, QStringLiteral("correct the typing error")));
        return sequence.Focus;
    }
    // The birth place is a column of the index line like the other places, and a
    // semicolon there would split it in two.
    for (const TShownText *place : {&at, &lateOf, &formerly, &birthPlace}) {
        if (HasSemicolon(place->Text)) {
            sequence.refuse(place->Field, placeSemicolonMessage(*place));
            return sequence.Focus;
        }
    }
    for (const TShownText &prev : prevNames) {
        if (!prev.blank() && !CommaInPlace(prev.Text)) {
            sequence.refuse(prev.Field, commaMessage(prev));
            return sequence.Focus;
        }
        if (!prev.blank() && !HasSurname(prev.Text)) {
            sequence.refuse(prev.Field, surnameMessage(prev));
            return sequence.Focus;
        }
        if (HasSemicolon(prev.Text)) {
            sequence.refuse(prev.Field, placeSemicolonMessage(prev));
            return sequence.Focus;
        }
    }
    for (const TShownText *field :
         {&name, &at, &lateOf, &formerly, &birthPlace, &prevNames[0], &prevNames[1], &prevNames[2]}) {
        if (HasTripleLetter(field->Text)) {
            sequence.refuse(field->Field, tripleMessage(*field));
            return sequence.Focus;
        }
    }
    for (const TShownText *field : {&name, &prevNames[0], &prevNames[1], &prevNames[2]}) {
        if (BadSisterFormat(field->Text)) {
            sequence.refuse(field->Field, sisterMessage(*field));
            return sequence.Focus;
        }
    }
    const bool birthDateBlank = birthDate.blank();
    if (!birthDateBlank && BirthDateText(shown.BirthDate, regional, today.year()).isEmpty()) {
        sequence.refuse(Layout3::BirthDate,
                        QStringLiteral("The Birth Date must be in the form \"dd/mm/yyyy\" or \"mm/yyyy\" or \"yyyy\".\n\n"
                                       "Action: correct the date format, or blank out the field if the Birth Date "
                                       "is not known."));
        return sequence.Focus;
    }

    // Age.
    if (!shown.Age.isEmpty()) {
        const QString number = AgeNumber(shown.Age);
        const int value = IntegerOr(number, 0);
        if (shown.AgeType > AgeDays) {
            sequence.refuse(ageField, QStringLiteral("Age should be blank for Age Type of \"%1\".\n\n"
                                                    "Action: change Age to blank, or change the Age Type.")
                                         .arg(shown.AgeTypeText));
            return sequence.Focus;
        }
        if (!IsNumberText(number, regional)) {
            sequence.refuse(ageField, QStringLiteral("Age should be numeric, with an optional 'C' (circa) at the "
                                                    "beginning.\n\nAction: change Age to the correct format."));
            return sequence.Focus;
        }
        if (value > 120) {
            sequence.refuse(ageField, QStringLiteral("The Age should be less than or equal to 120.\n\n"
                                                    "Action: correct the Age value."));
            return sequence.Focus;
        }
        if (value < 1) {
            sequence.refuse(ageField,
                            QStringLiteral("The Age should be greater than 0.\n\nAction: enter a valid Age value."));
            return sequence.Focus;
        }
    }

    // A text in the event date editor that forms no date leaves the record without a
    // date; the indexer types it again rather than have some other date stored.
    if (!shown.UnreadableEventDate.isEmpty()) {
        sequence.refuse(eventDate, QStringLiteral("The Event Date \"%1\" is not a date.\n\n"
                                                   "Action: type the Event Date as day/month/year.")
                                        .arg(shown.UnreadableEventDate));
        return sequence.Focus;
    }

    // The event-date windows need a kind of date and an issue date to measure from. A
    // row converted from an older file may carry a kind of date that the table lacks.
    const int k = shown.DateType;
    const bool windows = k >= 0 && k < int(std::size(EventDateLimits)) && shown.IssueDate.isValid();
    // An empty event date counts as earlier than every lower limit.
    const auto before = [&](int limit) {
        return !shown.EventDate.isValid()
            || shown.EventDate.toJulianDay() < shown.IssueDate.toJulianDay() + limit;
    };
    const auto after = [&](int limit) {
        return shown.EventDate.isValid() && shown.EventDate.toJulianDay() > shown.IssueDate.toJulianDay() + limit;
    };

    if (windows) {
        const TDayWindow hard = EventDateLimits[k];
        // A probate notice may speak of a death long past.
        const bool probateDeath = k == DateDeath && shown.NoticeType == NoticeLegal;
        if (!probateDeath && before(hard.Lower)) {
            sequence.refuse(eventDate, QStringLiteral("The Event Date may not be earlier than %1 the Issue Date for "
                                                       "an Event Type of \"%2\".\n\n"
                                                       "Action: change the Event Date or Type.")
                                            .arg(DaysApartText(hard.Lower), shown.DateTypeText));
            return sequence.Focus;
        }
        if (after(hard.Upper)) {
            sequence.refuse(eventDate, QStringLiteral("The Event Date may not be later than %1 the Issue Date for "
                                                       "an Event Type of \"%2\".\n\n"
                                                       "Action: change the Event Date or Type.")
                                            .arg(DaysApartText(hard.Upper), shown.DateTypeText));
            return sequence.Focus;
        }
    }

    // A person is born before anything a notice tells of them. The birth date counts
    // from its earliest day, so a birth in the month or year of the event passes.
    const QDate born = EarliestBirthDay(shown.BirthDate);
    if (born.isValid() && shown.EventDate.isValid() && born > shown.EventDate) {
        sequence.refuse(birthDate.Field,
                        QStringLiteral("The Birth Date is later than the Event Date.\n\n"
                                       "Action: correct the Birth Date or the Event Date."));
        return sequence.Focus;
    }

    // Questions.
    for (const TShownText *field : {&name, &prevNames[0], &prevNames[1], &prevNames[2]}) {
        if (!SurnameIsUpper(field->Text) && sequence.refusedByNo(field->Field, surnameQuestion(*field)))
            return sequence.Focus;
    }
    if (windows) {
        const TDayWindow usual = EventDateUsualLimits[k];
        const QString unusual = QStringLiteral(
            "The Event Date is %1 than %2 the Issue Date, which is not usually valid for an Event Type of \"%3\". "
            "Are you sure you want to use this date?\n\n"
            "Action: Click on the \"Yes\" button to go ahead and use this date, or click on the \"No\" button and "
            "go back and change the Event Date or Type.");
        if (before(usual.Lower)
            && sequence.refusedByNo(eventDate,
                                    unusual.arg(QStringLiteral("earlier"), DaysApartText(usual.Lower), shown.DateTypeText)))
            return sequence.Focus;
        if (after(usual.Upper)
            && sequence.refusedByNo(eventDate,
                                    unusual.arg(QStringLiteral("later"), DaysApartText(usual.Upper), shown.DateTypeText)))
            return sequence.Focus;
    }
    if (k == DateDeath && !AgeFitsDates(shown.BirthDate, shown.Age, shown.AgeType, shown.EventDate)
        && sequence.refusedByNo(eventDate,
                                QStringLiteral("The Age is not consistent with the Birth and Death dates. Are you "
                                               "sure this is what the notice says?\n\n"
                                               "Action: Click on the \"Yes\" button to go ahead and use these "
                                               "values, or click on the \"No\" button and go back and correct the "
                                               "Dates or Age.")))
        return sequence.Focus;

    // Obituary year range.
    const bool rangeBlank = shown.ObitRange.isEmpty() || shown.ObitRange == QLatin1String(YearRangePrompt);
    if (shown.ObitRangeVisible && !rangeBlank && !ValidYearRange(shown.ObitRange, today.year())) {
        sequence.refuse(Layout3::ObitRange,
                        QStringLiteral("Obituary Year Range should be two years separated by a hyphen (YYYY-YYYY).\n\n"
                                       "Action: change Obituary Year Range to the correct format, or blank."));
        return sequence.Focus;
    }
    return std::nullopt;
}
