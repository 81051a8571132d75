/*
 * Tests reading and writing datapacket files. Each case either builds a TPacket from fields and
 * rows and writes it with Datapacket::write into an in-memory buffer, or assembles raw bytes with
 * the builder helpers (packet, field, record, changeLog) and reads them with
 * PacketBytes::readBytes. Round trips compare the fields and every cell, and some cases compare
 * the written bytes themselves, so a change on either side of the format shows up. The warnings
 * gathered while reading must stay empty, except in the one case where a value is cut.
 */
#include "store/format/Datapacket.h"
#include "store/files/StoreError.h"

#include "TestDatapacketBuilder.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace PacketBytes;

namespace {

// Reads from bytes under one fixed file name, so no case needs a file on disk.
TPacket readBytes(const QByteArray &bytes)
{
    return PacketBytes::readBytes(bytes, QStringLiteral("test.cds"));
}

// Writes into a write-only QBuffer; once Datapacket::write returns, buffer.data() holds the whole
// output.
QByteArray writeBytes(const TPacket &packet)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Datapacket::write(buffer, packet);
    return buffer.data();
}

// The seventeen fields of layout 3 in stored order: texts with their widths, EventDate at index 2
// as a date, and NewNotice and CheckNotice at 15 and 16 as booleans. Later cases index rows by
// these positions: 0 is FullName, 9 AtLocn and 11 FormerlyOfLocn.
QList<TPacketField> layout3Fields()
{
    const auto text = [](const char *name, int size) { return TPacketField{QString::fromLatin1(name), TFieldKind::Text, size}; };
    return {text("FullName", 100), text("DateType", 1), {QStringLiteral("EventDate"), TFieldKind::Date},
            text("ObitRange", 9), text("BirthDate", 10), text("BirthLocn", 100), text("AgeType", 3),
            text("Age", 4), text("NoticeType", 1), text("AtLocn", 100), text("LateOfLocn", 100),
            text("FormerlyOfLocn", 100), text("PrevName1", 100), text("PrevName2", 100),
            text("PrevName3", 100), {QStringLiteral("NewNotice"), TFieldKind::Bool},
            {QStringLiteral("CheckNotice"), TFieldKind::Bool}};
}

// Texts travel as QByteArray inside a QVariant, the same type the reader gives back, so a written
// cell and a read cell compare equal.
QVariant bytesCell(const char *text) { return QVariant(QByteArray(text)); }

} // namespace

class TestDatapacket : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheWorkedExample();
    void writesTheWorkedExampleByteForByte();
    void layout3RoundTrip();
    void textsReadStandAlone();
    void readsEveryScalarType_data();
    void readsEveryScalarType();
    void textLongerThanItsWidthIsCutWithAWarning();
    void writerWidensAFieldRatherThanCutAValue();
    void changeLogYieldsCurrentRowsInShownOrder();
    void unchangedBlobInModifiedVersionKeepsEarlierValue();
    void writeFileReplacesTheFile();
};

// The four-field, two-row file laid out byte by byte in the description of the form.
static const QByteArray WorkedExample = QByteArray::fromHex(
    "9619E0BD010000001800000004000200"
    "000003000000 5800"
    "044E616D650100490000000100"
    "055749445448020002001E00"
    "03446179040006000000 0000"
    "04466C6167020003000000 0000"
    "03517479040001000000 0000"
    "0000"
    "000005536D6974683B420B00010057000000"
    "004401000000");

