/*
 * Builds the program's date format, month abbreviations and decimal separator from a Qt locale,
 * then formats and reads dates with them. fromLocale starts from the struct's defaults and
 * replaces only what the locale supplies. formatDate and parseDate both work through the C locale,
 * so month abbreviations always come from ShortMonthNames by way of monthName, never from Qt.
 */
#include "platform/RegionalSettings.h"

#include <QLocale>
#include <QRegularExpression>

TRegionalSettings TRegionalSettings::fromSystem()
{
    return fromLocale(QLocale::system());
}

TRegionalSettings TRegionalSettings::fromLocale(const QLocale &locale)
{
    TRegionalSettings settings;
    // A C locale returns every default unchanged.
    if (locale.language() == QLocale::C)
        return settings;

    settings.ShortDateFormat = widenYear(locale.dateFormat(QLocale::ShortFormat));
    const QString separator = locale.decimalPoint();
    // decimalPoint gives a string: only its first character is kept, and '.' is used when the
    // string is empty.
    settings.DecimalSeparator = separator.isEmpty() ? QLatin1Char('.') : separator.at(0);
    // English locales keep the default Jan to Dec list; any other language takes Qt's twelve short
    // names, January first.
    if (locale.language() != QLocale::English) {
        QStringList names;
        for (int month = 1; month <= 12; ++month)
            names << locale.monthName(month, QLocale::ShortFormat);
        settings.ShortMonthNames = names;
    }
    return settings;
}

QStringList TRegionalSettings::englishMonthNames()
{
    return {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
            QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
            QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
}

QString TRegionalSettings::widenYear(const QString &format)
{
    // "yy" standing alone (not part of "yyyy") becomes "yyyy".
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    QString widened = format;
    // Example: "d/M/yy" becomes "d/M/yyyy", while "yyyy" is left alone because the lookbehind and
    // lookahead reject a match with a "y" beside it.
    widened.replace(twoDigitYear, QStringLiteral("yyyy"));
    return widened;
}

QString TRegionalSettings::formatDate(const QDate &date) const
{
    if (!date.isValid())
        return {};
    // Month names are ours, not the locale's, so format with the C locale and put the
    // abbreviation in by hand where the format asks for "MMM".
    QString format = ShortDateFormat;
    // A "MMMM" format is left to Qt's C-locale names. Example: "dd-MMM-yyyy" in March becomes
    // "dd-'Mar'-yyyy", quoted so the name's letters are not read as format codes.
    if (format.contains(QLatin1String("MMM")) && !format.contains(QLatin1String("MMMM"))) {
        format.replace(QLatin1String("MMM"), QStringLiteral("'%1'").arg(monthName(date.month())));
    }
    return QLocale::c().toString(date, format);
}

QDate TRegionalSettings::parseDate(const QString &text) const
{
    QString format = ShortDateFormat;
    QString input = text.trimmed();
    if (format.contains(QLatin1String("MMM")) && !format.contains(QLatin1String("MMMM"))) {
        for (int month = 1; month <= 12; ++month) {
            const QString name = monthName(month);
            // The first month whose name appears anywhere in the input wins. Example:
            // "05-Mar-2021" under "dd-MMM-yyyy" is read as "05-3-2021" under "dd-M-yyyy".
            if (!name.isEmpty() && input.contains(name, Qt::CaseInsensitive)) {
                input.replace(name, QString::number(month), Qt::CaseInsensitive);
                format.replace(QLatin1String("MMM"), QLatin1String("M"));
                break;
            }
        }
    }
    QDate date = QLocale::c().toDate(input, format);
    if (!date.isValid()) {
        // Typing "5/3/2021" where the format says "dd/MM/yyyy" is still that date.
        QString lenient = format;
        // Single-letter day and month fields accept one or two digits, so this retry also reads
        // dates typed without leading zeros.
        lenient.replace(QLatin1String("dd"), QLatin1String("d")).replace(QLatin1String("MM"), QLatin1String("M"));
        date = QLocale::c().toDate(input, lenient);
    }
    return date.isValid() ? date : QDate();
}

QString TRegionalSettings::monthName(int month) const
{
    // A ShortMonthNames list shorter than twelve gives empty names for the missing months instead
    // of reading past its end.
    if (month < 1 || month > 12 || ShortMonthNames.size() < month)
        return {};
    return ShortMonthNames.at(month - 1);
}
