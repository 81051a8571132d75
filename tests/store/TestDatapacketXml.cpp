/*
 * Checks that PacketBytes::readBytes reads the XML form of a data packet to the same rows and
 * fields as its binary form, using the helpers below to write one TOlderRow both ways and to build
 * the row the reader should give. Further cases cover how each XML fieldtype becomes a QVariant of
 * a set type, and how text is decoded under an encoding declaration, a byte order mark or neither.
 * A final case checks that row attributes are matched to fields by attrname while the field keeps
 * its fieldname. Every case goes through the same readBytes call with the same name.
 */
#include "store/format/Datapacket.h"
#include "store/files/StoreError.h"

#include "TestDatapacketBuilder.h"

#include <QBuffer>
#include <QTest>

using namespace PacketBytes;

namespace {

TPacket readBytes(const QByteArray &bytes)
{
    return PacketBytes::readBytes(bytes, QStringLiteral("test.xml"));
}

// Text cells are expected as QByteArray variants, which is how narrow string fields come back from
// the reader (see the "string escapes" row).
QVariant bytesCell(const QByteArray &text) { return QVariant(text); }

// One older-layout row with the values that matter for a conversion; every other
// text is empty but not null.
struct TOlderRow
{
    QByteArray FullName;
    QDate EventDate;
    QVariant Age; // QByteArray for layout 2, qint64 for layout 1, or empty
    QVariant NewNotice;
    // Stays 0 for a plain row; a nonzero value becomes the record's status byte and the XML
    // RowState attribute.
    quint8 Status = 0;
};

// Fields go in one fixed order of 15: FullName, DateType, EventDate, ObitRange, AgeType, Age,
// NoticeType, six empty texts, NewNotice, CheckNotice. A null field writes no value and is flagged
// in codes instead.
QByteArray binaryRow(int layout, const TOlderRow &row)
{
    // One code per field; 1 marks the field null, so its value is left out of values and the
    // reader must not look for it.
    QList<int> codes(15, 0);
    QByteArray values = text(row.FullName) + text("D");
    if (row.EventDate.isValid())
        values += date(row.EventDate);
    else
        codes[2] = 1;
    values += text("") + text("y");
    if (!row.Age.isValid())
        codes[5] = 1;
    else
        values += layout == 1 ? int32(qint32(row.Age.toLongLong())) : text(row.Age.toByteArray());
    values += text("D");
    // The six empty texts stand for AtLocn, LateOfLocn, FormerlyOfLocn and PrevName1 to PrevName3,
    // in the order xmlRow writes them.
    for (int i = 0; i < 6; ++i)
        values += text("");
    if (row.NewNotice.isValid())
        values += boolean(row.NewNotice.toBool());
    else
        codes[13] = 1;
    values += boolean(false);
    return record(row.Status, codes, values);
}

// Writes the same row as a ROW element. A null field is left out as an attribute, and RowState
// appears only for a nonzero status.
QByteArray xmlRow(const TOlderRow &row)
{
    QByteArray out = "<ROW";
    if (row.Status)
        out += " RowState=\"" + QByteArray::number(row.Status) + "\"";
    QByteArray name = row.FullName;
    // "&" is replaced first so the entities added after it are not escaped twice. Tab, CR and LF
    // become character references because XML turns literal ones inside an attribute value into
    // spaces.
    name.replace("&", "&amp;").replace("\"", "&quot;").replace("\t", "&#009;").replace("\r", "&#013;").replace("\n", "&#010;");
    out += " FullName=\"" + name + "\" DateType=\"D\"";
    if (row.EventDate.isValid())
        out += " EventDate=\"" + row.EventDate.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "\"";
    out += " ObitRange=\"\" AgeType=\"y\"";
    if (row.Age.isValid())
        out += " Age=\"" + row.Age.toByteArray() + "\"";
    out += " NoticeType=\"D\" AtLocn=\"\" LateOfLocn=\"\" FormerlyOfLocn=\"\" PrevName1=\"\" PrevName2=\"\" PrevName3=\"\"";
    if (row.NewNotice.isValid())
        out += row.NewNotice.toBool() ? " NewNotice=\"TRUE\"" : " NewNotice=\"FALSE\"";
    return out + " CheckNotice=\"FALSE\"/>";
}

// Cells come in binaryRow's field order. A null date or notice stays an invalid QVariant, and Age
// is passed through in whatever form the row holds it.
TPacketRow expectedRow(const TOlderRow &row)
{
    const QVariant empty = bytesCell("");
    return {bytesCell(row.FullName), bytesCell("D"), row.EventDate.isValid() ? QVariant(row.EventDate) : QVariant(),
            empty, bytesCell("y"), row.Age, bytesCell("D"), empty, empty, empty, empty, empty, empty,
            row.NewNotice, false};
}

} // namespace

