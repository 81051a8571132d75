/*
 * Turns a packet into tab-separated text: format writes the line from header, then one line per
 * row from row, which calls cell once for each field in the packet's field order. escaped and
 * shortest keep each cell on its own line and column: escaped so that text cannot add a tab or
 * line break, shortest so that floating values read back exactly. A row shorter than the field
 * list gets empty cells, and cells past the last field are not written.
 */
#include "store/format/DatapacketDump.h"

#include "platform/AnsiCodec.h"
#include "store/format/DatapacketInternal.h"

#include <QtEndian>

#include <charconv>
#include <cmath>

namespace DatapacketDump {
namespace {

// Backslash is escaped as well, so a text holding a backslash followed by "t" comes out as "\\t"
// and cannot be mistaken for an escaped tab "\t".
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\t': out += QLatin1String("\\t"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\\': out += QLatin1String("\\\\"); break;
        default: out += c;
        }
    }
    return out;
}

// The shortest decimal text that reads back as the same number.
template <typename T> QString shortest(T value)
{
    // Checked before to_chars so that every NaN, whatever its sign bit, prints as "nan", and the
    // infinities print as "inf" and "-inf".
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    // 64 bytes is more than the shortest form of any float or double needs, so to_chars cannot run
    // out of room here.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace

QString header(const TPacket &packet)
{
    QStringList names;
    for (const TPacketField &field : packet.Fields)
        names << escaped(field.Name) + u':' + Datapacket::typeName(field);
    return names.join(u'\t');
}

QString cell(const TPacketField &field, const QVariant &value)
{
    // An invalid value gives an empty cell; row passes one for each field past the end of a short
    // row.
    if (!value.isValid())
        return QString();
    switch (field.Kind) {
    // Text cells hold the stored bytes, so they are decoded to a QString before escaping.
    case TFieldKind::Text: return escaped(AnsiCodec::decode(value.toByteArray()));
    case TFieldKind::WideText: return escaped(value.toString());
    case TFieldKind::Int: return QString::number(value.toLongLong());
    case TFieldKind::UInt: return QString::number(value.toULongLong());
    case TFieldKind::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case TFieldKind::Float:
        // A 4-byte field is narrowed back to float so that the float's own shortest form is
        // printed: a stored 0.1f gives "0.1", where printing it as a double would give
        // "0.10000000149011612".
        return field.Size == 4 ? shortest(float(value.toDouble())) : shortest(value.toDouble());
    case TFieldKind::Date: return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case TFieldKind::Time: return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    case TFieldKind::DateTime: return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    case TFieldKind::Bytes:
    case TFieldKind::Memo: return QString::fromLatin1(value.toByteArray().toHex());
    // Hex of the UTF-16 little-endian bytes, as the binary form stores them: "AB" becomes
    // "41004200".
    case TFieldKind::WideMemo: return QString::fromLatin1(DatapacketDetail::utf16Le(value.toString()).toHex());
    }
    // Reached only for a Kind value outside the cases above.
    return QString();
}

QString row(const TPacket &packet, const TPacketRow &row)
{
    QStringList cells;
    for (int f = 0; f < packet.Fields.size(); ++f)
        cells << cell(packet.Fields[f], f < row.size() ? row[f] : QVariant());
    return cells.join(u'\t');
}

QString format(const TPacket &packet)
{
    // The header line comes first even when the packet has no rows, so the output always has at
    // least one line.
    QString out = header(packet) + u'\n';
    for (const TPacketRow &r : packet.Rows)
        out += row(packet, r) + u'\n';
    return out;
}

} // namespace DatapacketDump
