#pragma once

#include <QString>
#include <QStringList>

// Names as the index keys them: "SURNAME, Given Names (Nickname)". The surname is wholly
// in capitals, particles included ("DE LA RUE", "MCKENZIE"); given names are in normal
// case even when printed in capitals, initials keep their full stop, titles and honours
// go; a nickname, printed in quotes or brackets, goes in round brackets after them.
namespace NoticeNames {

// The surname in the record's form: "McKenzie" -> "MCKENZIE", "de la Rue" -> "DE LA RUE".
QString surnameForm(const QString &printed);
// One given name in normal case: "GEORGE" -> "George", "MARY-ANNE" -> "Mary-Anne"; a word
// in mixed case and an initial ("E.") stay as printed.
QString givenWordForm(const QString &printed);
// Given names as printed, titles and honours dropped, each word in its form; a word in
// quotes or brackets becomes the nickname "(Buddy)" at the end.
QString givenNamesForm(const QString &printed);
// "SURNAME, Given" (or "SURNAME" alone when there are no given names).
QString fullName(const QString &surname, const QString &given);

// Whether a printed word can be part of a name: a capitalised or capital word, an
// initial, an apostrophe or hyphen name ("O'Brien", "Fortescue-Blythe").
bool isNameWord(const QString &word);
// Whether the word is wholly in capitals (two letters or more).
bool isCapitalWord(const QString &word);

} // namespace NoticeNames