class TestDatapacketXml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void binaryAndXmlTwinsGiveTheSameRows_data();
    void binaryAndXmlTwinsGiveTheSameRows();
    void readsValueForms_data();
    void readsValueForms();
    void decodesTextByDeclaredEncoding_data();
    void decodesTextByDeclaredEncoding();
    void matchesRowsByAttrName();
};

void TestDatapacketXml::binaryAndXmlTwinsGiveTheSameRows_data()
{
    QTest::addColumn<QByteArray>("binary");
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QList<TPacketRow>>("expected");

    {
        // The rows carry bytes above 127, a quote and an ampersand, a null date, a null notice and
        // a null age, and literal control characters that must survive the XML escaping in xmlRow.
        const QList<TOlderRow> rows{
            {"SMITH, John", QDate(2019, 5, 1), bytesCell("85"), true},
            {"BRONT\xC9, Ren\xE9 \"&\"", QDate(), bytesCell("C7"), QVariant()},
            {"TAB\tCR\rLF\n", QDate(1899, 12, 30), QVariant(), false}};
        QByteArray binary = packet(olderLayout(2), {}, {binaryRow(2, rows[0]), binaryRow(2, rows[1]), binaryRow(2, rows[2])});
        QByteArray xmlRows;
        QList<TPacketRow> expected;
        for (const TOlderRow &row : rows) {
            xmlRows += xmlRow(row);
            expected << expectedRow(row);
        }
        // The same three rows written as XML, under the field list that matches olderLayout(2).
        QTest::newRow("layout 2") << binary << PacketXml::packet(PacketXml::olderLayoutFields(2), "<PARAMS/>", xmlRows)
                                  << expected;
    }
    {
        // Saved with a change log: ZED was loaded and then changed to ZEDD, ADAM was
        // added, and BOB was added and deleted again.
        const QList<TOlderRow> rows{{"ZED", QDate(2001, 1, 1), qint64(90), true, 0x01},
                                    {"ADAM", QDate(2001, 1, 2), qint64(0), QVariant(), 0x04},
                                    {"ZEDD", QDate(2001, 1, 1), qint64(91), true, 0x08},
                                    {"BOB", QDate(), QVariant(), false, 0x06}};
        QByteArray binaryRecords;
        QByteArray xmlRows;
        for (const TOlderRow &row : rows) {
            binaryRecords += binaryRow(1, row);
            xmlRows += xmlRow(row);
        }
        // The same numbers go into the XML twin's CHANGE_LOG attribute, so both forms replay one
        // log.
        const QList<quint32> log{3, 1, 8, 2, 0, 4, 4, 0, 4, 4, 0, 2};
        QByteArray binary = packet(olderLayout(1), {changeLog(log)}, {});
        // The packet is built with no records and the four records are appended afterwards, so the
        // record count in the header has to be patched below.
        binary += binaryRecords;
        binary.replace(14, 4, le32(4)); // record count
        QTest::newRow("layout 1 with change log")
            << binary
            << PacketXml::packet(PacketXml::olderLayoutFields(1), "<PARAMS CHANGE_LOG=\"3 1 8 2 0 4 4 0 4 4 0 2\"/>", xmlRows)
            << QList<TPacketRow>{expectedRow(rows[2]), expectedRow(rows[1])};
    }
}

