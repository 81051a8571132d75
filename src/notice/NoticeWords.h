#pragma once

#include <QString>

// The small vocabularies the notice reader needs: month and weekday names, the words that
// make a phrase a street, an institution, a title or an honour, the words that follow a
// name in a classic notice, and the common words a misread word is checked against.
// Every test takes the word as printed; case is ignored unless said otherwise.
namespace NoticeWords {

// 1 to 12 for a month name or its abbreviation ("Sept", "Aug", with or without the full
// stop), 0 otherwise.
int monthNumber(const QString &word);
// 1 (Monday) to 7 (Sunday) for a weekday name, 0 otherwise.
int weekdayNumber(const QString &word);

// "Street", "St.", "Road", "Parade", "-street" ...: a phrase holding one is a street.
bool isStreetWord(const QString &word);
// "Hospital", "Home", "Infirmary", "Asylum" ...: a phrase holding one is an institution.
bool isInstitutionWord(const QString &word);
// "Mr", "Mrs.", "Colonel", "Rev." ...: dropped from a name.
bool isTitle(const QString &word);
// "M.C.", "D.S.O.", "O.B.E." ...: a run of capitals with full stops, dropped from a name.
bool isHonour(const QString &word);
// Words that follow a name in a classic notice: "dearly", "beloved", "relict", "aged",
// "infant", "son", "of", "late" ...
bool isDescriptorWord(const QString &word);
// Words that end a run of given names although they are capitalised: "Peacefully",
// "Suddenly", "Died", "Passed", "Late", "Formerly", weekday names.
bool isNameStopWord(const QString &word);
// An occupation or a state written after a place in a legal notice ("Widow", "retired",
// "farmer", "Spinster"): it ends the place.
bool isOccupationWord(const QString &word);
// Common lower-case English words of notices, against which a word misread by OCR is
// checked before it is repaired.
bool isCommonWord(const QString &lowerWord);
// Common given names, used only where a lone capitalised word could be a place or a name
// (a place named before "stillborn son of").
bool isCommonGivenName(const QString &word);

} // namespace NoticeWords
