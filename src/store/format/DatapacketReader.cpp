// The binary datapacket form: a 24-byte header, the field descriptors, the packet
// properties and the record images. Every count and length is checked against the
// bytes that are left before anything is read or allocated, so a damaged file gives
// a message and never a crash or a runaway allocation.
#include "store/format/DatapacketBinary.h"

#include "store/files/StoreError.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace DatapacketDetail {
namespace {

// looksBinary accepts both values, so a file in the early form reaches readLayout and gets its own
// message instead of going to another reader.
constexpr quint32 Magic = 0xBDE01996;
constexpr quint32 OldCookie = 0x0000ABCD;
constexpr int HeaderSize = 24;

// A type word packs the size in bits 0-15, the base type in bits 16-21, the varying bit, the array
// bit and three composite bits; property type words may also set bit 31, which is masked off
// before the word is used.
constexpr quint32 SizeMask = 0x0000FFFF;
constexpr quint32 BaseMask = 0x003F0000;
constexpr quint32 VaryingBit = 0x00400000;
constexpr quint32 ArrayBit = 0x00800000;
constexpr quint32 CompositeMask = 0x07000000;
constexpr quint32 PropertyCarryBit = 0x80000000;

QString typeWordText(quint32 word)
{
    // Eight upper-case hex digits with leading zeros, for example 0x1A gives "0x0000001A".
    return QStringLiteral("0x%1").arg(QString::number(word, 16).toUpper().rightJustified(8, QLatin1Char('0')));
}

QString unsupportedName(quint32 word)
{
    // The composite and array bits are checked before the base type, so either one names the field
    // whatever its base type.
    if (word & CompositeMask)
        return QStringLiteral("composite field");
    if (word & ArrayBit)
        return QStringLiteral("array");
    switch ((word & BaseMask) >> 16) {
    case TypeBcd: return QStringLiteral("BCD");
    case TypeAdt: return QStringLiteral("ADT");
    case TypeArray: return QStringLiteral("array");
    case TypeNested: return QStringLiteral("nested table");
    case TypeRef: return QStringLiteral("reference");
    case TypeBigDecimal: return QStringLiteral("big decimal");
    case TypeSqlTimestamp: return QStringLiteral("SQL timestamp");
    case TypeFmtBcd: return QStringLiteral("FMTBCD");
    default: return QStringLiteral("unknown type %1").arg((word & BaseMask) >> 16);
    }
}

QByteArray cutAtNul(const QByteArray &bytes)
{
    // Text properties may be stored with a NUL terminator; everything from the first NUL on is
    // dropped, and bytes without one are kept whole.
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

QString fromUtf16Le(TCursor &in, const QByteArray &bytes)
{
    // The fault goes through the cursor so that the message carries the place and record being
    // read.
    if (bytes.size() % 2 != 0)
        in.fault(QStringLiteral("wide text has an odd number of bytes"));
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 * i));
    return text;
}

// An 80-bit extended float: sign and 15-bit exponent, then a 64-bit mantissa with an
// explicit integer bit.
double fromExtended(const uchar *p)
{
    // The explicit integer bit sits at bit 63, so 63 is taken off the unbiased exponent along with
    // the bias of 16383: 1.0 is stored as mantissa 0x8000000000000000 with exponent 16383, and
    // 2^63 times 2^(16383-16383-63) is 1. Converting the 64-bit mantissa to double rounds it to 53
    // bits.
    const quint64 mantissa = qFromLittleEndian<quint64>(p);
    const quint16 signExp = qFromLittleEndian<quint16>(p + 8);
    const bool negative = signExp & 0x8000;
    const int exponent = signExp & 0x7FFF;
    double value;
    if (exponent == 0x7FFF)
        value = (mantissa << 1) == 0 ? HUGE_VAL : std::nan("");
    else
        value = std::ldexp(double(mantissa), exponent - 16383 - 63);
    return negative ? -value : value;
}

// A property value: fixed `size` bytes, varying with a prefix of `size` bytes, or an
// array of u32 count elements of `size` bytes. Numbers of 1, 2, 4 or 8 bytes are also
// returned as `Number`.
struct TPropValue
{
    QByteArray Bytes;
    quint64 Number = 0;
    bool IsNumber = false;
    quint32 Count = 0;
};