void TestDatapacketXml::binaryAndXmlTwinsGiveTheSameRows()
{
    QFETCH(QByteArray, binary);
    QFETCH(QByteArray, xml);
    QFETCH(QList<TPacketRow>, expected);
    const TPacket fromBinary = readBytes(binary);
    const TPacket fromXml = readBytes(xml);
    QCOMPARE(fromBinary.Rows, expected);
    QCOMPARE(fromXml.Rows, expected);
    // The XML field list must come out identical to the one decoded from the binary header.
    QCOMPARE(fromXml.Fields, fromBinary.Fields);
    // Validity is checked cell by cell, apart from value equality, so an empty text read where a
    // null was expected (or the reverse) fails on its own.
    for (const TPacket &p : {fromBinary, fromXml})
        for (const TPacketRow &row : p.Rows)
            for (int f = 0; f < row.size(); ++f)
                QCOMPARE(row[f].isValid(), expected[p.Rows.indexOf(row)][f].isValid());
}

// Each row pairs the FIELD attributes with one value text and the exact QVariant, type included,
// that it must read to. Signed integers give qint64, unsigned ones quint64 and both real types
// double; time reads "10:00:03250" as 10:00:03.250, dateTime is UTC with its time part optional,
// and bin.hex is decoded as Base64.
void TestDatapacketXml::readsValueForms_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QVariant>("expected");

    const auto row = [](const char *name, const QByteArray &field, const QByteArray &value, const QVariant &expected) {
        QTest::newRow(name) << field << value << expected;
    };
    row("i1", "fieldtype=\"i1\"", "-128", QVariant(qint64(-128)));
    row("i8", "fieldtype=\"i8\"", "-9223372036854775808", QVariant(std::numeric_limits<qint64>::min()));
    row("ui2", "fieldtype=\"ui2\"", "65535", QVariant(quint64(65535)));
    row("r8", "fieldtype=\"r8\"", "-1.25E-3", QVariant(-0.00125));
    row("r4", "fieldtype=\"r4\"", "2.5", QVariant(2.5));
    row("boolean TRUE", "fieldtype=\"boolean\"", "TRUE", QVariant(true));
    // Only the first letter decides a boolean, so "f" reads as false.
    row("boolean by first letter", "fieldtype=\"boolean\"", "f", QVariant(false));
    row("date", "fieldtype=\"date\"", "19961130", QVariant(QDate(1996, 11, 30)));
    row("time", "fieldtype=\"time\"", "10:00:03250", QVariant(QTime(10, 0, 3, 250)));
    row("dateTime at midnight", "fieldtype=\"dateTime\"", "19881228", QVariant(QDateTime(QDate(1988, 12, 28), QTime(0, 0), Qt::UTC)));
    row("dateTime", "fieldtype=\"dateTime\"", "19950202T01:05:03000", QVariant(QDateTime(QDate(1995, 2, 2), QTime(1, 5, 3), Qt::UTC)));
    row("bin.hex is Base64", "fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"", "AP8Q", QVariant(QByteArray("\x00\xFF\x10", 3)));
    row("memo is plain text", "fieldtype=\"bin.hex\" SUBTYPE=\"Text\"", "line&#013;&#010;two", QVariant(QByteArray("line\r\ntwo")));
    row("wide string", "fieldtype=\"string.uni\" WIDTH=\"20\"", "&#1082;&#8364;", QVariant(QStringLiteral("\u043A\u20AC")));
    row("string escapes", "fieldtype=\"string\" WIDTH=\"20\"", "&amp;&lt;&gt;&quot;&apos;&#092;&#009;", QVariant(QByteArray("&<>\"'\\\t")));
}