void TestDatapacket::readsTheWorkedExample()
{
    // The first field is a text of width 30, and the last is an Int of size 4.
    const TPacket packet = readBytes(WorkedExample);
    QCOMPARE(packet.Fields.size(), 4);
    QCOMPARE(packet.Fields[0], (TPacketField{QStringLiteral("Name"), TFieldKind::Text, 30}));
    QCOMPARE(packet.Fields[1].Kind, TFieldKind::Date);
    QCOMPARE(packet.Fields[2].Kind, TFieldKind::Bool);
    QCOMPARE(packet.Fields[3], (TPacketField{QStringLiteral("Qty"), TFieldKind::Int, 4}));
    QCOMPARE(packet.Rows.size(), 2);
    // Integers come back as qint64 whatever their stored size, so 87 is compared as qint64.
    QCOMPARE(packet.Rows[0], (TPacketRow{bytesCell("Smith"), QDate(2021, 3, 2), true, qint64(87)}));
    // The second row keeps an empty but present name apart from its null date and null quantity.
    QCOMPARE(packet.Rows[1], (TPacketRow{bytesCell(""), QVariant(), false, QVariant()}));
    QVERIFY(packet.Warnings.isEmpty());
}

void TestDatapacket::writesTheWorkedExampleByteForByte()
{
    TPacket packet;
    // The same four fields and two rows as the worked example, built by hand so the writer must
    // produce the documented layout.
    packet.Fields = {{QStringLiteral("Name"), TFieldKind::Text, 30}, {QStringLiteral("Day"), TFieldKind::Date},
                     {QStringLiteral("Flag"), TFieldKind::Bool}, {QStringLiteral("Qty"), TFieldKind::Int, 4}};
    packet.Rows = {{bytesCell("Smith"), QDate(2021, 3, 2), true, 87},
                   {bytesCell(""), QVariant(), false, QVariant()}};
    // Compared as spaced hex so that a failure shows which byte differs.
    QCOMPARE(writeBytes(packet).toHex(' '), WorkedExample.toHex(' '));
}

// The texts of a read file share large blocks of memory; each must still behave as a
// text of its own: ending in a NUL, changed without touching another, and whole after
// the packet that held it is gone.
void TestDatapacket::textsReadStandAlone()
{
    TPacket packet;
    packet.Fields = layout3Fields();
    for (int r = 0; r < 3000; ++r) { // well over one block of texts
        TPacketRow row(17);
        row[0] = QByteArray("NAME ") + QByteArray::number(r) + ", Given";
        row[9] = QByteArray("at place ") + QByteArray::number(r % 7);
        row[11] = QByteArray(""); // an empty text stays one
        packet.Rows.append(row);
    }
    QByteArray kept;
    {
        TPacket back = readBytes(writeBytes(packet));
        QCOMPARE(back.Rows.size(), 3000);
        for (const TPacketRow &row : std::as_const(back.Rows))
            for (const QVariant &cell : row)
                if (cell.typeId() == QMetaType::QByteArray) {
                    const QByteArray text = cell.toByteArray();
                    // A QByteArray keeps a NUL after its last byte, so reading at index size() is
                    // allowed and must give '\0' even for texts that share a block.
                    QCOMPARE(text.constData()[text.size()], '\0');
                    // Even the empty FormerlyOfLocn text must come back non-null, so it stays
                    // apart from a missing value.
                    QVERIFY(!text.isNull());
                }
        QCOMPARE(back.Rows[5][11].toByteArray(), QByteArray(""));

        // Appending to and changing this copy must detach it; the next two checks confirm rows 10
        // and 11 are untouched.
        QByteArray changed = back.Rows[10][0].toByteArray();
        changed.append(" and more");
        changed[0] = 'n';
        QCOMPARE(changed, QByteArray("nAME 10, Given and more"));
        QCOMPARE(back.Rows[10][0].toByteArray(), QByteArray("NAME 10, Given"));
        QCOMPARE(back.Rows[11][0].toByteArray(), QByteArray("NAME 11, Given"));
        // Kept past the end of the block below, so the text must outlive the packet that read it.
        kept = back.Rows[2999][0].toByteArray();
    }
    // The packet is gone; the text kept is whole, and now the only one of its block, it
    // may be changed in place.
    QCOMPARE(kept, QByteArray("NAME 2999, Given"));
    kept.append(QByteArray(200, 'x'));
    kept.prepend("<");
    QCOMPARE(kept, QByteArray("<NAME 2999, Given") + QByteArray(200, 'x'));
    kept.append(QByteArray(100000, 'y')); // past the end of its block: the block grows
    // 1 for "<" plus 16 for "NAME 2999, Given" makes 17, then 200 x's and 100000 y's.
    QCOMPARE(kept.size(), 17 + 200 + 100000);
    QVERIFY(kept.startsWith("<NAME 2999, Given") && kept.endsWith("yyyy"));
}

