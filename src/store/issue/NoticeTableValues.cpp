// The current record's and any row's field values, read and written as texts, bytes,
// dates and flags. The rows themselves, the cursor and the editing states are in
// NoticeTable.cpp.
#include "store/issue/NoticeTable.h"

#include "platform/AnsiCodec.h"
#include "store/record/NoticeValue.h"

// Returns a reference into the rows, so readers avoid a copy. A row out of range, a negative field
// or a field past a short row yields the one static empty value, so a closed or empty table
// (FCurrent -1) reads empty; row() decodes a stored row first.
const QVariant &TNoticeTable::cell(int row, int field) const
{
    static const QVariant empty;
    if (row < 0 || row >= FRows.size() || field < 0)
        return empty;
    const TNoticeRow &values = this->row(row);
    return field < values.size() ? values[field] : empty;
}

QVariant TNoticeTable::Value(int field) const
{
    return cell(FCurrent, field);
}

void TNoticeTable::setValue(int field, const QVariant &value)
{
    if (!Active() || field < 0 || field >= FieldCount())
        return;
    // Fitting before the compare means a value that fits to what is stored changes nothing and
    // never puts a browsed row into edit.
    const QVariant newValue = NoticeValue::fitted(FLayout.Fields[field], value);
    if (NoticeValue::same(cell(FCurrent, field), newValue))
        return;
    // On an empty table Edit inserts a new row and runs the insert events; if still no row is
    // current, nothing is written.
    Edit();
    if (FCurrent < 0)
        return;
    // Fetched only after Edit, since Edit may have inserted a row and moved the current one.
    QVariant &cell = row(FCurrent)[field];
    if (NoticeValue::same(cell, newValue)) // AfterInsert may have set it already
        return;
    cell = newValue;
    // Marks the row modified, so leaving it posts rather than cancels.
    FModified = true;
    notify(TSignal::Field, field);
    notify(TSignal::Changed, FCurrent);
}

QByteArray TNoticeTable::asAnsi(int field) const
{
    return rowAsAnsi(FCurrent, field);
}

QString TNoticeTable::asString(int field) const
{
    return rowAsString(FCurrent, field);
}

void TNoticeTable::setAsString(int field, const QString &text)
{
    if (field < 0 || field >= FieldCount())
        return;
    switch (FLayout.Fields[field].Type) {
    case TNoticeFieldType::Text:
        setValue(field, text);
        break;
    case TNoticeFieldType::Date:
        // Text not in ISO form gives an invalid date, which empties the field.
        setValue(field, QDate::fromString(text, Qt::ISODate));
        break;
    case TNoticeFieldType::Boolean:
        // Only "true", in any case, sets true; any other non-empty text, such as "yes", sets
        // false.
        setValue(field, text.isEmpty() ? QVariant() : QVariant(text.compare(u"true", Qt::CaseInsensitive) == 0));
        break;
    case TNoticeFieldType::Integer:
        setValue(field, text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed()));
        break;
    }
}

QDate TNoticeTable::asDate(int field) const
{
    return rowAsDate(FCurrent, field);
}

void TNoticeTable::setAsDate(int field, const QDate &date)
{
    setValue(field, date.isValid() ? QVariant(date) : QVariant());
}

bool TNoticeTable::asBoolean(int field) const
{
    return rowAsBoolean(FCurrent, field);
}

void TNoticeTable::setAsBoolean(int field, bool value)
{
    setValue(field, value);
}

int TNoticeTable::asInteger(int field) const
{
    return cell(FCurrent, field).toInt();
}

QVariant TNoticeTable::rowValue(int row, int field) const
{
    return cell(row, field);
}

QByteArray TNoticeTable::rowAsAnsi(int row, int field) const
{
    // A text field hands back its stored ANSI bytes; any other type is turned into text and
    // encoded.
    if (field >= 0 && field < FieldCount() && FLayout.Fields[field].Type == TNoticeFieldType::Text) {
        const QVariant &value = cell(row, field);
        if (const QByteArray *bytes = NoticeValue::bytesOf(value))
            return *bytes; // shared, not copied
        return value.toByteArray();
    }
    return AnsiCodec::encode(rowAsString(row, field));
}

QString TNoticeTable::rowAsString(int row, int field) const
{
    if (field < 0 || field >= FieldCount())
        return {};
    return NoticeValue::text(FLayout.Fields[field], cell(row, field));
}

QDate TNoticeTable::rowAsDate(int row, int field) const
{
    return cell(row, field).toDate();
}

bool TNoticeTable::rowAsBoolean(int row, int field) const
{
    return cell(row, field).toBool();
}