TPropValue readPropValue(TCursor &in, quint32 word)
{
    const int size = int(word & SizeMask);
    TPropValue value;
    if (word & ArrayBit) {
        // The total is checked against the bytes left before bytes() is asked for it, so a huge
        // count in a damaged file gives a message and not an allocation of that size.
        value.Count = in.u32("array length");
        const qint64 total = qint64(value.Count) * size; // cannot overflow: both below 2^32
        if (total > in.left())
            in.fault(QStringLiteral("array of %1 elements runs past the end of the file").arg(value.Count));
        value.Bytes = in.bytes(total);
    } else if (word & VaryingBit) {
        if (size != 1 && size != 2 && size != 4)
            in.fault(QStringLiteral("length prefix of %1 bytes is not valid").arg(size));
        value.Bytes = in.varying(size);
    } else {
        value.Bytes = in.bytes(size);
        // Only these sizes get a Number, which is why WIDTH and DATASET_DELTA fault on any other
        // size.
        if (size == 1 || size == 2 || size == 4 || size == 8) {
            value.IsNumber = true;
            TCursor number(value.Bytes, QString());
            value.Number = number.unsignedOf(size);
        }
    }
    return value;
}

QString propName(TCursor &in)
{
    const int length = in.u8("property name");
    // A name of at least one byte is what lets callers count at least 6 bytes per property (length
    // byte, one name byte, four-byte type word) when they bound the property count.
    if (length == 0)
        in.fault(QStringLiteral("property without a name"));
    return QString::fromUtf8(in.bytes(length, "property name"));
}