void TestDatapacketXml::readsValueForms()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, value);
    QFETCH(QVariant, expected);
    // The second ROW has no V attribute, and it checks the null case in the same packet.
    const TPacket read = readBytes(PacketXml::packet("<FIELDS><FIELD attrname=\"V\" " + field + "/></FIELDS>", "<PARAMS/>",
                                                     "<ROW V=\"" + value + "\"/><ROW/>"));
    QCOMPARE(read.Rows.size(), 2);
    // Types are compared first because QVariant equality can succeed across types, for example
    // qint64 against double.
    QCOMPARE(read.Rows[0][0].metaType(), expected.metaType());
    QCOMPARE(read.Rows[0][0], expected);
    QVERIFY(!read.Rows[1][0].isValid()); // a missing attribute is an empty value
}

// Each document holds the same one-field row, and every case must read to the same stored bytes
// however the text is encoded.
void TestDatapacketXml::decodesTextByDeclaredEncoding_data()
{
    QTest::addColumn<QByteArray>("document");
    const QByteArray fields = "<FIELDS><FIELD attrname=\"N\" fieldtype=\"string\" WIDTH=\"10\"/></FIELDS>";
    QTest::newRow("no encoding: raw ANSI bytes") << PacketXml::packet(fields, "<PARAMS/>", "<ROW N=\"Ren\xE9\"/>");
    QTest::newRow("UTF-8 declared") << PacketXml::packet(fields, "<PARAMS/>", "<ROW N=\"Ren\xC3\xA9\"/>",
                                                       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
    // The bytes are not valid UTF-8 despite the declaration, and the test expects them to be kept
    // as they are rather than rejected.
    QTest::newRow("UTF-8 declared but not UTF-8") << PacketXml::packet(fields, "<PARAMS/>", "<ROW N=\"Ren\xE9\"/>",
                                                                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + PacketXml::packet(fields, "<PARAMS/>", "<ROW N=\"Ren\xC3\xA9\"/>");
    // No XML declaration and leading whitespace before the root, with the letter given as a
    // numeric character reference.
    QTest::newRow("leading blank lines, no declaration") << "\r\n \n<DATAPACKET Version=\"2.0\"><METADATA>" + fields
            + "<PARAMS/></METADATA><ROWDATA><ROW N=\"Ren&#233;\"/></ROWDATA></DATAPACKET>";
}

void TestDatapacketXml::decodesTextByDeclaredEncoding()
{
    QFETCH(QByteArray, document);
    const TPacket read = readBytes(document);
    QCOMPARE(read.Rows, (QList<TPacketRow>{{bytesCell("Ren\xE9")}}));
}

void TestDatapacketXml::matchesRowsByAttrName()
{
    // A field whose name holds a blank is written with "_" in attrname and its real
    // name in fieldname; attributes of no field are ignored.
    const TPacket read = readBytes(PacketXml::packet(
        "<FIELDS><FIELD fieldname=\"Full Name\" attrname=\"Full_Name\" fieldtype=\"string\" WIDTH=\"20\"/>"
        "<FIELD attrname=\"Age\" fieldtype=\"i4\"/></FIELDS>",
        "<PARAMS LCID=\"2057\"/>", "<ROW Age=\"3\" Stray=\"x\" Full_Name=\"A B\"/>"));
    // The field takes its name from fieldname, and attrname is used only to find the value in a
    // row.
    QCOMPARE(read.Fields[0].Name, QStringLiteral("Full Name"));
    // Values follow field order, not attribute order in the ROW, and the Stray attribute adds no
    // cell.
    QCOMPARE(read.Rows, (QList<TPacketRow>{{bytesCell("A B"), qint64(3)}}));
    // fieldIndex matches names without regard to letter case and gives -1 for a name no field has.
    QCOMPARE(Datapacket::fieldIndex(read, QStringLiteral("full name")), 0);
    QCOMPARE(Datapacket::fieldIndex(read, QStringLiteral("age")), 1);
    QCOMPARE(Datapacket::fieldIndex(read, QStringLiteral("Missing")), -1);
}

QTEST_GUILESS_MAIN(TestDatapacketXml)
#include "TestDatapacketXml.moc"
