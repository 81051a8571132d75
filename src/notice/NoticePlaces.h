#pragma once

#include <QString>
#include <QStringList>

// Reads a place as the index keys it from the words that follow "at", "late of", "of",
// "formerly of", "born in": the town or suburb, then what the notice prints with it
// (county, state, country), parts joined by ", ".
//
// Part by part (parts are separated by commas):
// - a house number, a street ("22 Drummond Street", "Wattle-street") and an unnamed
//   residence ("his residence", "the residence of his parents", "her home") are passed
//   over; a street with no town after it is the place, without its number ("Mill St.");
// - a leading "the" goes ("the Royal Infirmary" -> "Royal Infirmary"); "home in X" is X;
// - "in the State of Victoria" and "in the County of York" become "State of Victoria" and
//   "County of York"; an institution "in" a town becomes "Institution, Town";
// - the place ends at the first part that is no place: a word in lower case ("aged",
//   "formerly of", "wife of"), an occupation ("Widow"), a date or weekday, the person's own
//   name, a bracket, the end of the sentence, or the limit given;
// - a part with unreadable characters is left out.
struct TPlaceReading
{
    QString Value;
    int Start = -1; // the first character read into Value, in the text searched
    int End = -1;   // just after the last one
    bool Illegible = false;

    bool isEmpty() const { return Value.isEmpty(); }
};

struct TPlaceRules
{
    int Limit = -1;         // read nothing at or after this position; -1: to the end
    bool JoinWithAnd = false; // "formerly of Kilmore and Drumlish": "and" joins two places
};

namespace NoticePlaces {

TPlaceReading read(const QString &text, int from, const TPlaceRules &rules = {});

// Whether the words look like the start of a sentence (a capital after ". ").
bool isSentenceEnd(const QString &text, int dotPosition);

} // namespace NoticePlaces
