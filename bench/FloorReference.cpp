/*
 * Reads, checks and writes working files in the program's binary datapacket layout, and writes the
 * text index, without going through the program's own store. `openFile` reads a file whole and
 * decodes its header and field descriptors into a TOpenedFile, leaving a TCursor at the first
 * record. `checkRecords` and `readRows` then walk the records with that cursor. `encodeRows`
 * produces bytes that `openFile` reads back: a 24-byte header, one descriptor per field, and
 * records made of a status byte, an empty-field map and the values. `indexBytes` turns rows into
 * index lines, one per record followed by one per previous name.
 */
#include "FloorReference.h"

#include "store/format/DatapacketBinary.h"

#include <QDate>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <stdexcept>

namespace {

constexpr qint64 JulianDayOfDayZero = 1721425; // day number 1 is 1 January of the year 1

void writeAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open, short write or commit leaves the old file and throws.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// What the record loop needs of one stored field.
struct TStoredField
{
    int Base = 0;   // 1 int, 3 bool, 6 date, 9 8-bit string
    int Size = 0;   // fixed: value bytes; varying: prefix bytes
    bool Varying = false;
};

// Reads forward through a byte range; every read goes through `take`, which throws instead of
// passing the end.
class TCursor
{
public:
    TCursor(const char *begin, const char *end) : P(begin), End(end) {}
    const char *take(qsizetype n)
    {
        if (End - P < n)
            throw std::runtime_error("truncated working file");
        const char *at = P;
        P += n;
        return at;
    }
    quint8 u8() { return quint8(*take(1)); }
    quint16 u16() { return qFromLittleEndian<quint16>(take(2)); }
    quint32 u32() { return qFromLittleEndian<quint32>(take(4)); }
    // Reads an unsigned number of 1 or 2 bytes, and 4 bytes for any other size.
    quint32 sized(int size)
    {
        switch (size) {
        case 1: return u8();
        case 2: return u16();
        default: return u32();
        }
    }

private:
    const char *P;
    const char *End;
};

void skipProperty(TCursor &in)
{
    // The skipped bytes are the property's name, preceded by its one-byte length.
    in.take(in.u8());
    const quint32 word = in.u32();
    // The low 16 bits are the size of one value: the element size of an array, the length-prefix
    // size of a varying value, or the byte count of a fixed one.
    const int size = int(word & 0xFFFF);
    if (word & 0x00800000) // array
        in.take(qsizetype(in.u32()) * size);
    else if (word & 0x00400000) // varying
        in.take(in.sized(size));
    else
        in.take(size);
}

// Reads a field's property; gives its value when it is a small fixed number (a text's
// width), else -1.
qint64 readProperty(TCursor &in, QByteArrayView &name)
{
    const int nameSize = in.u8();
    name = QByteArrayView(in.take(nameSize), nameSize);
    const quint32 word = in.u32();
    const int size = int(word & 0xFFFF);
    if (word & 0x00800000) { // array
        in.take(qsizetype(in.u32()) * size);
        return -1;
    }
    if (word & 0x00400000) { // varying
        in.take(in.sized(size));
        return -1;
    }
    if (size > 4) {
        in.take(size);
        return -1;
    }
    // Only fixed values of up to 4 bytes are returned as numbers; larger or varying ones are
    // skipped and give -1.
    return qint64(in.sized(size));
}

// The file read whole, its layout decoded and the cursor at the first record.
struct TOpenedFile
{
    QByteArray Data;
    QList<TStoredField> Fields;
    QList<int> Widths; // a text's most bytes, else 0
    quint32 RecordCount = 0;
};

// The cursor is left pointing into the returned Data, so the caller must keep the returned
// TOpenedFile alive for as long as it reads with the cursor.
TOpenedFile openFile(const QString &path, TCursor &in)
{
    TOpenedFile opened;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open " + path.toStdString());
    opened.Data = file.readAll();
    in = TCursor(opened.Data.constData(), opened.Data.constData() + opened.Data.size());
    // Of the 24-byte header, only the field count at offset 12 and the record count at offset 14
    // are used; the other bytes are skipped.
    in.take(12);
    const int fieldCount = in.u16();
    opened.RecordCount = in.u32();
    in.take(6);

    opened.Fields.resize(fieldCount);
    opened.Widths.resize(fieldCount);
    for (int f = 0; f < fieldCount; ++f) {
        TStoredField &field = opened.Fields[f];
        in.take(in.u8());
        const quint32 word = in.u32();
        // Bits 16–21 give the base, the low 16 bits the size, and the 0x00400000 bit marks a
        // varying field whose size is that of its length prefix.
        field.Base = int((word >> 16) & 0x3F);
        field.Size = int(word & 0xFFFF);
        field.Varying = word & 0x00400000;
        // Each field descriptor has a 16-bit word here that is ignored, followed by its count of
        // properties.
        in.u16();
        for (int count = in.u16(); count > 0; --count) {
            QByteArrayView name;
            const qint64 value = readProperty(in, name);
            // Only WIDTH is kept; a field with no such property keeps width 0.
            if (name == "WIDTH")
                opened.Widths[f] = int(value);
        }
    }
    // The file-level properties after the last field descriptor are skipped, so the cursor ends at
    // the first record.
    for (int count = in.u16(); count > 0; --count)
        skipProperty(in);
    return opened;
}

} // namespace

