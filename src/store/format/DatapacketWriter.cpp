// Writes the merged binary form: every row once with status 0, no change log and no
// packet properties. Text is always written as a varying string with its WIDTH, which
// the platform's engine needs to size the field.
#include "store/format/Datapacket.h"

#include "platform/AnsiCodec.h"
#include "store/files/AtomicFile.h"
#include "store/format/DatapacketInternal.h"
#include "store/files/StoreError.h"

#include <QIODevice>
#include <QtEndian>

#include <cstring>
#include <limits>

namespace Datapacket {
namespace {

using namespace DatapacketDetail;

// Written little-endian as the first four bytes of the header.
constexpr quint32 Magic = 0xBDE01996;
// The header's eight values take 4+2+2+4+2+4+4+2 = 24 bytes, so the field descriptors start at
// offset 24.
constexpr int HeaderSize = 24;
// OR'd into the type word of every field whose values carry a length prefix ahead of the bytes.
constexpr quint32 VaryingBit = 0x00400000;

// Puts the base code in the upper 16 bits and the size in the low bits. For example, typeWord(9,
// 2, true) gives 0x90000 | 2 | 0x400000 = 0x490002. The varying bit is bit 22, which overlaps the
// shifted base once the base reaches 64. Every base used here is 11 or less.
constexpr quint32 typeWord(quint32 base, quint32 size, bool varying = false)
{
    return (base << 16) | size | (varying ? VaryingBit : 0);
}

// Accumulates the whole packet in Data. Every multi-byte value goes through append and is written
// little-endian.
class TOut
{
public:
    QByteArray Data;
    void u8(quint8 v) { Data.append(char(v)); }
    void u16(quint16 v) { append<quint16>(v); }
    void u32(quint32 v) { append<quint32>(v); }
    void u64(quint64 v) { append<quint64>(v); }
    // Writes the double's raw IEEE bits, copied with memcpy and stored as a little-endian 64-bit
    // value.
    void f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        u64(bits);
    }
    void bytes(const QByteArray &b) { Data.append(b); }
    // Writes v truncated to the given width. Any size other than 1, 2 or 4 writes all 8 bytes.
    void sized(quint64 v, int size)
    {
        switch (size) {
        case 1: u8(quint8(v)); break;
        case 2: u16(quint16(v)); break;
        case 4: u32(quint32(v)); break;
        default: u64(v); break;
        }
    }
    // Writes a one-byte length and then the bytes. Callers must keep the name at 255 bytes or
    // fewer, which writeDescriptor checks for field names.
    void name(const QByteArray &n)
    {
        u8(quint8(n.size()));
        bytes(n);
    }

private:
    template <typename T> void append(T v)
    {
        uchar buffer[sizeof(T)];
        qToLittleEndian<T>(v, buffer);
        Data.append(reinterpret_cast<const char *>(buffer), sizeof(T));
    }
};

// How one field goes into the file.
struct TOutField
{
    // The type word from typeWord, written in the field descriptor.
    quint32 Word = 0;
    int Size = 0; // fixed: value bytes; varying: prefix bytes
    // -1 means no WIDTH property is written. Only text fields set it.
    qint64 Width = -1;
    // Non-empty only for blob fields. It is written as their SUBTYPE property.
    QByteArray Subtype;
};

// Throws an EStoreError whose message starts with the field's name. Callers rely on it not
// returning.
[[noreturn]] void refuse(const TPacketField &field, const QString &what)
{
    throw EStoreError(QStringLiteral("field %1: %2").arg(field.Name, what));
}

// Decides which cells get their null bit set instead of a value. An invalid QVariant counts as
// empty, and so does an invalid date, time or date-time. An empty byte array does not: it is
// written as a single NUL. Any other type, including an empty QString, is also written as a value.
bool isEmptyCell(const QVariant &cell)
{
    if (!cell.isValid())
        return true;
    switch (cell.typeId()) {
    case QMetaType::QByteArray: return false;
    case QMetaType::QDate: return !cell.toDate().isValid();
    case QMetaType::QTime: return !cell.toTime().isValid();
    case QMetaType::QDateTime: return !cell.toDateTime().isValid();
    default: return false;
    }
}

// QString cells are encoded to the ANSI code page. Other non-byte-array types go through
// QVariant::toByteArray.
QByteArray textBytes(const QVariant &cell)
{
    // A table's text is its bytes already: shared, not converted.
    if (cell.typeId() == QMetaType::QByteArray)
        return *static_cast<const QByteArray *>(cell.constData());
    return cell.typeId() == QMetaType::QString ? AnsiCodec::encode(cell.toString()) : cell.toByteArray();
}

// The bytes a text cell takes, without copying the usual byte array out of it.
qint64 textLength(const QVariant &cell)
{
    if (cell.typeId() == QMetaType::QByteArray)
        return static_cast<const QByteArray *>(cell.constData())->size();
    return textBytes(cell).size();
}

// For example, width 253 gives a 1-byte prefix, 254 gives 2 and 70000 gives 4.
int prefixFor(qint64 width)
{
    // A one-byte prefix only while the width stays clear of 254, where the engine and
    // the provider code disagree about the prefix width.
    return width <= 253 ? 1 : width <= 0xFFFF ? 2 : 4;
}

// Only 1, 2 and 8 are kept. Any other declared size, such as 0 or 3, is written as a 4-byte
// integer.
int intSize(const TPacketField &field)
{
    return field.Size == 1 || field.Size == 2 || field.Size == 8 ? field.Size : 4;
}

// Works out the type word, the prefix or value size and, for text, the width of one column. It
// scans every row, so it must run before any value is written. Rows shorter than the column index
// are skipped, as are empty cells.
TOutField layoutOf(const TPacketField &field, const QList<TPacketRow> &rows, int column)
{
    TOutField out;
    // A value longer than the declared width widens the field rather than being cut:
    // the engine cuts values to the width on load, and nothing may be lost on the way.
    const auto longest = [&](auto length) {
        qint64 most = 0;
        for (const TPacketRow &row : rows)
            if (column < row.size() && !isEmptyCell(row[column]))
                most = qMax<qint64>(most, length(row[column]));
        return most;
    };
    switch (field.Kind) {
    case TFieldKind::Text:
        // Declared size 10 with a 25-byte longest value gives width 25 and a 1-byte prefix. Size 0
        // with no values still gives width 1.
        out.Width = qMax<qint64>(1, qMax<qint64>(field.Size, longest(textLength)));
        out.Size = prefixFor(out.Width);
        out.Word = typeWord(9, out.Size, true);
        break;
    case TFieldKind::WideText:
        // WIDTH counts UTF-16 bytes, hence the doubling, and lengths are counted in QString code
        // units. For example, size 100 gives width 200 and a 1-byte prefix, while size 200 gives
        // 400 and a 2-byte prefix.
        out.Width = 2 * qMax<qint64>(1, qMax<qint64>(field.Size, longest([](const QVariant &v) { return v.toString().size(); })));
        out.Size = prefixFor(out.Width);
        out.Word = typeWord(10, out.Size, true);
        break;
    case TFieldKind::Int:
    case TFieldKind::UInt:
        out.Size = intSize(field);
        out.Word = typeWord(field.Kind == TFieldKind::Int ? 1 : 2, out.Size);
        break;
    case TFieldKind::Bool: out.Size = 2; out.Word = typeWord(3, 2); break;
    case TFieldKind::Float: out.Size = 8; out.Word = typeWord(4, 8); break;
    case TFieldKind::Date: out.Size = 4; out.Word = typeWord(6, 4); break;
    case TFieldKind::Time: out.Size = 4; out.Word = typeWord(7, 4); break;
    case TFieldKind::DateTime: out.Size = 8; out.Word = typeWord(8, 8); break;
    // All three share one varying type with a 4-byte length prefix. Only the SUBTYPE property
    // tells them apart, and Width stays -1, so no WIDTH property is written.
    case TFieldKind::Bytes:
    case TFieldKind::Memo:
    case TFieldKind::WideMemo:
        out.Size = 4;
        out.Word = typeWord(11, 4, true);
        out.Subtype = field.Kind == TFieldKind::Bytes ? "Binary" : field.Kind == TFieldKind::Memo ? "Text" : "WideText";
        break;
    }
    return out;
}

// Each descriptor is written as the name, the type word, a zero attributes word and a property
// count, followed by the properties themselves.
void writeDescriptor(TOut &out, const TPacketField &field, const TOutField &layout)
{
    const QByteArray name = field.Name.toUtf8();
    if (name.isEmpty() || name.size() > 255)
        refuse(field, QStringLiteral("a field name must have 1 to 255 bytes"));
    out.name(name);
    out.u32(layout.Word);
    out.u16(0); // attributes
    // The count is 0, 1 or 2. For example, a text field has 1 (WIDTH), a memo has 1 (SUBTYPE) and
    // an integer has 0.
    out.u16(quint16((layout.Subtype.isEmpty() ? 0 : 1) + (layout.Width >= 0 ? 1 : 0)));
    if (!layout.Subtype.isEmpty()) {
        // The property value is a varying text with a 2-byte prefix whose length includes a
        // trailing NUL. "Binary" is written as length 7, then six bytes, then 0.
        out.name("SUBTYPE");
        out.u32(typeWord(9, 2, true));
        out.u16(quint16(layout.Subtype.size() + 1));
        out.bytes(layout.Subtype);
        out.u8(0);
    }
    if (layout.Width >= 0) {
        out.name("WIDTH");
        // The width is written as an unsigned 2-byte value, or as 4 bytes once it passes 65535.
        const bool wide = layout.Width > 0xFFFF;
        out.u32(typeWord(2, wide ? 4 : 2));
        out.sized(quint64(layout.Width), wide ? 4 : 2);
    }
}

// Counts days from JulianDayOfDayZero. Only results from 1 to LastDayNumber are accepted, and
// invalid dates are refused.
qint32 dayNumber(const TPacketField &field, const QVariant &cell, const QDate &date)
{
    if (!date.isValid())
        refuse(field, QStringLiteral("\"%1\" is not a date").arg(cell.toString()));
    const qint64 day = date.toJulianDay() - JulianDayOfDayZero;
    if (day < 1 || day > LastDayNumber)
        refuse(field, QStringLiteral("the date %1 cannot be stored").arg(date.toString(Qt::ISODate)));
    return qint32(day);
}

void writeValue(TOut &out, const TPacketField &field, const TOutField &layout, const QVariant &cell)
{
    switch (field.Kind) {
    case TFieldKind::Text: {
        QByteArray text = textBytes(cell);
        if (text.isEmpty())
            text = QByteArray(1, '\0'); // the form of an empty text that is not null
        // The prefix size comes from the layout, whose width is at least as long as every value,
        // including the 1-byte empty form.
        out.sized(quint64(text.size()), layout.Size);
        out.bytes(text);
        break;
    }
    case TFieldKind::WideText: {
        // An empty wide text becomes two zero bytes, one UTF-16 NUL.
        QByteArray text = utf16Le(cell.toString());
        if (text.isEmpty())
            text = QByteArray(2, '\0');
        out.sized(quint64(text.size()), layout.Size);
        out.bytes(text);
        break;
    }
    case TFieldKind::Int: {
        bool ok = false;
        const qint64 v = cell.toLongLong(&ok);
        // For example, a 2-byte field accepts -32768 to 32767, so 70000 is refused. At 64 bits
        // only the conversion's ok flag is checked.
        const int bits = 8 * layout.Size;
        if (!ok || (bits < 64 && (v < -(qint64(1) << (bits - 1)) || v >= (qint64(1) << (bits - 1)))))
            refuse(field, QStringLiteral("%1 is not a %2-bit integer").arg(cell.toString()).arg(bits));
        out.sized(quint64(v), layout.Size);
        break;
    }
    case TFieldKind::UInt: {
        bool ok = false;
        const quint64 v = cell.toULongLong(&ok);
        const int bits = 8 * layout.Size;
        // For example, a 1-byte field accepts 0 to 255.
        if (!ok || (bits < 64 && v >= (quint64(1) << bits)))
            refuse(field, QStringLiteral("%1 is not an unsigned %2-bit integer").arg(cell.toString()).arg(bits));
        out.sized(v, layout.Size);
        break;
    }
    // A boolean takes two bytes, 1 for true and 0 for false.
    case TFieldKind::Bool: out.u16(cell.toBool() ? 1 : 0); break;
    case TFieldKind::Float: out.f64(cell.toDouble()); break;
    case TFieldKind::Date: out.u32(quint32(dayNumber(field, cell, cell.toDate()))); break;
    case TFieldKind::Time: {
        const QTime time = cell.toTime();
        if (!time.isValid())
            refuse(field, QStringLiteral("\"%1\" is not a time").arg(cell.toString()));
        // For example, 10:00 is written as 36,000,000 milliseconds.
        out.u32(quint32(time.msecsSinceStartOfDay()));
        break;
    }
    case TFieldKind::DateTime: {
        const QDateTime stamp = cell.toDateTime();
        // A missing or invalid time counts as midnight. Day 1 at one second past midnight is
        // written as the double MsecsPerDay + 1000.
        const QTime time = stamp.time().isValid() ? stamp.time() : QTime(0, 0);
        out.f64(double(dayNumber(field, cell, stamp.date())) * MsecsPerDay + time.msecsSinceStartOfDay());
        break;
    }
    case TFieldKind::Bytes:
    case TFieldKind::Memo:
    case TFieldKind::WideMemo: {
        // The length is a 4-byte count of bytes. Wide memos are written as UTF-16LE, and the
        // others as their text bytes.
        const QByteArray bytes = field.Kind == TFieldKind::WideMemo ? utf16Le(cell.toString()) : textBytes(cell);
        if (bytes.size() > 0x7FFFFFFF)
            refuse(field, QStringLiteral("the value is too large"));
        out.u32(quint32(bytes.size()));
        out.bytes(bytes);
        break;
    }
    }
}

} // namespace

