#pragma once

#include "store/record/NoticeRecord.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

// What the notice reader proposes: per person named in the notice, the 17 fields of a
// record of layout 3, each with the part of the notice's text it was read from, so that
// the window can show the indexer where a value came from. Nothing here is posted: the
// indexer sees, changes and posts the values as a typed record.

// A stretch of the notice's text as given to the reader (not the repaired text):
// Start is a position in that text, Length its number of characters. Start is -1 for a
// value that no words gave (a field at its new-row value, the issue date of a notice
// without a date).
struct TTextSpan
{
    int Start = -1;
    int Length = 0;

    bool isEmpty() const { return Start < 0; }
    int end() const { return Start + Length; }
    bool operator==(const TTextSpan &) const = default;
};

// One proposed field value in the record's text form: names "SURNAME, Given Names",
// EventDate "yyyy-mm-dd", BirthDate "dd/mm/yyyy", "mm/yyyy" or "yyyy", the three codes as
// stored ("D", "y", "inf" ...), the flags "true" or the empty text.
struct TProposedValue
{
    QString Value;
    TTextSpan Span;
};

struct TProposedRecord
{
    std::array<TProposedValue, Layout3::FieldCount> Fields;

    TProposedValue &operator[](Layout3::Field field) { return Fields[size_t(field)]; }
    const TProposedValue &operator[](Layout3::Field field) const { return Fields[size_t(field)]; }

    // The value of a field, the empty text when none was proposed.
    QString value(Layout3::Field field) const { return Fields[size_t(field)].Value; }
    // EventDate as a date; a null date when none was proposed.
    QDate eventDate() const { return QDate::fromString(value(Layout3::EventDate), Qt::ISODate); }
    bool flag(Layout3::Field field) const { return value(field) == QLatin1String("true"); }
};

// What the reader takes besides the notice: the issue's date (from which "inst.",
// weekdays and "to-morrow" are counted, and which a notice without a date gets as its
// publication date), and the places and names the indexer has keyed before, which help
// it to tell a place from a name and to repair a misread word.
struct TNoticeInput
{
    QString Text;
    QDate IssueDate;
};

struct TKnownWords
{
    QStringList Places;
    QStringList Names;
};
