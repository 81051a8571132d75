#pragma once

// Builds datapacket files byte by byte for the reader's tests, so every fixture is
// made here from the layout of the form and nothing is copied from elsewhere.

#include "store/format/Datapacket.h"

#include <QBuffer>
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QtEndian>

namespace PacketBytes {

// What the reader makes of `bytes`, read as the file `fileName`.
inline TPacket readBytes(const QByteArray &bytes, const QString &fileName)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return Datapacket::read(buffer, fileName);
}

inline QByteArray le16(quint16 v) { QByteArray b(2, '\0'); qToLittleEndian(v, b.data()); return b; }
inline QByteArray le32(quint32 v) { QByteArray b(4, '\0'); qToLittleEndian(v, b.data()); return b; }
inline QByteArray le64(quint64 v) { QByteArray b(8, '\0'); qToLittleEndian(v, b.data()); return b; }
inline QByteArray f64(double d) { quint64 bits; std::memcpy(&bits, &d, 8); return le64(bits); }
inline QByteArray shortString(const QByteArray &s) { return char(s.size()) + s; }

// Type words of the fields the indexer's layouts use.
constexpr quint32 String1 = 0x00490001; // varying 8-bit string, 1-byte prefix
constexpr quint32 Int32 = 0x00010004;
constexpr quint32 Bool16 = 0x00030002;
constexpr quint32 Date32 = 0x00060004;

inline QByteArray property(const QByteArray &name, quint32 word, const QByteArray &value)
{
    return shortString(name) + le32(word) + value;
}
inline QByteArray width(quint16 w) { return property("WIDTH", 0x00020002, le16(w)); }
inline QByteArray subtype(const QByteArray &s) { return property("SUBTYPE", 0x00490002, le16(quint16(s.size() + 1)) + s + '\0'); }
inline QByteArray changeLog(const QList<quint32> &triples)
{
    QByteArray value = le32(quint32(triples.size()));
    for (quint32 t : triples)
        value += le32(t);
    return property("CHANGE_LOG", 0x00820004, value);
}

inline QByteArray field(const QByteArray &name, quint32 word, const QList<QByteArray> &props = {})
{
    QByteArray out = shortString(name) + le32(word) + le16(0) + le16(quint16(props.size()));
    for (const QByteArray &p : props)
        out += p;
    return out;
}
inline QByteArray textField(const QByteArray &name, quint16 w) { return field(name, String1, {width(w)}); }

// A record: status byte, null map from one code per field (0 value, 1 null, 2 not
// changed), then the stored values.
inline QByteArray record(quint8 status, const QList<int> &codes, const QByteArray &values)
{
    QByteArray map((codes.size() + 3) / 4, '\0');
    for (int i = 0; i < codes.size(); ++i)
        map[i / 4] = char(uchar(map[i / 4]) | (codes[i] << (2 * (i % 4))));
    return char(status) + map + values;
}

inline QByteArray text(const QByteArray &s) { return shortString(s.isEmpty() ? QByteArray(1, '\0') : s); }
inline QByteArray date(QDate d) { return le32(quint32(d.toJulianDay() - 1721425)); }
inline QByteArray boolean(bool b) { return le16(b ? 1 : 0); }
inline QByteArray int32(qint32 v) { return le32(quint32(v)); }

inline QByteArray packet(const QList<QByteArray> &fields, const QList<QByteArray> &packetProps,
                         const QList<QByteArray> &records)
{
    QByteArray body;
    for (const QByteArray &f : fields)
        body += f;
    body += le16(quint16(packetProps.size()));
    for (const QByteArray &p : packetProps)
        body += p;
    const quint16 dataOffset = quint16(24 + body.size());
    QByteArray out = le32(0xBDE01996) + le16(1) + le16(0) + le32(24) + le16(quint16(fields.size()))
        + le32(quint32(records.size())) + le32(3) + le16(dataOffset) + body;
    for (const QByteArray &r : records)
        out += r;
    return out;
}

// The field descriptors of the older layouts: layout 2 has no birth fields, and
// layout 1 is layout 2 with an integer Age.
inline QList<QByteArray> olderLayout(int layout)
{
    return {textField("FullName", 100), textField("DateType", 1), field("EventDate", Date32),
            textField("ObitRange", 9), textField("AgeType", 3),
            layout == 1 ? field("Age", Int32) : textField("Age", 4),
            textField("NoticeType", 1), textField("AtLocn", 100), textField("LateOfLocn", 100),
            textField("FormerlyOfLocn", 100), textField("PrevName1", 100), textField("PrevName2", 100),
            textField("PrevName3", 100), field("NewNotice", Bool16), field("CheckNotice", Bool16)};
}

} // namespace PacketBytes

// The XML twins of the older layouts' files, written in the compact one-line style.
namespace PacketXml {

inline QByteArray olderLayoutFields(int layout)
{
    const auto text = [](const char *name, int width) {
        return QByteArray("<FIELD attrname=\"") + name + "\" fieldtype=\"string\" WIDTH=\"" + QByteArray::number(width) + "\"/>";
    };
    return "<FIELDS>" + text("FullName", 100) + text("DateType", 1)
        + "<FIELD attrname=\"EventDate\" fieldtype=\"date\"/>" + text("ObitRange", 9) + text("AgeType", 3)
        + (layout == 1 ? QByteArray("<FIELD attrname=\"Age\" fieldtype=\"i4\"/>") : text("Age", 4))
        + text("NoticeType", 1) + text("AtLocn", 100) + text("LateOfLocn", 100) + text("FormerlyOfLocn", 100)
        + text("PrevName1", 100) + text("PrevName2", 100) + text("PrevName3", 100)
        + "<FIELD attrname=\"NewNotice\" fieldtype=\"boolean\"/><FIELD attrname=\"CheckNotice\" fieldtype=\"boolean\"/></FIELDS>";
}

inline QByteArray packet(const QByteArray &fields, const QByteArray &params, const QByteArray &rows,
                         const QByteArray &declaration = "<?xml version=\"1.0\" standalone=\"yes\"?>")
{
    return declaration + "  <DATAPACKET Version=\"2.0\"><METADATA>" + fields + params + "</METADATA><ROWDATA>" + rows
        + "</ROWDATA></DATAPACKET>";
}

} // namespace PacketXml
