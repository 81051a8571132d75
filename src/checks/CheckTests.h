#pragma once

#include "platform/RegionalSettings.h"

#include <QDate>
#include <QString>

// The small tests on which the record checks rest. Each reads only its arguments,
// gives an answer for any text and changes nothing. The current year and the regional
// settings are handed in, never read from the system here.

// True when the first comma of the text is neither its first nor its last character.
// The text is not trimmed.
bool CommaInPlace(const QString &text);

// True when the text contains ";", the index file's field separator.
bool HasSemicolon(const QString &text);

// True when three consecutive characters are equal, ignoring the case of a to z only.
bool HasTripleLetter(const QString &text);

// True when the text holds "(Sister)", "(Sr)" or "(Sr.)" in any case: a religious
// title without the given names inside its brackets.
bool BadSisterFormat(const QString &text);

// True when the surname part of a name (up to its first comma) holds none of the
// letters a to z. Lower-case letters outside ASCII do not count.
bool SurnameIsUpper(const QString &text);

// True when the surname part of a name (up to its first comma, trimmed) is not empty:
// " , John" has none.
bool HasSurname(const QString &text);

// True when the text is not empty and every character is a digit 0 to 9, "+", "-" or
// the decimal separator of `regional`. Only the characters are tested, not their order.
bool IsNumberText(const QString &text, const TRegionalSettings &regional);

// True when the text is "YYYY-YYYY" with the first year at least 1700, the second no
// later than `currentYear`, the first before the second and at most 120 years apart.
bool ValidYearRange(const QString &text, int currentYear);

// A distance of `days` from a reference date in words, for messages: "the same day
// as", "1 day before", "29 days after", "1 month before", "12 months after",
// "1 year after", "10 years before".
QString DaysApartText(qint64 days);

// True when the stated age equals the counted age or the counted age plus one.
bool AgeAgrees(qint64 stated, qint64 counted);

// The calendar day that a birth date as typed ("dd/mm/yyyy", "mm/yyyy", "yyyy") stands
// for at its earliest: a month and year stand for the first of the month, a year alone
// for 1 January. A null date without a birth year above 1 (an empty text, the prompt,
// a year that is no number), an invalid one for a day the calendar lacks.
QDate EarliestBirthDay(const QString &birthText);

// True when the age as typed does not contradict the birth date as typed and the event
// date, counted in the unit at `ageType` of the age-unit table (a position outside it
// counts as years). Without a birth year, without a stated age (an empty or circa age),
// without an event date, or with a birth text that names no calendar day, there is
// nothing to compare and the answer is true.
bool AgeFitsDates(const QString &birthText, const QString &ageText, int ageType, const QDate &eventDate);