namespace FloorReference {

QList<qsizetype> checkRecords(const QString &path)
{
    // Stored dates count days with 1 January of the year 1 as day 1, so the valid range runs from
    // 1 to the day number of 31 December 9999.
    static const qint32 LastDay = qint32(QDate(9999, 12, 31).toJulianDay() - JulianDayOfDayZero);
    TCursor in(nullptr, nullptr);
    const TOpenedFile opened = openFile(path, in);
    const char *const begin = opened.Data.constData();
    const qsizetype fieldCount = opened.Fields.size();
    // Two map bits per field, four fields per byte: 17 fields need (17 + 3) / 4 = 5 bytes.
    const int mapBytes = int((fieldCount + 3) / 4);
    QList<qsizetype> places;
    places.reserve(opened.RecordCount);
    for (quint32 r = 0; r < opened.RecordCount; ++r) {
        const char *const at = in.take(1); // status: the file is merged
        // Each entry is the offset, from the start of the file, of the record's status byte.
        places.append(at - begin);
        const char *map = in.take(mapBytes);
        for (qsizetype f = 0; f < fieldCount; ++f) {
            // Field 5, for example, is read from byte 1 at shift 2; any nonzero pair of bits marks
            // the field as empty, and no value bytes follow for it.
            if ((uchar(map[f / 4]) >> (2 * (f % 4))) & 3)
                continue; // empty
            const TStoredField &field = opened.Fields[f];
            if (field.Varying) {
                const quint32 length = in.sized(field.Size);
                // A varying field without a WIDTH property has width 0, so any text stored in it
                // fails here.
                if (qint64(length) > opened.Widths[f])
                    throw std::runtime_error("text longer than its width");
                in.take(length);
            } else if (field.Base == 6) {
                const qint32 day = qint32(in.u32());
                if (day < 1 || day > LastDay)
                    throw std::runtime_error("date out of range");
            } else {
                // Integers and booleans are skipped by their stored size without being checked.
                in.take(field.Size);
            }
        }
    }
    return places;
}

QList<TNoticeRow> readRows(const QString &path)
{
    TCursor in(nullptr, nullptr);
    const TOpenedFile opened = openFile(path, in);
    const QList<TStoredField> &fields = opened.Fields;
    const int fieldCount = int(fields.size());
    const int mapBytes = (fieldCount + 3) / 4;
    DatapacketDetail::TTextBlocks texts;
    QList<TNoticeRow> rows;
    rows.reserve(opened.RecordCount);
    for (quint32 r = 0; r < opened.RecordCount; ++r) {
        in.u8(); // status: the file is merged
        const char *map = in.take(mapBytes);
        TNoticeRow row(fieldCount);
        for (int f = 0; f < fieldCount; ++f) {
            if ((uchar(map[f / 4]) >> (2 * (f % 4))) & 3)
                continue; // empty
            const TStoredField &field = fields[f];
            if (field.Varying) {
                const quint32 length = in.sized(field.Size);
                const char *bytes = in.take(length);
                // Bytes after the first NUL within the stated length are dropped, so the one-NUL
                // form that encodeRows writes for an empty text reads back as empty.
                row[f] = texts.text(QByteArrayView(bytes, qstrnlen(bytes, length)));
            } else if (field.Base == 6) {
                row[f] = QDate::fromJulianDay(qint32(in.u32()) + JulianDayOfDayZero);
            } else if (field.Base == 3) {
                // Booleans and integers are read at their stored size of 1, 2 or 4 bytes; a
                // boolean is true for any nonzero value.
                row[f] = in.sized(field.Size) != 0;
            } else {
                row[f] = int(in.sized(field.Size));
            }
        }
        rows.append(std::move(row));
    }
    return rows;
}

QByteArray encodeRows(const TNoticeLayout &layout, const QList<TNoticeRow> &rows)
{
    QByteArray out;
    const auto put = [&out](auto value) {
        char bytes[sizeof(value)];
        qToLittleEndian(value, bytes);
        out.append(bytes, sizeof(value));
    };
    const int fieldCount = layout.fieldCount();
    // Room for the 24-byte header, filled in at the end once the field count, record count and
    // data offset are known.
    out.resize(24);
    for (const TNoticeField &field : layout.Fields) {
        const QByteArray name = field.Name.toLatin1();
        out.append(char(name.size())).append(name);
        switch (field.Type) {
        case TNoticeFieldType::Text:
            // openFile reads this word as base 9, varying, with a one-byte length prefix. The two
            // 16-bit words after it are the ignored word and a count of one property: WIDTH, a
            // 2-byte fixed number holding the field's size.
            put(quint32(0x00490001));
            put(quint16(0));
            put(quint16(1));
            out.append(char(5)).append("WIDTH");
            put(quint32(0x00020002));
            put(quint16(field.Size));
            break;
        // For the other types the 32-bit zero is read as the ignored word followed by a count of 0
        // properties.
        case TNoticeFieldType::Date: put(quint32(0x00060004)); put(quint32(0)); break;
        case TNoticeFieldType::Boolean: put(quint32(0x00030002)); put(quint32(0)); break;
        case TNoticeFieldType::Integer: put(quint32(0x00010004)); put(quint32(0)); break;
        }
    }
    // No file-level properties.
    put(quint16(0));
    const qsizetype dataOffset = out.size();
    const int mapBytes = (fieldCount + 3) / 4;
    for (const TNoticeRow &row : rows) {
        out.append('\0');
        const qsizetype mapAt = out.size();
        out.append(mapBytes, '\0');
        for (int f = 0; f < fieldCount; ++f) {
            const QVariant &value = row[f];
            if (value.isNull()) {
                // Sets the low bit of the field's pair, which the readers take as empty.
                out[mapAt + f / 4] = char(out[mapAt + f / 4] | (1 << (2 * (f % 4))));
                continue;
            }
            switch (layout.Fields[f].Type) {
            case TNoticeFieldType::Text: {
                const QByteArray bytes = value.toByteArray();
                if (bytes.isEmpty())
                    out.append(char(1)).append('\0');
                else
                    out.append(char(bytes.size())).append(bytes);
                break;
            }
            case TNoticeFieldType::Date: put(quint32(value.toDate().toJulianDay() - JulianDayOfDayZero)); break;
            case TNoticeFieldType::Boolean: put(quint16(value.toBool() ? 1 : 0)); break;
            case TNoticeFieldType::Integer: put(qint32(value.toInt())); break;
            }
        }
    }
    uchar *header = reinterpret_cast<uchar *>(out.data());
    qToLittleEndian<quint32>(0xBDE01996, header);
    qToLittleEndian<quint16>(1, header + 4);
    qToLittleEndian<quint16>(0, header + 6);
    qToLittleEndian<quint32>(24, header + 8);
    qToLittleEndian<quint16>(quint16(fieldCount), header + 12);
    qToLittleEndian<quint32>(quint32(rows.size()), header + 14);
    qToLittleEndian<quint32>(3, header + 18);
    // The header is written last because the field count, record count and data offset are only
    // known now.
    qToLittleEndian<quint16>(quint16(dataOffset), header + 22);
    return out;
}

void writeRows(const QString &path, const TNoticeLayout &layout, const QList<TNoticeRow> &rows)
{
    writeAtomically(path, encodeRows(layout, rows));
}

namespace {

QByteArrayView bytesOf(const QVariant &value)
{
    // Dates, booleans and null values all give an empty view. The view refers to the variant's own
    // bytes, so the row must outlive it.
    if (value.typeId() != QMetaType::QByteArray)
        return {};
    return *static_cast<const QByteArray *>(value.constData());
}

// A blank or control is a byte of 32 or less in every 8-bit code page.
QByteArrayView trimmed(QByteArrayView bytes)
{
    // For example, "  SMITH " gives "SMITH".
    qsizetype from = 0;
    qsizetype to = bytes.size();
    while (from < to && uchar(bytes[from]) <= ' ')
        ++from;
    while (to > from && uchar(bytes[to - 1]) <= ' ')
        --to;
    return bytes.sliced(from, to - from);
}

constexpr const char *MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char *UpperMonthNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Digits are collected least significant first, padded with zeros, then appended in reverse: 5
// with atLeast 2 gives "05", and 2021 with atLeast 4 gives "2021".
void appendDigits(QByteArray &out, int value, int atLeast)
{
    char digits[12];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n < atLeast)
        digits[n++] = '0';
    while (n > 0)
        out += digits[--n];
}

// The index form of a name: surname, ", ", given names, blanks around each dropped.
void appendName(QByteArray &out, QByteArrayView stored)
{
    const QByteArrayView name = trimmed(stored);
    if (name.isEmpty())
        return;
    const qsizetype comma = name.indexOf(',');
    // A name with no comma is all surname: "SMITH" gives "SMITH, ". " SMITH , John " gives "SMITH,
    // John". An empty or blank name appends nothing, which the previous-name loop relies on.
    if (comma < 0) {
        out += name;
        out += ", ";
        return;
    }
    out += trimmed(name.first(comma));
    out += ", ";
    out += trimmed(name.sliced(comma + 1));
}

// "d/m/yyyy" as "dd Mon yyyy", "yyyy" as itself.
void appendBirthDate(QByteArray &out, QByteArrayView stored)
{
    const QByteArrayView date = trimmed(stored);
    const qsizetype lastSlash = date.lastIndexOf('/');
    if (lastSlash < 0) {
        out += date;
        return;
    }
    // With two slashes, "3/7/1931" gives "03 Jul 1931"; text without a slash, such as "1931", is
    // copied as it stands.
    const qsizetype firstSlash = date.indexOf('/');
    const int day = date.first(firstSlash).toInt();
    const int month = date.sliced(firstSlash + 1, lastSlash - firstSlash - 1).toInt();
    appendDigits(out, day, 2);
    out += ' ';
    out += MonthNames[month - 1];
    out += ' ';
    out += date.sliced(lastSlash + 1);
}

} // namespace

