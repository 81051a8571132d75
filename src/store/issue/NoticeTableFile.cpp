// Loading and saving a notice table in the packed file form, fields matched by name.
#include "store/issue/NoticeTable.h"

#include "platform/AnsiCodec.h"
#include "store/format/Datapacket.h"
#include "store/files/StoreError.h"

#include <QDir>

namespace {

QString typeText(TNoticeFieldType type)
{
    switch (type) {
    case TNoticeFieldType::Text: return QStringLiteral("text");
    case TNoticeFieldType::Date: return QStringLiteral("a date");
    case TNoticeFieldType::Boolean: return QStringLiteral("a flag");
    case TNoticeFieldType::Integer: return QStringLiteral("an integer");
    }
    return {};
}

// Whether a stored field can fill a field of the layout without losing its meaning.
bool suits(TNoticeFieldType type, TFieldKind kind)
{
    switch (type) {
    case TNoticeFieldType::Text:
        return kind == TFieldKind::Text || kind == TFieldKind::WideText || kind == TFieldKind::Memo
               || kind == TFieldKind::WideMemo;
    case TNoticeFieldType::Date:
        return kind == TFieldKind::Date || kind == TFieldKind::DateTime;
    case TNoticeFieldType::Boolean:
        return kind == TFieldKind::Bool;
    case TNoticeFieldType::Integer:
        return kind == TFieldKind::Int || kind == TFieldKind::UInt;
    }
    return false;
}

QVariant cellFor(TNoticeFieldType type, TFieldKind kind, const QVariant &cell)
{
    if (!cell.isValid() || cell.isNull())
        return {};
    if (type == TNoticeFieldType::Text && (kind == TFieldKind::WideText || kind == TFieldKind::WideMemo)) {
        // Wide text reaches an 8-bit field in the ANSI code page; a stored empty text
        // stays an empty text.
        const QByteArray bytes = AnsiCodec::encode(cell.toString());
        return bytes.isEmpty() ? QVariant(QByteArray("")) : QVariant(bytes);
    }
    if (type == TNoticeFieldType::Date && kind == TFieldKind::DateTime)
        return cell.toDateTime().date();
    if (type == TNoticeFieldType::Integer) {
        bool ok = false;
        const qint64 number = cell.toLongLong(&ok);
        return ok && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
                   ? QVariant(int(number)) : QVariant();
    }
    return cell;
}

TFieldKind kindOf(const TNoticeField &field)
{
    switch (field.Type) {
    case TNoticeFieldType::Text: return TFieldKind::Text;
    case TNoticeFieldType::Date: return TFieldKind::Date;
    case TNoticeFieldType::Boolean: return TFieldKind::Bool;
    case TNoticeFieldType::Integer: return TFieldKind::Int;
    }
    return TFieldKind::Text;
}

} // namespace

