#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The user's regional settings as far as the program uses them: the short date format
// (for the settings file and the date editors), the abbreviated month names (birth
// dates and the index file's date column) and the decimal separator (age numbers).
// A value, handed to whoever needs it, so that tests fix the formats they run under.
struct TRegionalSettings
{
    QString ShortDateFormat = QStringLiteral("dd/MM/yyyy"); // Qt date format syntax
    QStringList ShortMonthNames = englishMonthNames();      // twelve names, January first
    QChar DecimalSeparator = QLatin1Char('.');

    // The settings of the system's locale. A "C"/POSIX locale gets "dd/MM/yyyy",
    // English month names and "."; English locales always get Jan to Dec, because the
    // index file's date column is exactly three letters wide.
    static TRegionalSettings fromSystem();
    static TRegionalSettings fromLocale(const QLocale &locale);

    static QStringList englishMonthNames();

    // A short date format with a two-digit year is widened to four digits, so that a
    // stored date keeps its century.
    static QString widenYear(const QString &format);

    // The date in the short date format; the empty text for an invalid date.
    QString formatDate(const QDate &date) const;
    // The text read in the short date format; an invalid date when it does not read.
    QDate parseDate(const QString &text) const;
    // The abbreviated name of month 1..12; empty outside that range.
    QString monthName(int month) const;
};