void TestDatapacket::layout3RoundTrip()
{
    TPacket packet;
    packet.Fields = layout3Fields();
    // Windows-1252 bytes: e acute, the euro sign (0x80) and a byte the code page leaves
    // undefined (0x81) must all come back as they went out.
    const QByteArray ansi("BRONT\xC9, Ren\xE9\x80\x81", 14);
    // One row exercises every field: ANSI bytes in FullName, 100 x's filling BirthLocn to its full
    // width, a tab, CR LF and backslash in LateOfLocn, and both booleans.
    packet.Rows.append({QVariant(ansi), bytesCell("D"), QDate(2021, 3, 5), bytesCell("1900-1950"),
                        bytesCell("05/03/1950"), QVariant(QByteArray(100, 'x')), bytesCell("inf"),
                        bytesCell("C85"), bytesCell("O"), bytesCell("Caf\xE9"), bytesCell("a\tb\r\nc\\"),
                        bytesCell(""), bytesCell("SMITH, Mary"), bytesCell(""), bytesCell(""), true, false});
    TPacketRow empty(17);                                   // every field null
    TPacketRow blanks(17, QVariant(QByteArray("")));        // every text empty but not null
    // The smallest date is used here, and the largest, 31 Dec 9999, in the last row, so both ends
    // of the date range round-trip.
    blanks[2] = QDate(1, 1, 1);
    blanks[15] = false;
    // A null CheckNotice beside a false NewNotice: null must not come back as false.
    blanks[16] = QVariant();
    packet.Rows << empty << blanks;
    TPacketRow last = packet.Rows[0];
    last[0] = bytesCell("AARON, Zed");                      // out of name order on purpose
    last[2] = QDate(9999, 12, 31);
    packet.Rows << last;

    const QByteArray bytes = writeBytes(packet);
    const TPacket back = readBytes(bytes);
    QCOMPARE(back.Fields, packet.Fields);
    QCOMPARE(back.Rows.size(), packet.Rows.size());
    for (int r = 0; r < packet.Rows.size(); ++r)
        for (int f = 0; f < 17; ++f) {
            const QVariant &want = packet.Rows[r][f];
            const QVariant &got = back.Rows[r][f];
            // Validity is checked as well as equality, so a null cell cannot pass for an empty one
            // or the other way round.
            QVERIFY2(got.isValid() == want.isValid() && got == want,
                     qPrintable(QStringLiteral("row %1 field %2").arg(r).arg(packet.Fields[f].Name)));
        }
    // Row 1 is all null and row 2 all blank texts; their names must stay apart after reading.
    QCOMPARE(back.Rows[1][0].isValid(), false);
    QCOMPARE(back.Rows[2][0].isValid(), true);
    // Writing what was read gives the same bytes: nothing drifts from save to save.
    QCOMPARE(writeBytes(back), bytes);
}

