/*
 * Trims, splits, upper-cases and parses field text by its own rules rather than Qt's whitespace or
 * locale rules. Every code up to 32 counts as blank, only a to z are upper-cased, and integers are
 * read digit by digit. A BirthDate text is read from its right end as year, then month, then day.
 */
#include "store/record/TextForms.h"

#include <QDate>

#include <algorithm>
#include <limits>

namespace {

bool isBlankOrControl(QChar c)
{
    // Space and every control code below it count, so a trim also strips tabs and line breaks.
    return c.unicode() <= 32;
}

bool isCircaMark(QChar c)
{
    return c == QLatin1Char('C') || c == QLatin1Char('c');
}

} // namespace

QString Trim(const QString &text)
{
    return trimLeft(trimRight(text));
}

// A trim that removes nothing hands the text back shared, not copied.
QString trimLeft(const QString &text)
{
    return text.mid(text.size() - trimmedLeft(text).size());
}

QString trimRight(const QString &text)
{
    return text.left(trimmedRight(text).size());
}

QStringView trimmedLeft(QStringView text)
{
    while (!text.isEmpty() && isBlankOrControl(text.front()))
        text = text.sliced(1);
    return text;
}

QStringView trimmedRight(QStringView text)
{
    while (!text.isEmpty() && isBlankOrControl(text.back()))
        text.chop(1);
    return text;
}

QStringView Trimmed(QStringView text)
{
    return trimmedLeft(trimmedRight(text));
}

QByteArrayView trimmedBytes(QByteArrayView bytes)
{
    // The same blank rule on raw bytes, read as unsigned so that bytes above 127 are kept.
    while (!bytes.isEmpty() && uchar(bytes.front()) <= 32)
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && uchar(bytes.back()) <= 32)
        bytes.chop(1);
    return bytes;
}

QString asciiUpper(const QString &text)
{
    QString result = text;
    asciiUpperInPlace(result);
    return result;
}

void asciiUpperInPlace(QString &text)
{
    for (QChar &c : text) {
        // Only ASCII letters change; an accented letter such as é stays as it is.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    }
}

int IntegerOr(const QString &text, int fallback)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // An empty text or a lone sign gives the fallback.
    if (i == text.size())
        return fallback;
    // Accumulated in 64 bits and held at a bound above the int range, so no digit
    // count can overflow.
    constexpr qint64 bound = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return fallback;
        // Example: "99999999999" stops at 2147483648 and is clamped to 2147483647; "-2147483648"
        // negates the bound to exactly the int minimum.
        value = std::min(bound, value * 10 + (c.unicode() - '0'));
    }
    if (negative)
        value = -value;
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

TSplitView splitAtFirstView(QStringView separator, QStringView text)
{
    const QStringView trimmed = Trimmed(text);
    // An empty separator finds nothing, so the whole trimmed text is the head and the rest is
    // empty.
    const qsizetype at = separator.isEmpty() ? -1 : trimmed.indexOf(separator);
    if (at < 0)
        return {trimmed, {}};
    return {trimmedRight(trimmed.left(at)), trimmedLeft(trimmed.sliced(at + separator.size()))};
}

void SplitAtFirst(const QString &separator, QString &text, QString &head)
{
    const TSplitView parts = splitAtFirstView(separator, text);
    head = parts.Head.toString();
    text = parts.Rest.toString();
}

void SplitAtLast(const QString &separator, QString &text, QString &tail)
{
    const QString trimmed = Trim(text);
    const qsizetype at = separator.isEmpty() ? -1 : trimmed.lastIndexOf(separator);
    // With no separator the whole trimmed text becomes the tail and nothing is left in text.
    if (at < 0) {
        tail = trimmed;
        text.clear();
        return;
    }
    tail = trimLeft(trimmed.mid(at + separator.size()));
    text = trimRight(trimmed.left(at));
}

QString TwoDigits(int number)
{
    if (number >= 0 && number < 10)
        return QLatin1Char('0') + QString::number(number);
    return QString::number(number);
}

QString BirthDateText(const QString &birthDate, const TRegionalSettings &regional, int currentYear)
{
    if (birthDate.isEmpty()) // most records: no year, so no text
        return {};
    // Read from the right: the year, then the month, then the day.
    QString rest = birthDate;
    QString part;
    // Example: "3/4/1950" gives the part "1950" and leaves "3/4"; the next split gives month 4 and
    // leaves the day "3", so the result is "03 April 1950" when the settings name April.
    SplitAtLast(QStringLiteral("/"), rest, part);
    const int year = IntegerOr(part, 0);
    // A year that is not a number reads as 0 and is rejected together with years before 1700 or
    // after currentYear.
    if (year < 1700 || year > currentYear)
        return {};
    QString result = QString::number(year);
    if (rest.isEmpty())
        return result;

    SplitAtLast(QStringLiteral("/"), rest, part);
    const int month = IntegerOr(part, 0);
    if (month < 1 || month > 12)
        return {};
    QString monthName = regional.monthName(month);
    if (monthName.isEmpty()) // settings without month names: the English ones
        monthName = TRegionalSettings::englishMonthNames().at(month - 1);
    result = monthName + QLatin1Char(' ') + result;
    if (rest.isEmpty())
        return result;

    // The whole remainder is the day, so a third "/" makes the date invalid.
    const int day = IntegerOr(rest, 0);
    // The month length comes from the given year, so day 29 passes in February only in a leap
    // year.
    if (day < 1 || day > QDate(year, month, 1).daysInMonth())
        return {};
    return TwoDigits(day) + QLatin1Char(' ') + result;
}

QString AgeCircaMark(const QString &age)
{
    // Either case of C marks the age, and the mark always comes back in lower case.
    if (!age.isEmpty() && isCircaMark(age.at(0)))
        return QStringLiteral("c");
    return {};
}

QString AgeNumber(const QString &age)
{
    // Only the first character is dropped, so "c 40" gives " 40" with its space.
    if (!age.isEmpty() && isCircaMark(age.at(0)))
        return age.mid(1);
    return age;
}
