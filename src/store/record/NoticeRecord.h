#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The kinds of value a notice field holds. In a row a text field holds its 8-bit ANSI
// bytes (QByteArray), a date a QDate, a flag a bool and an integer an int; an empty
// field holds a null QVariant.
enum class TNoticeFieldType { Text, Date, Boolean, Integer };

struct TNoticeField
{
    QString Name;
    TNoticeFieldType Type = TNoticeFieldType::Text;
    int Size = 0;            // text: the most bytes it holds; 0 for the other types
    QVariant NewRowValue;    // what an appended or inserted row starts with; null = empty
};

// One record layout: its fields in stored order, and the field its rows are kept sorted
// on (layout 1 has an index on FullName; the others keep the order rows were put in).
struct TNoticeLayout
{
    QString Name;
    QList<TNoticeField> Fields;
    int SortField = -1;

    int indexOf(const QString &fieldName) const;
    int fieldCount() const { return int(Fields.size()); }
};

// Field positions of layout 3, the current layout of an issue's table.
namespace Layout3 {
enum Field : int {
    FullName,
    DateType,
    EventDate,
    ObitRange,
    BirthDate,
    BirthLocn,
    AgeType,
    Age,
    NoticeType,
    AtLocn,
    LateOfLocn,
    FormerlyOfLocn,
    PrevName1,
    PrevName2,
    PrevName3,
    NewNotice,
    CheckNotice,
    FieldCount
};
} // namespace Layout3

namespace NoticeRecord {

// Layout 3: the open issue's table, saved in ".cds3" working files.
const TNoticeLayout &layout3();
// Layout 2 (".cds2"): layout 3 without BirthDate and BirthLocn.
const TNoticeLayout &layout2();
// Layout 1 (".cds"): layout 2 with Age as a 32-bit integer, rows sorted on FullName.
const TNoticeLayout &layout1();

} // namespace NoticeRecord