void TestDatapacket::readsEveryScalarType_data()
{
    // Each row gives a field descriptor from the builder, the raw bytes of one value, the kind the
    // reader should report, and the value expected.
    QTest::addColumn<QByteArray>("descriptor");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("expected");

    const auto row = [](const char *name, const QByteArray &descriptor, const QByteArray &value,
                        TFieldKind kind, const QVariant &expected) {
        QTest::newRow(name) << descriptor << value << int(kind) << expected;
    };
    // 0xFE as a signed byte is -2, and 0x8000 as a signed 16-bit value is -32768 on the next row.
    row("int8", field("F", 0x00010001), QByteArray("\xFE", 1), TFieldKind::Int, QVariant(qint64(-2)));
    row("int16", field("F", 0x00010002), le16(0x8000), TFieldKind::Int, QVariant(qint64(-32768)));
    row("int32", field("F", Int32), int32(-123456), TFieldKind::Int, QVariant(qint64(-123456)));
    row("int64", field("F", 0x00010008), le64(0x8000000000000000ull), TFieldKind::Int,
        QVariant(std::numeric_limits<qint64>::min()));
    // The same byte read unsigned is 254.
    row("uint8", field("F", 0x00020001), QByteArray("\xFE", 1), TFieldKind::UInt, QVariant(quint64(254)));
    row("uint16", field("F", 0x00020002), le16(0xFFFF), TFieldKind::UInt, QVariant(quint64(65535)));
    row("uint32", field("F", 0x00020004), le32(0xFFFFFFFF), TFieldKind::UInt, QVariant(quint64(0xFFFFFFFF)));
    row("uint64", field("F", 0x00020008), le64(~0ull), TFieldKind::UInt, QVariant(~quint64(0)));
    // A boolean is true for any nonzero value, whether a byte of 2 or a 32-bit 0x100 with its low
    // byte zero.
    row("bool1", field("F", 0x00030001), QByteArray("\x02", 1), TFieldKind::Bool, QVariant(true));
    row("bool2 false", field("F", Bool16), boolean(false), TFieldKind::Bool, QVariant(false));
    row("bool4", field("F", 0x00030004), le32(0x100), TFieldKind::Bool, QVariant(true));
    row("double", field("F", 0x00040008), f64(-0.1), TFieldKind::Float, QVariant(-0.1));
    // 0x3FC00000 has sign 0, exponent 127 (two to the power 0) and a fraction of one half, so it
    // is 1.5.
    row("single", field("F", 0x00130004), le32(0x3FC00000), TFieldKind::Float, QVariant(1.5));
    // 80-bit extended 3.0: mantissa 0xC000000000000000, exponent 16384.
    row("extended", field("F", 0x0004000A), le64(0xC000000000000000ull) + le16(0x4000), TFieldKind::Float, QVariant(3.0));
    // Days are counted so that 1 Jan of year 1 is day 1, which makes 30 Dec 1899 day 693594 and 30
    // Nov 1996 day 728993.
    row("date 30 Nov 1996", field("F", Date32), QByteArray::fromHex("A11F0B00"), TFieldKind::Date, QVariant(QDate(1996, 11, 30)));
    row("date 30 Dec 1899", field("F", Date32), QByteArray::fromHex("5A950A00"), TFieldKind::Date, QVariant(QDate(1899, 12, 30)));
    row("date first day", field("F", Date32), le32(1), TFieldKind::Date, QVariant(QDate(1, 1, 1)));
    // Times are milliseconds since midnight: 36,000,000 is 10:00, plus 1 ms.
    row("time", field("F", 0x00070004), le32(36000000 + 1), TFieldKind::Time, QVariant(QTime(10, 0, 0, 1)));
    row("timestamp", field("F", 0x00080008), QByteArray::fromHex("0000EA4F4F87CC42"), TFieldKind::DateTime,
        QVariant(QDateTime(QDate(1988, 12, 28), QTime(0, 0), Qt::UTC)));
    // Timestamps are doubles of milliseconds on the same day count: 737851 days times 86,400,000,
    // plus 3,723,004 ms for 01:02:03.004.
    row("timestamp with time", field("F", 0x00080008), f64(737851.0 * 86400000 + 3723004), TFieldKind::DateTime,
        QVariant(QDateTime(QDate(2021, 3, 2), QTime(1, 2, 3, 4), Qt::UTC)));
    // A width of 300 does not fit in one byte, and this value carries a two-byte length of 3
    // before "abc".
    row("string 2-byte prefix", field("F", 0x00490002, {width(300)}), le16(3) + "abc", TFieldKind::Text, QVariant(QByteArray("abc")));
    // The text ends at its first NUL, so "cd" is dropped.
    row("string cut at NUL", textField("F", 10), shortString(QByteArray("ab\0cd", 5)), TFieldKind::Text, QVariant(QByteArray("ab")));
    // A fixed-size text is padded with NULs, which are not part of the value.
    row("fixed string", field("F", 0x00090006), QByteArray("xyz\0\0\0", 6), TFieldKind::Text, QVariant(QByteArray("xyz")));
    // Wide text is two bytes per character, low byte first: 4 bytes give e acute and the euro
    // sign.
    row("wide string", field("F", 0x004A0002, {width(20)}), le16(4) + QByteArray("\xE9\x00\xAC\x20", 4), TFieldKind::WideText,
        QVariant(QStringLiteral("\u00E9\u20AC")));
    // Blobs carry a four-byte length; the subtype decides whether the bytes read as binary, memo
    // text or wide text.
    row("blob", field("F", 0x004B0004, {subtype("Binary")}), le32(3) + QByteArray("\x00\xFF\x10", 3), TFieldKind::Bytes,
        QVariant(QByteArray("\x00\xFF\x10", 3)));
    row("memo", field("F", 0x004B0004, {subtype("Text")}), le32(5) + "a\r\nb\xE9", TFieldKind::Memo, QVariant(QByteArray("a\r\nb\xE9")));
    row("wide memo", field("F", 0x004B0004, {subtype("WideText")}), le32(2) + QByteArray("\x3A\x04", 2), TFieldKind::WideMemo,
        QVariant(QStringLiteral("\u043A")));
}