void TNoticeTable::loadFromFile(const QString &fileName)
{
    const QString shownName = QDir::toNativeSeparators(fileName);
    const QByteArray bytes = Datapacket::readFileBytes(fileName);
    // A binary working file is checked whole now and its rows decoded as they are read;
    // other forms, and a layout kept sorted (which must see every row), are read whole.
    std::unique_ptr<TPacketRecords> records;
    if (FLayout.SortField < 0)
        records = Datapacket::recordsOf(bytes, shownName);
    TPacket packet;
    if (records)
        packet.Fields = records->Fields();
    else
        packet = Datapacket::fromBytes(bytes, shownName);

    // Every field of the layout must be there, of a kind that suits it: a file of
    // another layout is refused rather than read with fields left out.
    QList<int> source;
    for (const TNoticeField &field : FLayout.Fields) {
        const int index = Datapacket::fieldIndex(packet, field.Name);
        if (index < 0)
            throw EStoreError(QStringLiteral("%1: the field %2 is missing; the file does not hold notices of %3")
                                  .arg(shownName, field.Name, FLayout.Name));
        const TPacketField &stored = packet.Fields[index];
        if (!suits(field.Type, stored.Kind))
            throw EStoreError(QStringLiteral("%1: the field %2 holds %3 where %4 is expected")
                                  .arg(shownName, field.Name, Datapacket::typeName(stored), typeText(field.Type)));
        source.append(index);
    }

    // A file of this layout, fields in the same order (every file this program writes):
    // the rows are taken over as they were read, converting only what needs it.
    bool sameOrder = packet.Fields.size() == FieldCount();
    for (int field = 0; sameOrder && field < FieldCount(); ++field)
        sameOrder = source[field] == field;
    if (sameOrder) {
        QList<int> converted;
        // A field stored as this layout keeps it needs no further look at its values:
        // the reader gives a date only when valid, a flag as a flag, and a text no
        // longer than the stored width, which here is within the field's size.
        QList<bool> checkField(FieldCount(), true);
        for (int field = 0; field < FieldCount(); ++field) {
            const TNoticeField &def = FLayout.Fields[field];
            const TPacketField &stored = packet.Fields[field];
            if (kindOf(def) != stored.Kind || def.Type == TNoticeFieldType::Integer)
                converted.append(field);
            else
                checkField[field] = def.Type == TNoticeFieldType::Text && (stored.Size <= 0 || stored.Size > def.Size);
        }
        QList<TFieldKind> kinds;
        for (const TPacketField &stored : std::as_const(packet.Fields))
            kinds.append(stored.Kind);
        // Of its own, not of this table: rows read later may be decoded by another table.
        const auto convert = [layout = FLayout, kinds, converted](TNoticeRow &row) {
            for (const int field : converted)
                if (field < row.size())
                    row[field] = cellFor(layout.Fields[field].Type, kinds[field], row[field]);
        };
        if (records) {
            QStringList warnings = records->Warnings();
            openStored(std::move(records), [convert, layout = FLayout, checkField](TNoticeRow &row) {
                convert(row);
                fitRow(layout, row, checkField);
            });
            FLoadWarnings = std::move(warnings);
            return;
        }
        for (TPacketRow &row : packet.Rows)
            convert(row);
        loadRows(std::move(packet.Rows), checkField);
        FLoadWarnings = std::move(packet.Warnings);
        return;
    }

    QStringList warnings = records ? records->Warnings() : packet.Warnings;
    if (records) {
        packet.Rows.reserve(records->Count());
        for (qsizetype r = 0; r < records->Count(); ++r)
            packet.Rows.append(records->Row(r));
    }
    QList<TNoticeRow> rows;
    rows.reserve(packet.Rows.size());
    for (const TPacketRow &stored : std::as_const(packet.Rows)) {
        TNoticeRow row;
        row.reserve(FieldCount());
        for (int field = 0; field < FieldCount(); ++field) {
            const int index = source[field];
            row.append(index < stored.size()
                           ? cellFor(FLayout.Fields[field].Type, packet.Fields[index].Kind, stored[index])
                           : QVariant());
        }
        rows.append(std::move(row));
    }
    LoadRows(std::move(rows));
    FLoadWarnings = std::move(warnings);
}

QByteArray TNoticeTable::saveToFile(const QString &fileName) const
{
    TPacket packet;
    for (const TNoticeField &field : FLayout.Fields)
        packet.Fields.append({field.Name, kindOf(field), field.Size});
    packet.Rows.reserve(FRows.size());
    bool hasIntegers = false;
    for (const TNoticeField &field : FLayout.Fields)
        hasIntegers = hasIntegers || field.Type == TNoticeFieldType::Integer;
    decodeAll();
    for (int row = 0; row < FRows.size(); ++row) {
        // Only posted rows are saved: a row in edit as it was before the edit, a new
        // row not at all.
        if (row == FCurrent && FState == TState::Insert)
            continue;
        const TNoticeRow &values = row == FCurrent && FState == TState::Edit ? FOriginal : FRows[row];
        if (!hasIntegers) {
            // The row as it stands: shared, not copied value by value.
            packet.Rows.append(values);
            continue;
        }
        TPacketRow cells;
        cells.reserve(values.size());
        for (int field = 0; field < values.size(); ++field) {
            const QVariant &value = values[field];
            cells.append(FLayout.Fields[field].Type == TNoticeFieldType::Integer && !value.isNull()
                             ? QVariant(qint64(value.toInt())) : value);
        }
        packet.Rows.append(std::move(cells));
    }
    return Datapacket::writeFile(fileName, packet);
}