// Reads one field descriptor in order: name, type word, attributes (read and dropped), property
// count, then the properties. The properties come before the type checks because WIDTH and SUBTYPE
// decide the size and kind of varying and byte fields.
void readField(TCursor &in, TPacketField &field, TBinField &bin)
{
    const int nameLength = in.u8("field name");
    if (nameLength == 0)
        in.fault(QStringLiteral("field without a name"));
    field.Name = QString::fromUtf8(in.bytes(nameLength, "field name"));
    // Every later fault from this descriptor names the field as well as its number.
    in.Place += QStringLiteral(" (%1)").arg(field.Name);
    const quint32 word = in.u32("field type");
    in.u16("field attributes");
    const int propCount = in.u16("property count");
    QByteArray subtype;
    // Each property takes at least a name byte, one name character and a type word.
    if (qint64(propCount) * 6 > in.left())
        in.fault(QStringLiteral("%1 properties run past the end of the file").arg(propCount));
    for (int i = 0; i < propCount; ++i) {
        const QString name = propName(in);
        const quint32 propWord = in.u32("property type") & ~PropertyCarryBit;
        const TPropValue value = readPropValue(in, propWord);
        if (name.compare(QLatin1String("WIDTH"), Qt::CaseInsensitive) == 0) {
            if (!value.IsNumber)
                in.fault(QStringLiteral("WIDTH is not a number"));
            // Only the low 32 bits count: a stored Number of 0x100000064 gives a Width of 100.
            bin.Width = qint64(value.Number & 0xFFFFFFFFu);
        } else if (name.compare(QLatin1String("SUBTYPE"), Qt::CaseInsensitive) == 0) {
            subtype = cutAtNul(value.Bytes);
        } else if (name.compare(QLatin1String("FIELDNAME"), Qt::CaseInsensitive) == 0) {
            // A non-empty FIELDNAME replaces the name read from the descriptor; an empty one
            // leaves that name as it was.
            const QByteArray longName = cutAtNul(value.Bytes);
            if (!longName.isEmpty())
                field.Name = QString::fromUtf8(longName);
        }
    }

    bin.Base = (word & BaseMask) >> 16;
    bin.Size = int(word & SizeMask);
    bin.Varying = word & VaryingBit;
    const auto unsupported = [&] {
        in.fault(QStringLiteral("the field's type, %1 (%2), is not supported")
                     .arg(unsupportedName(word), typeWordText(word)));
    };
    const auto badSize = [&] {
        in.fault(QStringLiteral("size %1 does not suit its type (%2)").arg(bin.Size).arg(typeWordText(word)));
    };
    // Composite fields and arrays hold sub-values whose layout cannot be skipped safely.
    if (word & (CompositeMask | ArrayBit))
        unsupported();
    // The varying kinds store a length prefix of this many bytes; readPropValue accepts the same
    // three sizes.
    const bool prefixOk = bin.Size == 1 || bin.Size == 2 || bin.Size == 4;
    switch (bin.Base) {
    case TypeInt:
    case TypeUInt:
        field.Kind = bin.Base == TypeInt ? TFieldKind::Int : TFieldKind::UInt;
        if (bin.Varying || (bin.Size != 1 && bin.Size != 2 && bin.Size != 4 && bin.Size != 8))
            badSize();
        field.Size = bin.Size;
        break;
    case TypeBool:
        field.Kind = TFieldKind::Bool;
        if (bin.Varying || (bin.Size != 1 && bin.Size != 2 && bin.Size != 4))
            badSize();
        break;
    case TypeFloat:
    case TypeSingle:
        field.Kind = TFieldKind::Float;
        if (bin.Varying || (bin.Size != 4 && bin.Size != 8 && bin.Size != 10))
            badSize();
        field.Size = bin.Size;
        break;
    case TypeDate:
    case TypeTime:
        field.Kind = bin.Base == TypeDate ? TFieldKind::Date : TFieldKind::Time;
        if (bin.Varying || bin.Size != 4)
            badSize();
        break;
    case TypeTimestamp:
        field.Kind = TFieldKind::DateTime;
        if (bin.Varying || bin.Size != 8)
            badSize();
        break;
    case TypeZString:
        field.Kind = TFieldKind::Text;
        if (bin.Varying) {
            if (!prefixOk)
                badSize();
            if (bin.Width < 0)
                in.fault(QStringLiteral("text field without a WIDTH"));
            if (bin.Width == 0)
                in.fault(QStringLiteral("text field with a WIDTH of 0"));
            // A negative Width counts as no WIDTH at all. The width is capped at the largest int;
            // a varying text longer than it is cut, with a warning, when read.
            field.Size = int(qMin<qint64>(bin.Width, 0x7FFFFFFF));
        } else {
            if (bin.Size < 1)
                badSize();
            field.Size = bin.Size;
        }
        break;
    case TypeUnicode:
        field.Kind = TFieldKind::WideText;
        if (bin.Varying ? !prefixOk : (bin.Size < 2 || bin.Size % 2 != 0))
            badSize();
        // Sizes are in characters: a varying field with a WIDTH of 200 bytes holds 100 characters,
        // a fixed field of 40 bytes holds 20. A varying field without a WIDTH gets size 0, and
        // readValue then cuts nothing.
        field.Size = bin.Varying ? (bin.Width < 0 ? 0 : int(qMin<qint64>(bin.Width / 2, 0x7FFFFFFF)))
                                 : bin.Size / 2;
        break;
    case TypeBytes:
        if (bin.Varying && !prefixOk)
            badSize();
        // The subtype is compared without regard to case; any other subtype, or none, gives plain
        // bytes.
        if (subtype.compare("Text", Qt::CaseInsensitive) == 0)
            field.Kind = TFieldKind::Memo;
        else if (subtype.compare("WideText", Qt::CaseInsensitive) == 0)
            field.Kind = TFieldKind::WideMemo;
        else
            field.Kind = TFieldKind::Bytes;
        field.Size = bin.Varying ? (bin.Width < 0 ? 0 : int(qMin<qint64>(bin.Width, 0x7FFFFFFF))) : bin.Size;
        break;
    default:
        unsupported();
    }
}