void TestDatapacket::readsEveryScalarType()
{
    QFETCH(QByteArray, descriptor);
    QFETCH(QByteArray, value);
    QFETCH(int, kind);
    QFETCH(QVariant, expected);
    // The field stands between two text fields, so a value read with the wrong length
    // shows as a wrong neighbour.
    const TPacket read = readBytes(packet({textField("A", 5), descriptor, textField("Z", 5)}, {},
                                          {record(0, {0, 0, 0}, text("a") + value + text("z"))}));
    // Kinds are compared as ints because the data column stores them that way.
    QCOMPARE(int(read.Fields[1].Kind), kind);
    QCOMPARE(read.Rows.size(), 1);
    QCOMPARE(read.Rows[0][0], QVariant(QByteArray("a")));
    // The type is checked first so that a value equal only after conversion, such as an int for a
    // double, still fails.
    QCOMPARE(read.Rows[0][1].metaType(), expected.metaType());
    QCOMPARE(read.Rows[0][1], expected);
    QCOMPARE(read.Rows[0][2], QVariant(QByteArray("z")));
    QVERIFY(read.Warnings.isEmpty());
}

void TestDatapacket::textLongerThanItsWidthIsCutWithAWarning()
{
    // Width 4 but six characters stored: the reader keeps the first four.
    const TPacket read = readBytes(packet({textField("Age", 4)}, {}, {record(0, {0}, text("123456"))}));
    QCOMPARE(read.Rows[0][0], QVariant(QByteArray("1234")));
    QCOMPARE(read.Warnings.size(), 1);
    // The warning counts records from 1 and names the field.
    QVERIFY2(read.Warnings[0].contains(QLatin1String("record 1, field Age")), qPrintable(read.Warnings[0]));
}

