#include "FloorReference.h"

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
    in.take(in.u8());
    const quint32 word = in.u32();
    const int size = int(word & 0xFFFF);
    if (word & 0x00800000) // array
        in.take(qsizetype(in.u32()) * size);
    else if (word & 0x00400000) // varying
        in.take(in.sized(size));
    else
        in.take(size);
}

} // namespace

namespace FloorReference {

QList<TNoticeRow> readRows(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open " + path.toStdString());
    const QByteArray data = file.readAll();
    TCursor in(data.constData(), data.constData() + data.size());
    in.take(12);
    const int fieldCount = in.u16();
    const quint32 recordCount = in.u32();
    in.take(6);

    QList<TStoredField> fields(fieldCount);
    for (TStoredField &field : fields) {
        in.take(in.u8());
        const quint32 word = in.u32();
        field.Base = int((word >> 16) & 0x3F);
        field.Size = int(word & 0xFFFF);
        field.Varying = word & 0x00400000;
        in.u16();
        for (int count = in.u16(); count > 0; --count)
            skipProperty(in);
    }
    for (int count = in.u16(); count > 0; --count)
        skipProperty(in);

    const int mapBytes = (fieldCount + 3) / 4;
    QList<TNoticeRow> rows;
    rows.reserve(recordCount);
    for (quint32 r = 0; r < recordCount; ++r) {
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
                row[f] = QByteArray(bytes, qstrnlen(bytes, length));
            } else if (field.Base == 6) {
                row[f] = QDate::fromJulianDay(qint32(in.u32()) + JulianDayOfDayZero);
            } else if (field.Base == 3) {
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
    out.resize(24);
    for (const TNoticeField &field : layout.Fields) {
        const QByteArray name = field.Name.toLatin1();
        out.append(char(name.size())).append(name);
        switch (field.Type) {
        case TNoticeFieldType::Text:
            put(quint32(0x00490001));
            put(quint16(0));
            put(quint16(1));
            out.append(char(5)).append("WIDTH");
            put(quint32(0x00020002));
            put(quint16(field.Size));
            break;
        case TNoticeFieldType::Date: put(quint32(0x00060004)); put(quint32(0)); break;
        case TNoticeFieldType::Boolean: put(quint32(0x00030002)); put(quint32(0)); break;
        case TNoticeFieldType::Integer: put(quint32(0x00010004)); put(quint32(0)); break;
        }
    }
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
    qToLittleEndian<quint16>(quint16(dataOffset), header + 22);
    return out;
}

void writeRows(const QString &path, const TNoticeLayout &layout, const QList<TNoticeRow> &rows)
{
    writeAtomically(path, encodeRows(layout, rows));
}

void writeIndex(const QString &path, const QList<TNoticeRow> &rows)
{
    static constexpr const char *Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                             "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    using namespace Layout3;
    QByteArray out = "!QVv7.0 XY 2021-03-05 Sample Indexer\r\n\r\n";
    const auto field = [](const TNoticeRow &row, int f) { return row[f].toByteArray(); };
    for (const TNoticeRow &row : rows) {
        const QByteArray name = field(row, FullName);
        const QByteArray notice = field(row, NoticeType);
        out += name;
        out += ';';
        const QDate date = row[EventDate].toDate();
        char day[3] = {char('0' + date.day() / 10), char('0' + date.day() % 10), 0};
        out += day;
        out += Months[date.month() - 1];
        out += QByteArray::number(date.year());
        out += ';';
        if (!row[Age].isNull())
            out += '(' + field(row, Age) + ')';
        out += ';';
        out += notice;
        out += ';';
        if (!row[AtLocn].isNull())
            out += "at " + field(row, AtLocn) + ", ";
        if (!row[LateOfLocn].isNull())
            out += "late of " + field(row, LateOfLocn) + ", ";
        if (!row[FormerlyOfLocn].isNull())
            out += "formerly of " + field(row, FormerlyOfLocn);
        if (!row[BirthDate].isNull() || !row[BirthLocn].isNull())
            out += " (born " + field(row, BirthDate) + ' ' + field(row, BirthLocn) + ')';
        out += ';';
        if (row[NewNotice].toBool())
            out += 'Y';
        out += "\r\n\r\n";
        for (int prev : {PrevName1, PrevName2, PrevName3}) {
            if (row[prev].isNull())
                continue;
            out += field(row, prev) + ";;;" + notice + ";see " + name + ";\r\n\r\n";
        }
    }
    writeAtomically(path, out);
}

} // namespace FloorReference