// Builds the whole packet in memory before anything is written. The order is: checks, every
// column's layout (which needs all rows), a blank header, the descriptors, a zero property count,
// then the rows. The header is filled in last, because the record offset is known only once the
// descriptors are written.
QByteArray toBytes(const TPacket &packet)
{
    const qsizetype fieldCount = packet.Fields.size();
    if (fieldCount < 1 || fieldCount > 0xFFFF)
        throw EStoreError(QStringLiteral("a datapacket holds 1 to 65535 fields, not %1").arg(fieldCount));
    if (quint64(packet.Rows.size()) > std::numeric_limits<quint32>::max())
        throw EStoreError(QStringLiteral("too many rows"));

    QList<TOutField> layouts;
    for (int f = 0; f < fieldCount; ++f)
        layouts.append(layoutOf(packet.Fields[f], packet.Rows, f));

    TOut out;
    out.Data.resize(HeaderSize); // filled in once the record offset is known
    for (int f = 0; f < fieldCount; ++f)
        writeDescriptor(out, packet.Fields[f], layouts[f]);
    out.u16(0); // no packet properties
    const qsizetype dataOffset = out.Data.size();

    // The null map holds two bits per field, four fields to a byte. For example, 5 fields need 2
    // bytes, and field index 5 sets bit 2 of the second byte.
    const qsizetype mapBytes = (fieldCount + 3) / 4;
    for (const TPacketRow &row : packet.Rows) {
        out.u8(0); // status: a current row
        const qsizetype mapAt = out.Data.size();
        out.Data.append(mapBytes, '\0');
        // Cells past the end of a short row read as this invalid QVariant, so they are written as
        // null.
        static const QVariant missing;
        for (int f = 0; f < fieldCount; ++f) {
            const QVariant &cell = f < row.size() ? row[f] : missing;
            if (isEmptyCell(cell))
                out.Data[mapAt + f / 4] = char(uchar(out.Data[mapAt + f / 4]) | (1 << (2 * (f % 4))));
            else
                writeValue(out, packet.Fields[f], layouts[f], cell);
        }
    }

    // When the descriptors push the record offset past 65535, the flags word drops to 1 and the
    // offset is written as 0.
    const bool offsetFits = dataOffset <= 0xFFFF;
    uchar *header = reinterpret_cast<uchar *>(out.Data.data());
    qToLittleEndian<quint32>(Magic, header);
    qToLittleEndian<quint16>(1, header + 4);  // major version
    qToLittleEndian<quint16>(0, header + 6);  // minor version
    qToLittleEndian<quint32>(HeaderSize, header + 8);
    qToLittleEndian<quint16>(quint16(fieldCount), header + 12);
    qToLittleEndian<quint32>(quint32(packet.Rows.size()), header + 14);
    qToLittleEndian<quint32>(offsetFits ? 3 : 1, header + 18); // metadata included; offset 22 valid
    qToLittleEndian<quint16>(offsetFits ? quint16(dataOffset) : 0, header + 22);

    // Moves the buffer out, so the caller gets the bytes without another copy.
    return std::move(out.Data);
}

// The packet is encoded in full before the first write, so an encoding error leaves the device
// untouched. Partial writes are continued from where they stopped. A return of zero or less throws
// with the device's error text.
void write(QIODevice &device, const TPacket &packet)
{
    const QByteArray bytes = toBytes(packet);
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = device.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            throw EStoreError(QStringLiteral("write failed: %1").arg(device.errorString()));
        done += written;
    }
}

// Encoding errors are rethrown as paragraph-shaped faults that carry the path via writeFault. The
// file is written only after encoding succeeds. The encoded bytes are also returned to the caller.
QByteArray writeFile(const QString &path, const TPacket &packet)
{
    QByteArray bytes;
    try {
        bytes = toBytes(packet);
    } catch (const EStoreError &error) {
        throw EStoreError(writeFault(path, error.message()), TFaultShape::Paragraph);
    }
    AtomicFile::write(path, bytes);
    return bytes;
}

} // namespace Datapacket