QByteArray indexBytes(const QByteArray &headerLine, const QList<TNoticeRow> &rows)
{
    using namespace Layout3;
    QByteArray out;
    // The 200 bytes per row only reserve room and set no limit.
    out.reserve(headerLine.size() + 4 + rows.size() * 200);
    out += headerLine;
    out += "\r\n\r\n";
    for (const TNoticeRow &row : rows) {
        const qsizetype nameAt = out.size();
        appendName(out, bytesOf(row[FullName]));
        const qsizetype nameEnd = out.size();
        out += ';';
        // Each record's line holds name;event;age;type;description;new flag, followed by a blank
        // line.
        const QByteArrayView noticeType = trimmed(bytesOf(row[NoticeType]));
        const QByteArrayView obitRange = bytesOf(row[ObitRange]);
        // An "O" notice that has an obituary range shows the range instead of a date. Any other
        // notice shows a date such as "05MAR2021", followed by its date type unless that type is
        // "D".
        if (noticeType == "O" && !obitRange.isEmpty()) {
            out += obitRange;
        } else {
            const QDate date = row[EventDate].toDate();
            appendDigits(out, date.day(), 2);
            out += UpperMonthNames[date.month() - 1];
            appendDigits(out, date.year(), 4);
            const QByteArrayView dateType = bytesOf(row[DateType]);
            if (dateType != "D")
                out += trimmed(dateType);
        }
        out += ';';
        const QByteArrayView age = bytesOf(row[Age]);
        const QByteArrayView ageType = bytesOf(row[AgeType]);
        // A leading C or c marks the age as circa, and the unit is shown unless it is "y": "C80"
        // with "y" gives "(c80)", and "3" with "m" gives "(3m)". When age and unit are both empty,
        // no parentheses are written.
        const bool circa = !age.isEmpty() && (age[0] == 'C' || age[0] == 'c');
        const QByteArrayView ageNumber = circa ? age.sliced(1) : age;
        const QByteArrayView ageUnit = ageType != "y" ? trimmed(ageType) : QByteArrayView();
        if (circa || !ageNumber.isEmpty() || !ageUnit.isEmpty()) {
            out += '(';
            if (circa)
                out += 'c';
            out += ageNumber;
            out += ageUnit;
            out += ')';
        }
        out += ';';
        out += noticeType;
        out += ';';
        const qsizetype descriptionAt = out.size();
        // The separator goes only before a piece that follows another, giving for example "at
        // Hospital, late of Town (born 03 Jul 1931 Place), to be checked".
        const auto add = [&out, descriptionAt](const char *separator, const char *label, QByteArrayView piece) {
            if (out.size() > descriptionAt)
                out += separator;
            out += label;
            out += piece;
        };
        if (const QByteArrayView at = trimmed(bytesOf(row[AtLocn])); !at.isEmpty())
            add(", ", "at ", at);
        if (const QByteArrayView lateOf = trimmed(bytesOf(row[LateOfLocn])); !lateOf.isEmpty())
            add(", ", "late of ", lateOf);
        if (const QByteArrayView formerlyOf = trimmed(bytesOf(row[FormerlyOfLocn])); !formerlyOf.isEmpty())
            add(", ", "formerly of ", formerlyOf);
        const QByteArrayView birthDate = bytesOf(row[BirthDate]);
        const QByteArrayView birthPlace = trimmed(bytesOf(row[BirthLocn]));
        if (!trimmed(birthDate).isEmpty() || !birthPlace.isEmpty()) {
            add(" ", "(born", {});
            if (!trimmed(birthDate).isEmpty()) {
                out += ' ';
                appendBirthDate(out, birthDate);
            }
            if (!birthPlace.isEmpty()) {
                out += ' ';
                out += birthPlace;
            }
            out += ')';
        }
        if (row[CheckNotice].toBool())
            add(", ", "to be checked", {});
        out += ';';
        if (row[NewNotice].toBool())
            out += 'Y';
        out += "\r\n\r\n";
        for (int previous : {PrevName1, PrevName2, PrevName3}) {
            const qsizetype lineAt = out.size();
            appendName(out, bytesOf(row[previous]));
            // A blank previous name writes nothing and gets no line of its own.
            if (out.size() == lineAt)
                continue;
            // Each previous name gets a cross-reference line "PREVIOUS, Name;;;type;see SURNAME,
            // Given;" that points to the record's own name.
            out += ";;;";
            out += noticeType;
            out += ";see ";
            // The name was written once on the record's line: copied from there.
            out.append(out.constData() + nameAt, nameEnd - nameAt);
            out += ";\r\n\r\n";
        }
    }
    // An empty list still gives the header line and blank line, followed by "No listings".
    if (rows.isEmpty())
        out += "No listings\r\n";
    return out;
}

void writeIndex(const QString &path, const QByteArray &headerLine, const QList<TNoticeRow> &rows)
{
    writeAtomically(path, indexBytes(headerLine, rows));
}

} // namespace FloorReference