// Decodes one stored value at the cursor using the base type that readField checked; readRecord
// calls it only for fields whose map code is 0.
QVariant readValue(TCursor &in, const TPacketField &field, const TBinField &bin, QStringList &warnings,
                   TTextBlocks &texts)
{
    switch (bin.Base) {
    case TypeInt: {
        const quint64 raw = in.unsignedOf(bin.Size);
        const int shift = 64 - 8 * bin.Size;
        // Sign extension by shifting: for a 2-byte value 0xFFFE the shift is 48, and shifting up
        // then arithmetically down gives -2.
        return QVariant::fromValue(qint64(raw << shift) >> shift);
    }
    case TypeUInt:
        return QVariant::fromValue(quint64(in.unsignedOf(bin.Size)));
    case TypeBool:
        return QVariant(in.unsignedOf(bin.Size) != 0);
    case TypeFloat:
    case TypeSingle: {
        const uchar *p = in.take(bin.Size);
        if (bin.Size == 4) {
            // The bits are copied into a float rather than cast through a pointer; the float is
            // widened to double for the QVariant.
            const quint32 bits = qFromLittleEndian<quint32>(p);
            float f;
            std::memcpy(&f, &bits, 4);
            return QVariant(double(f));
        }
        if (bin.Size == 10)
            return QVariant(fromExtended(p));
        const quint64 bits = qFromLittleEndian<quint64>(p);
        double d;
        std::memcpy(&d, &bits, 8);
        return QVariant(d);
    }
    case TypeDate: {
        const qint32 day = qint32(in.u32());
        // Day numbers run from 1 to LastDayNumber; day 1 plus JulianDayOfDayZero is Julian day
        // 1721426, 1 January of the year 1.
        if (day < 1 || day > LastDayNumber)
            in.fault(QStringLiteral("date number %1 is out of range").arg(day));
        return QVariant(QDate::fromJulianDay(day + JulianDayOfDayZero));
    }
    case TypeTime: {
        const qint32 ms = qint32(in.u32());
        if (ms < 0 || ms >= MsecsPerDay)
            in.fault(QStringLiteral("time %1 ms is out of range").arg(ms));
        return QVariant(QTime::fromMSecsSinceStartOfDay(ms));
    }
    case TypeTimestamp: {
        const quint64 bits = qFromLittleEndian<quint64>(in.take(8));
        double stamp;
        std::memcpy(&stamp, &bits, 8);
        // A timestamp counts milliseconds from day zero, so it must lie within days 1 to
        // LastDayNumber: 86400000 is the first valid value, and NaN or infinity is refused before
        // floor.
        if (!std::isfinite(stamp) || stamp < double(MsecsPerDay)
            || stamp >= double(LastDayNumber + 1) * MsecsPerDay)
            in.fault(QStringLiteral("timestamp %1 is out of range").arg(stamp, 0, 'g', 17));
        // Any fraction of a millisecond is dropped: 86400000.7 gives day 1 at time 00:00:00.000,
        // in UTC.
        const auto whole = qint64(std::floor(stamp));
        const qint64 day = whole / MsecsPerDay;
        const QDate date = QDate::fromJulianDay(day + JulianDayOfDayZero);
        return QVariant(QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(whole % MsecsPerDay)), Qt::UTC));
    }
    case TypeZString: {
        // The text ends at its first NUL; it is copied once, already cut.
        const QByteArrayView stored = bin.Varying ? in.varyingView(bin.Size) : in.view(bin.Size);
        // qstrnlen stops at the end of the stored bytes, so a text without a NUL keeps all of
        // them.
        QByteArrayView text = stored.first(qsizetype(qstrnlen(stored.data(), size_t(stored.size()))));
        if (bin.Varying && text.size() > field.Size) {
            warnings << QStringLiteral("%1: %2 bytes cut to the field's width of %3")
                            .arg(in.where()).arg(text.size()).arg(field.Size);
            text = text.first(field.Size);
        }
        return QVariant(texts.text(text));
    }
    case TypeUnicode: {
        QString text = fromUtf16Le(in, bin.Varying ? in.varying(bin.Size) : in.bytes(bin.Size));
        // As with narrow text, the value ends at its first NUL; the width cut only happens when
        // the field has a WIDTH (Width not negative).
        const qsizetype nul = text.indexOf(QChar(0));
        if (nul >= 0)
            text.truncate(nul);
        if (bin.Varying && bin.Width >= 0 && text.size() > field.Size) {
            warnings << QStringLiteral("%1: %2 characters cut to the field's width of %3")
                            .arg(in.where()).arg(text.size()).arg(field.Size);
            text.truncate(field.Size);
        }
        return QVariant(text);
    }
    default: { // TypeBytes
        // A WideMemo is decoded from UTF-16 little-endian; Memo and Bytes stay raw bytes.
        const QByteArray bytes = bin.Varying ? in.varying(bin.Size) : in.bytes(bin.Size);
        if (field.Kind == TFieldKind::WideMemo)
            return QVariant(fromUtf16Le(in, bytes));
        return QVariant(bytes);
    }
    }
}

} // namespace

bool looksBinary(const QByteArray &data)
{
    // Fewer than four bytes cannot hold the first word, so the data is not taken as binary.
    if (data.size() < 4)
        return false;
    const quint32 first = qFromLittleEndian<quint32>(data.constData());
    return first == Magic || first == OldCookie;
}

