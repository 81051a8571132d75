/*
 * Applies each field type's rules to single cell values. fits checks the stored form, fitted
 * converts a given value into it, isEmpty and same compare values with empty text counted as no
 * value, and text renders a value for display. fitted uses fits and isEmpty to hand back values
 * already in form untouched.
 */
#include "store/record/NoticeValue.h"

#include "platform/AnsiCodec.h"

#include <QDate>
#include <QDateTime>

namespace NoticeValue {

namespace {

// Whether a value holds a T (asked for every cell of a file that is opened).
template <typename T>
bool holds(const QVariant &value)
{
    return value.typeId() == qMetaTypeId<T>();
}

} // namespace

const QByteArray *bytesOf(const QVariant &value)
{
    // A pointer into the variant's own storage, usable only while that variant lives unchanged.
    return holds<QByteArray>(value) ? static_cast<const QByteArray *>(value.constData()) : nullptr;
}

bool fits(const TNoticeField &field, const QVariant &value)
{
    // An invalid variant is an empty field, which every type allows.
    if (!value.isValid())
        return true;
    switch (field.Type) {
    case TNoticeFieldType::Text: {
        const QByteArray *bytes = bytesOf(value);
        // A size of 0 or less puts no limit on the byte count.
        return bytes && (field.Size <= 0 || bytes->size() <= field.Size);
    }
    case TNoticeFieldType::Date:
        return holds<QDate>(value) && static_cast<const QDate *>(value.constData())->isValid();
    case TNoticeFieldType::Boolean: return holds<bool>(value);
    case TNoticeFieldType::Integer: return holds<int>(value);
    }
    return false;
}

QVariant fitted(const TNoticeField &field, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    // An empty QByteArray fits but still falls through, so the Text case below turns it into an
    // invalid variant.
    if (fits(field, value) && !isEmpty(value))
        return value; // already the field's own form: shared, not converted
    switch (field.Type) {
    case TNoticeFieldType::Text: {
        QByteArray bytes = value.typeId() == QMetaType::QString
                               ? AnsiCodec::encode(value.toString())
                               : value.toByteArray();
        if (bytes.isEmpty())
            return {};
        // The cut counts bytes: a QString "Dx" given to the one-byte DateType field becomes the
        // bytes "D".
        if (field.Size > 0 && bytes.size() > field.Size)
            bytes.truncate(field.Size);
        return bytes;
    }
    case TNoticeFieldType::Date: {
        const QDate date = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date()
                                                                  : value.toDate();
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case TNoticeFieldType::Boolean:
        return value.toBool();
    case TNoticeFieldType::Integer: {
        bool ok = false;
        // A value that toInt cannot read empties the field instead of storing 0.
        const int number = value.toInt(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    }
    return {};
}

bool isEmpty(const QVariant &value)
{
    if (const QByteArray *bytes = bytesOf(value))
        return bytes->isEmpty();
    return value.isNull();
}

bool same(const QVariant &a, const QVariant &b)
{
    // Example: an empty QByteArray and an invalid variant are the same, while an empty value and
    // "D" are not.
    if (isEmpty(a) || isEmpty(b))
        return isEmpty(a) && isEmpty(b);
    return a == b;
}

QString text(const TNoticeField &field, const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (field.Type) {
    case TNoticeFieldType::Text:
        // The row's own bytes, read in place: every text the list, the editors and the
        // index file show comes through here.
        if (const QByteArray *bytes = bytesOf(value))
            return AnsiCodec::decode(*bytes);
        return AnsiCodec::decode(value.toByteArray());
    case TNoticeFieldType::Date: return value.toDate().toString(Qt::ISODate);
    case TNoticeFieldType::Boolean: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TNoticeFieldType::Integer: return QString::number(value.toInt());
    }
    return {};
}

} // namespace NoticeValue
