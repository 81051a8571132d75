#include "checks/CheckTests.h"

#include "store/record/NoticeCodes.h"
#include "store/record/TextForms.h"

#include <cstdlib>

bool CommaInPlace(const QString &text)
{
    const qsizetype at = text.indexOf(QLatin1Char(','));
    return at > 0 && at < text.size() - 1;
}

bool HasSemicolon(const QString &text)
{
    return text.contains(QLatin1Char(';'));
}

bool HasTripleLetter(const QString &text)
{
    const QString upper = asciiUpper(text);
    for (qsizetype i = 1; i + 1 < upper.size(); ++i) {
        if (upper.at(i) == upper.at(i - 1) && upper.at(i + 1) == upper.at(i - 1))
            return true;
    }
    return false;
}

bool BadSisterFormat(const QString &text)
{
    const QString upper = asciiUpper(text);
    return upper.contains(QLatin1String("(SISTER)")) || upper.contains(QLatin1String("(SR)"))
        || upper.contains(QLatin1String("(SR.)"));
}

bool SurnameIsUpper(const QString &text)
{
    QString rest = text;
    QString surname;
    SplitAtFirst(QStringLiteral(","), rest, surname);
    return surname == asciiUpper(surname);
}

bool HasSurname(const QString &text)
{
    QString rest = text;
    QString surname;
    SplitAtFirst(QStringLiteral(","), rest, surname);
    return !surname.isEmpty();
}

bool IsNumberText(const QString &text, const TRegionalSettings &regional)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        // Only 0 to 9 count as digits: other scripts' digits would pass here but could
        // never be read as a number afterwards.
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit && c != QLatin1Char('+') && c != QLatin1Char('-') && c != regional.DecimalSeparator)
            return false;
    }
    return true;
}

bool ValidYearRange(const QString &text, int currentYear)
{
    if (text.size() != 9 || text.at(4) != QLatin1Char('-'))
        return false;
    const int first = IntegerOr(text.mid(0, 4), 0);
    const int last = IntegerOr(text.mid(5, 4), 0);
    return first >= 1700 && last <= currentYear && first < last && last - first <= 120;
}

QString DaysApartText(qint64 days)
{
    if (days == 0)
        return QStringLiteral("the same day as");
    // Unsigned, so that no distance overflows: ⌊4m / 1461⌋ is taken in two steps.
    const quint64 m = days < 0 ? 0 - quint64(days) : quint64(days);
    QString distance;
    if (m >= 731)
        distance = QString::number(m / 1461 * 4 + m % 1461 * 4 / 1461) + QLatin1String(" years");
    else if (m >= 366)
        distance = QStringLiteral("1 year");
    else if (m >= 60)
        distance = QString::number(m / 30) + QLatin1String(" months");
    else if (m >= 30)
        distance = QStringLiteral("1 month");
    else if (m >= 2)
        distance = QString::number(m) + QLatin1String(" days");
    else
        distance = QStringLiteral("1 day");
    return distance + (days < 0 ? QLatin1String(" before") : QLatin1String(" after"));
}

bool AgeAgrees(qint64 stated, qint64 counted)
{
    return stated == counted || stated == counted + 1;
}

QDate EarliestBirthDay(const QString &birthText)
{
    QString rest = birthText;
    QString yearPart;
    QString monthPart;
    SplitAtLast(QStringLiteral("/"), rest, yearPart);
    SplitAtLast(QStringLiteral("/"), rest, monthPart);
    const QString dayPart = rest;

    const int year = IntegerOr(yearPart, 1);
    if (year <= 1)
        return {}; // no birth year: empty, the prompt, or no number
    // QDate is invalid for a month or day the calendar lacks.
    return QDate(year, IntegerOr(monthPart, 1), IntegerOr(dayPart, 1));
}

bool AgeFitsDates(const QString &birthText, const QString &ageText, int ageType, const QDate &eventDate)
{
    using namespace NoticeCodes;

    const QDate birth = EarliestBirthDay(birthText);
    if (!birth.isValid())
        return true; // no birth date to compare; the birth-date check speaks about a bad one
    if (!eventDate.isValid())
        return true; // no event date to compare

    const int age = IntegerOr(ageText, 0);
    const qint64 d = std::llabs(eventDate.toJulianDay() - birth.toJulianDay());

    // Whole-day arithmetic: d / 365.25 and d / 30.4375 without floating point.
    switch (ageType) {
    case AgeMonths:
        return age == 0 || AgeAgrees(age, 16 * d / 487);
    case AgeWeeks:
        return age == 0 || AgeAgrees(age, d / 7);
    case AgeDays:
        return age == 0 || AgeAgrees(age, d);
    case AgeInfant:
        return age == 0 && d <= 30;
    case AgeStillborn:
        return age == 0 && d == 0;
    default: // Years, or no age unit chosen
        return age == 0 || AgeAgrees(age, 4 * d / 1461);
    }
}