// The header is read in this order: magic, major and minor version, header size, field count (16
// bits), record count, flags and data offset (16 bits), 4+2+2+4+2+4+4+2 = 24 bytes. Flag bit 0
// must be set and bit 15 must not. The descriptors start at the stored header size, so any extra
// header bytes are skipped.
TBinaryLayout readLayout(TCursor &in)
{
    in.Place = QStringLiteral("header");
    if (in.size() < HeaderSize)
        in.fault(QStringLiteral("the file is too short to be a datapacket"));
    const quint32 magic = in.u32();
    if (magic == OldCookie)
        in.fault(QStringLiteral("this early binary form is not supported"));
    if (magic != Magic)
        in.fault(QStringLiteral("not a datapacket file"));
    const int major = in.u16();
    const int minor = in.u16();
    if (major > 3 || minor > 3)
        in.fault(QStringLiteral("version %1.%2 is not supported").arg(major).arg(minor));
    const quint32 headerSize = in.u32();
    const int fieldCount = in.u16();
    const quint32 recordCount = in.u32();
    const quint32 flags = in.u32();
    const int dataOffset = in.u16();
    if (!(flags & 1))
        in.fault(QStringLiteral("the file holds no field definitions"));
    if (flags & 0x8000)
        in.fault(QStringLiteral("binary header with an XML body is not supported"));
    if (headerSize < HeaderSize || headerSize >= quint64(in.size()))
        in.fault(QStringLiteral("header size %1 is not valid").arg(headerSize));
    if (fieldCount < 1)
        in.fault(QStringLiteral("the file has no fields"));
    in.seek(headerSize);

    TBinaryLayout layout;
    // Each descriptor takes at least 10 bytes.
    if (qint64(fieldCount) * 10 > in.left())
        in.fault(QStringLiteral("%1 field definitions run past the end of the file").arg(fieldCount));
    layout.Fields.resize(fieldCount);
    layout.Bins.resize(fieldCount);
    for (int i = 0; i < fieldCount; ++i) {
        in.Place = QStringLiteral("field %1").arg(i + 1);
        readField(in, layout.Fields[i], layout.Bins[i]);
    }

    in.Place = QStringLiteral("packet properties");
    const int propCount = in.u16("property count");
    if (qint64(propCount) * 6 > in.left())
        in.fault(QStringLiteral("%1 properties run past the end of the file").arg(propCount));
    for (int i = 0; i < propCount; ++i) {
        const QString name = propName(in);
        const quint32 word = in.u32("property type") & ~PropertyCarryBit;
        const TPropValue value = readPropValue(in, word);
        if (name.compare(QLatin1String("CHANGE_LOG"), Qt::CaseInsensitive) == 0) {
            // The values were already checked against the file's length in readPropValue, so
            // reading Count four-byte words from Bytes stays inside it.
            if (!(word & ArrayBit) || (word & SizeMask) != 4)
                in.fault(QStringLiteral("CHANGE_LOG is not a list of 32-bit numbers"));
            layout.HasChangeLog = true;
            layout.ChangeLog.resize(value.Count);
            for (quint32 k = 0; k < value.Count; ++k)
                layout.ChangeLog[k] = qFromLittleEndian<quint32>(value.Bytes.constData() + 4 * k);
        } else if (name.compare(QLatin1String("DATASET_DELTA"), Qt::CaseInsensitive) == 0) {
            // A table saved as a table stores DATASET_DELTA as the number 0; anything else is
            // refused.
            if (!value.IsNumber || value.Number != 0)
                in.fault(QStringLiteral("this is a packet of changes, not a saved table"));
        }
    }
    // The stored data offset is only checked when flag bit 1 is set.
    if ((flags & 2) && dataOffset != in.pos())
        in.fault(QStringLiteral("the header places the records at %1, but they start at %2")
                     .arg(dataOffset).arg(in.pos()));

    // Each record takes at least its status byte and a map of two bits per field: with 10 fields
    // the map is 3 bytes, so 1000 records need 4000 bytes left.
    const qint64 mapBytes = (fieldCount + 3) / 4;
    if (qint64(recordCount) * (1 + mapBytes) > in.left())
        in.fault(QStringLiteral("%1 records run past the end of the file").arg(recordCount));
    layout.RecordCount = recordCount;
    return layout;
}

