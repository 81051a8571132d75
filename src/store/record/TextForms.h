#pragma once

#include "platform/RegionalSettings.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The text forms shared by the record checks and the index text file: splitting a text
// at a separator, the birth date as text, and the circa mark and number of an age.
// Plain routines without state. Trimming removes characters whose code is 32 or less
// (blanks and control characters); upper-casing touches only the letters a to z, so an
// accented letter never changes.

QString Trim(const QString &text);
QString trimLeft(const QString &text);
QString trimRight(const QString &text);
// The same trims on a view of a text, or of its ANSI bytes (a blank or control is a byte
// of 32 or less in every ANSI code page), without a copy.
QStringView trimmedLeft(QStringView text);
QStringView trimmedRight(QStringView text);
QStringView Trimmed(QStringView text);
QByteArrayView trimmedBytes(QByteArrayView bytes);

// The letters a to z turned into A to Z; every other character as it is.
QString asciiUpper(const QString &text);
void asciiUpperInPlace(QString &text);

// The value of a text that is an optional sign followed by the digits 0 to 9; the
// fallback for any other text, the empty text included. A value too large for an int
// is clamped to the int's range, so that "99999999999" still reads as a very large
// number and not as the fallback.
int IntegerOr(const QString &text, int fallback);

// Trims `text`, then splits it at the first occurrence of `separator` (exact, case
// matters): `head` gets what precedes it, right-trimmed, and `text` what follows it,
// left-trimmed. Without the separator `head` gets the whole trimmed text and `text`
// becomes empty. A name "SMITH , John" gives the surname "SMITH" and "John".
void SplitAtFirst(const QString &separator, QString &text, QString &head);
// The same split on views of the text, without a copy: Head and Rest as SplitAtFirst
// leaves `head` and `text`.
struct TSplitView
{
    QStringView Head;
    QStringView Rest;
};
TSplitView splitAtFirstView(QStringView separator, QStringView text);

// Trims `text`, then splits it at the last occurrence of `separator`: `tail` gets what
// follows it, left-trimmed, and `text` what precedes it, right-trimmed. Without the
// separator `tail` gets the whole trimmed text and `text` becomes empty.
void SplitAtLast(const QString &separator, QString &text, QString &tail);

// A whole number as text of at least two digits: 5 gives "05", 12 gives "12".
QString TwoDigits(int number);

// The birth date as typed ("dd/mm/yyyy", "mm/yyyy" or "yyyy", blanks allowed around
// the parts) as day, abbreviated month name and year: "5/3/1950" gives "05 Mar 1950",
// "3/1950" gives "Mar 1950", "1950" gives "1950". The empty text when it is no valid
// birth date: a year before 1700 or after `currentYear`, a month outside 1 to 12, a day
// that the month does not have. The month names come from `regional`.
QString BirthDateText(const QString &birthDate, const TRegionalSettings &regional, int currentYear);

// "c" when the age as typed begins with "C" or "c" (circa), else the empty text.
QString AgeCircaMark(const QString &age);
// The age as typed without its circa mark; nothing else is removed.
QString AgeNumber(const QString &age);