void TestDatapacket::writerWidensAFieldRatherThanCutAValue()
{
    TPacket packet;
    packet.Fields = {{QStringLiteral("Age"), TFieldKind::Text, 4}};
    packet.Rows = {{QVariant(QByteArray(300, 'x'))}};
    const TPacket back = readBytes(writeBytes(packet));
    // Rather than cut the 300 x's, the writer stores the field with width 300, and no warning
    // follows.
    QCOMPARE(back.Fields[0].Size, 300);
    QCOMPARE(back.Rows, packet.Rows);
    QVERIFY(back.Warnings.isEmpty());
}

void TestDatapacket::changeLogYieldsCurrentRowsInShownOrder()
{
    // Three rows were loaded (A, B, C); then B was changed, C deleted, D and E
    // inserted, E changed, F inserted, changed and deleted. Every version is stored.
    const auto row = [](quint8 status, const QByteArray &name, int age) {
        return record(status, {0, 0}, text(name) + int32(age));
    };
    const QList<QByteArray> fields{textField("FullName", 100), field("Age", Int32)};
    const QByteArray bytes = packet(
        fields,
        {changeLog({4, 2, 8, 3, 0, 2, 5, 0, 4, 6, 0, 4, 7, 6, 8, 8, 0, 4, 9, 8, 8, 9, 0, 2})},
        {row(0x00, "A", 1), row(0x01, "B", 2), row(0x02, "C", 3), row(0x08, "B2", 22),
         row(0x04, "D", 4), row(0x05, "E", 5), row(0x0C, "E2", 55), row(0x05, "F", 6), row(0x0E, "F2", 66)});
    // Only the latest version of each surviving row is read, in shown order: A, B2, D and E2, with
    // C and F gone and the earlier versions of B and E replaced.
    const TPacket read = readBytes(bytes);
    QList<TPacketRow> expected{{bytesCell("A"), qint64(1)}, {bytesCell("B2"), qint64(22)},
                               {bytesCell("D"), qint64(4)}, {bytesCell("E2"), qint64(55)}};
    QCOMPARE(read.Rows, expected);

    // Written back, the rows are merged: the same rows, each once, no change log.
    const TPacket merged = readBytes(writeBytes(read));
    // Reading the merged file gives the same four rows, so nothing is lost or doubled when the
    // change log is dropped.
    QCOMPARE(merged.Rows, expected);
}

void TestDatapacket::unchangedBlobInModifiedVersionKeepsEarlierValue()
{
    // A changed row stores no memo when the memo was not touched; an inserted row that
    // never set its memo stores "not changed" too, which reads as empty.
    const QList<QByteArray> fields{textField("Name", 10), field("Note", 0x004B0004, {subtype("Text")})};
    const QByteArray bytes = packet(
        fields, {changeLog({2, 1, 8, 3, 0, 4})},
        {record(0x01, {0, 0}, text("old") + le32(4) + "memo"), record(0x08, {0, 2}, text("new")),
         record(0x04, {0, 2}, text("ins"))});
    const TPacket read = readBytes(bytes);
    // The changed row takes its memo from the version it replaced; the inserted row reads a null
    // cell.
    QCOMPARE(read.Rows, (QList<TPacketRow>{{bytesCell("new"), bytesCell("memo")}, {bytesCell("ins"), QVariant()}}));
}

void TestDatapacket::writeFileReplacesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("XY210305.cds3"));
    TPacket packet;
    packet.Fields = layout3Fields();
    packet.Rows = {TPacketRow(17)};
    // The first write creates the file with one all-null row, and the second must replace it
    // rather than append.
    Datapacket::writeFile(path, packet);
    TPacketRow named(17);
    named[0] = bytesCell("SMITH, Ann");
    packet.Rows.append(named);
    Datapacket::writeFile(path, packet);
    const TPacket back = Datapacket::readFile(path);
    QCOMPARE(back.Rows, packet.Rows);
    // The folder holds only the target file afterwards, so writing leaves no other file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("XY210305.cds3")});
}

QTEST_GUILESS_MAIN(TestDatapacket)
#include "TestDatapacket.moc"
