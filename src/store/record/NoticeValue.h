#pragma once

#include "store/record/NoticeRecord.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

// The rules for one value of a notice field: what a field holds, how a value given to
// it is brought to that form, when two values count as the same, and how a value reads
// as text. The table applies them to every cell it opens, sets or shows.
namespace NoticeValue {

// The text bytes a value holds, read in place; null when it holds no QByteArray.
const QByteArray *bytesOf(const QVariant &value);

// Whether the value is already in the field's own form: nothing (invalid), a
// QByteArray within the field's size, a valid QDate, a bool or an int.
bool fits(const TNoticeField &field, const QVariant &value);

// The value in the field's own form: a text encoded to ANSI bytes and cut to the
// field's size, a date taken from a date and time, a flag or number converted. An empty
// text, an invalid date or a null value empties the field (an invalid QVariant). A value
// already in the field's form is handed back shared.
QVariant fitted(const TNoticeField &field, const QVariant &value);

// An empty text and an empty field count as the same value, so that an editor writing
// back what it shows never marks a row as changed.
bool isEmpty(const QVariant &value);
bool same(const QVariant &a, const QVariant &b);

// The text form of a value: the decoded text, an ISO date, "True"/"False", the number.
QString text(const TNoticeField &field, const QVariant &value);

} // namespace NoticeValue