// The map holds two bits per field, four fields to a byte. Code 0 means a value is stored and
// read; code 2 adds the field to Unchanged; every code other than 0 leaves the cell an invalid
// QVariant. Record and Field are set on the cursor so that a fault names them; Field points into
// layout.
void readRecord(TCursor &in, const TBinaryLayout &layout, quint32 number, TRawRecord &record,
                QStringList &warnings, TTextBlocks &texts)
{
    const int fieldCount = int(layout.Fields.size());
    in.Record = number;
    in.Field = nullptr;
    record.Status = in.u8("record");
    const uchar *map = in.take((fieldCount + 3) / 4, "record");
    // Reserved first so that the row is allocated at its size: growing an empty list
    // rounds its block up to the next power of two, near twice the memory per row.
    record.Cells.reserve(fieldCount);
    record.Cells.resize(fieldCount);
    QVariant *cells = record.Cells.data();
    for (int f = 0; f < fieldCount; ++f) {
        const int code = mapCode(map, f);
        if (code == 2)
            record.Unchanged.append(f);
        if (code != 0)
            continue;
        in.Field = &layout.Fields[f].Name;
        cells[f] = readValue(in, layout.Fields[f], layout.Bins[f], warnings, texts);
    }
}

quint32 recoverRecordsPastCount(TCursor &in, const TBinaryLayout &layout, QStringList &warnings,
                                const std::function<void(qsizetype start, TRawRecord &record)> &take)
{
    // Nothing past the header's count is taken from a file with a change log.
    if (layout.HasChangeLog)
        return 0;
    // Bits 0x04 and 0x08 are allowed here along with the named ones; a status with any other bit
    // set ends recovery.
    constexpr quint8 KnownStatus = StatusSuperseded | StatusDeleted | 0x04 | 0x08 | StatusUnused;
    const int fieldCount = int(layout.Fields.size());
    quint32 recovered = 0;
    TTextBlocks texts;
    while (in.left() > 0) {
        const qsizetype start = in.pos();
        TRawRecord record;
        QStringList cut; // a record that needs a cut is none this program wrote
        bool whole = true;
        try {
            // A record whose status or field map holds what no record holds is bytes
            // left over, not a record.
            const quint8 status = in.u8("record");
            // The status and map are checked before reading, then the cursor goes back so that
            // readRecord reads the record from its start.
            const uchar *map = in.take((fieldCount + 3) / 4, "record");
            for (int f = 0; whole && f < fieldCount; ++f)
                whole = mapCode(map, f) != 3;
            whole = whole && (status & ~KnownStatus) == 0;
            in.seek(start);
            if (whole)
                readRecord(in, layout, layout.RecordCount + recovered + 1, record, cut, texts);
        } catch (const EStoreError &) {
            whole = false;
        }
        // A fault or any warning ends the scan at the start of that record, so warnOfBytesLeft
        // counts its bytes as left over.
        if (!whole || !cut.isEmpty()) {
            in.seek(start);
            break;
        }
        // take gets the record's start offset as well, so a caller can note where the record lies
        // instead of keeping it.
        take(start, record);
        ++recovered;
    }
    if (recovered > 0)
        warnings << (recovered == 1 ? QStringLiteral("1 record after the %1 the file's header counts was recovered")
                                    : QStringLiteral("%2 records after the %1 the file's header counts were recovered"))
                        .arg(layout.RecordCount)
                        .arg(recovered);
    return recovered;
}

void warnOfBytesLeft(const TCursor &in, QStringList &warnings)
{
    // Only the byte count is reported; those bytes are not read.
    if (in.left() > 0)
        warnings << QStringLiteral("%1 bytes after the last record ignored").arg(in.left());
}

// Reads the whole packet: the layout, every record the header counts in order, then any whole
// records after them, then a warning for bytes still left. Recovery starts where the last counted
// record ends, and the leftover warning comes after it so that recovered records are not counted
// as leftover bytes. A fault at any step ends the read.
TRawPacket readBinary(const QByteArray &data, const QString &fileName)
{
    TCursor in(data, fileName);
    const TBinaryLayout layout = readLayout(in);
    TRawPacket raw;
    raw.Fields = layout.Fields;
    raw.HasChangeLog = layout.HasChangeLog;
    raw.ChangeLog = layout.ChangeLog;
    raw.Records.resize(layout.RecordCount);
    TTextBlocks texts;
    for (quint32 r = 0; r < layout.RecordCount; ++r)
        readRecord(in, layout, r + 1, raw.Records[r], raw.Warnings, texts);
    recoverRecordsPastCount(in, layout, raw.Warnings,
                            [&raw](qsizetype, TRawRecord &record) { raw.Records.append(std::move(record)); });
    warnOfBytesLeft(in, raw.Warnings);
    return raw;
}

} // namespace DatapacketDetail
