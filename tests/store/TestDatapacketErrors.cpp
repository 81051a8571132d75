/*
 * Checks how the datapacket reader and writer behave on bad input and on failing output. Every
 * cut-short or patched file must throw an EStoreError whose message starts with the file name.
 * Flipped bytes must give either a packet or that error. Trailing bytes only add a warning. A
 * failed write must report its cause and leave the earlier saved file as it was. Fixtures come
 * either from the byte builders or from writing samplePacket, so the read tests depend on the
 * writer first producing a valid file.
 */
#include "store/format/Datapacket.h"
#include "store/files/StoreError.h"

#include "TestDatapacketBuilder.h"
#include "support/FailDevice.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace PacketBytes;

namespace {

// Every reader message is expected to begin with this name followed by ": ", and both the
// truncation and the bad-input tests check for that prefix.
const QString FileName = QStringLiteral("XY210305.cds3");

TPacket readBytes(const QByteArray &bytes)
{
    return PacketBytes::readBytes(bytes, FileName);
}

// The message of the EStoreError that reading `bytes` throws, or "" if none.
QString readError(const QByteArray &bytes)
{
    // Only EStoreError is caught, so any other exception escapes and fails the test; an empty
    // result therefore means the read succeeded.
    try {
        readBytes(bytes);
    } catch (const EStoreError &error) {
        return error.message();
    }
    return QString();
}

// Five fields, one of each kind: text, date, int, bool and memo. The second row holds an empty
// text and null values (QVariant()), and the third holds a non-ASCII byte, a negative int and a
// null bool, so the round trip covers each case.
TPacket samplePacket()
{
    TPacket packet;
    packet.Fields = {{QStringLiteral("FullName"), TFieldKind::Text, 100}, {QStringLiteral("EventDate"), TFieldKind::Date},
                     {QStringLiteral("Age"), TFieldKind::Int, 4}, {QStringLiteral("NewNotice"), TFieldKind::Bool},
                     {QStringLiteral("Note"), TFieldKind::Memo}};
    packet.Rows = {{QByteArray("SMITH, John"), QDate(2021, 3, 5), 85, true, QByteArray("memo")},
                   {QByteArray(""), QVariant(), QVariant(), false, QVariant()},
                   {QByteArray("BRONT\xC9"), QDate(1899, 12, 30), -1, QVariant(), QByteArray("x")}};
    return packet;
}

// These bytes come from the writer, so the truncation, flipping and trailing-bytes tests also rely
// on Datapacket::write producing a readable file.
QByteArray sampleBytes()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Datapacket::write(buffer, samplePacket());
    return buffer.data();
}

} // namespace

class TestDatapacketErrors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyTruncationIsAnError_data();
    void everyTruncationIsAnError();
    void badInputGivesAClearError_data();
    void badInputGivesAClearError();
    void flippedBytesNeverCrash();
    void bytesAfterTheLastRecordAreAWarning();
    void writeErrorReachesTheCaller_data();
    void writeErrorReachesTheCaller();
    void failedWriteFileLeavesTheEarlierFileWhole();
};

void TestDatapacketErrors::everyTruncationIsAnError_data()
{
    QTest::addColumn<QByteArray>("whole");
    QTest::newRow("binary") << sampleBytes();
    // Change log {2, 1, 8} says record 2 replaces record 1. The second record marks Note with code
    // 2 ("not changed"), and the memo value is a 4-byte length, 2, followed by two bytes.
    QTest::newRow("binary with change log")
        << packet({textField("Name", 10), field("Note", 0x004B0004, {subtype("Text")})}, {changeLog({2, 1, 8})},
                  {record(0x01, {0, 0}, text("old") + le32(2) + "mm"), record(0x08, {0, 2}, text("new"))});
    // Uses layout 1, where Age is an int, with one change-log triple and a row that leaves most
    // fields absent.
    QTest::newRow("xml") << PacketXml::packet(PacketXml::olderLayoutFields(1), "<PARAMS CHANGE_LOG=\"1 0 4\"/>",
                                              "<ROW RowState=\"4\" FullName=\"A\" Age=\"3\" NewNotice=\"TRUE\"/>");
}

void TestDatapacketErrors::everyTruncationIsAnError()
{
    QFETCH(QByteArray, whole);
    // The whole file must read cleanly first; otherwise every prefix failing would prove nothing.
    QVERIFY(readError(whole).isEmpty());
    // Lengths run from 0 to size - 1, so each strict prefix, including the empty one, is tried. A
    // prefix that read without error would return "" and fail startsWith.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        const QString message = readError(whole.left(length));
        QVERIFY2(message.startsWith(FileName + QStringLiteral(": ")),
                 qPrintable(QStringLiteral("prefix of %1 bytes: \"%2\"").arg(length).arg(message)));
    }
}

void TestDatapacketErrors::badInputGivesAClearError_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // Header offsets as packet() lays them out: 0 magic, 4 version, 8 header size (24), 12 field
    // count, 14 record count, 18 flags (3), 22 record offset, and 24 the first field descriptor.
    // The patched rows below write over these.
    const QByteArray good = packet({textField("Name", 10)}, {}, {record(0, {0}, text("a"))});
    // Overwrites with.size() bytes at offset, so the file keeps its length and only the one header
    // value changes.
    const auto patched = [&](int offset, const QByteArray &with) {
        QByteArray b = good;
        b.replace(offset, with.size(), with);
        return b;
    };
    const auto oneField = [](const QByteArray &descriptor, const QByteArray &value) {
        return packet({descriptor}, {}, {record(0, {0}, value)});
    };
    const auto row = [](const char *name, const QByteArray &bytes, const char *message) {
        QTest::newRow(name) << bytes << QString::fromUtf8(message);
    };

    row("empty file", QByteArray(), "the file is empty");
    row("plain text", "hello, world", "not a datapacket file");
    row("another binary file", QByteArray("PK\x03\x04", 4) + QByteArray(40, '\0'), "not a datapacket file");
    row("too short", good.left(20), "header: the file is too short");
    row("early binary form", patched(0, le32(0x0000ABCD)), "early binary form is not supported");
    row("version 4", patched(4, le16(4)), "version 4.0 is not supported");
    row("no metadata flag", patched(18, le32(2)), "no field definitions");
    row("XML body flag", patched(18, le32(0x8003)), "XML body");
    row("header size too small", patched(8, le32(23)), "header size 23");
    row("header size past the end", patched(8, le32(0x7FFFFFFF)), "header size");
    row("no fields", patched(12, le16(0)), "no fields");
    row("huge field count", patched(12, le16(0xFFFF)), "65535 field definitions run past the end");
    row("huge record count", patched(14, le32(0xFFFFFFFF)), "4294967295 records run past the end");
    row("record offset wrong", patched(22, le16(99)), "places the records at 99");
    row("field name empty", patched(24, QByteArray(1, '\0')), "field 1: field without a name");
    // The descriptor at 24 is a name-length byte plus "Name" (5 bytes), the type word (4) and a
    // 2-byte zero, so its property count sits at 24 + 5 + 4 + 2 = 35.
    row("huge property count", patched(24 + 5 + 4 + 2, le16(0xFFFF)), "65535 properties run past the end");
    // good ends with text("a"), which is "\x01a". Dropping those two bytes and appending "\x02a"
    // claims 2 bytes where only 1 remains.
    row("text past the end", good.left(good.size() - 2) + "\x02" + "a", "record 1, field Name: value runs past the end of the file");
    row("huge text length", good.left(good.size() - 2) + "\xFF" + "a", "record 1, field Name: value runs past the end");
    row("text without WIDTH", oneField(field("Name", String1), text("a")), "field 1 (Name): text field without a WIDTH");
    row("BCD", oneField(field("Price", 0x00050022), QByteArray(34, '\0')), "field 1 (Price): the field's type, BCD (0x00050022), is not supported");
    row("ADT", oneField(field("Addr", 0x010C0002), QByteArray()), "field 1 (Addr): the field's type, composite field");
    row("nested table", oneField(field("Lines", 0x000E0000), QByteArray()), "field 1 (Lines): the field's type, nested table");
    row("array field", oneField(field("Codes", 0x00820002), le32(0)), "field 1 (Codes): the field's type, array");
    row("unknown type", oneField(field("Odd", 0x003F0004), le32(0)), "field 1 (Odd): the field's type, unknown type 63");
    row("int of 3 bytes", oneField(field("Age", 0x00010003), QByteArray(3, '\0')), "field 1 (Age): size 3 does not suit");
    row("varying int", oneField(field("Age", 0x00410004), le32(1)), "field 1 (Age): size 4 does not suit");
    // The builder's date() stores the Julian day minus 1721425, so stored 0 lies below the valid
    // range and 3652060 lies beyond year 9999.
    row("date zero", oneField(field("Day", Date32), le32(0)), "record 1, field Day: date number 0 is out of range");
    row("date after 9999", oneField(field("Day", Date32), le32(3652060)), "date number 3652060 is out of range");
    row("time of 24 hours", oneField(field("At", 0x00070004), le32(86400000)), "record 1, field At: time 86400000 ms is out of range");
    row("timestamp NaN", oneField(field("At", 0x00080008), le64(0x7FF8000000000000ull)), "record 1, field At: timestamp nan");
    row("delayed blob", oneField(field("Note", 0x004B0004), le32(0x80000004) + "abcd"), "record 1, field Note: value refers to data outside");
    row("odd wide text", oneField(field("W", 0x004A0002, {width(10)}), le16(3) + "abc"), "record 1, field W: wide text has an odd number of bytes");
    // The count, 1073741824, has no elements after it. Times four bytes it is 2^32, which wraps to
    // zero in 32-bit arithmetic, so the row expects the count to be checked against the bytes
    // left.
    row("huge change log", packet({textField("N", 5)}, {PacketBytes::property("CHANGE_LOG", 0x00820004, le32(0x40000000))}, {}),
        "packet properties: array of 1073741824 elements runs past the end");
    // A change log must hold whole triples; {1, 0} has two numbers.
    row("change log not in threes", packet({textField("N", 5)}, {changeLog({1, 0})}, {record(4, {0}, text("a"))}),
        "the change log is incomplete");
    row("change log names a missing record", packet({textField("N", 5)}, {changeLog({2, 0, 4})}, {record(4, {0}, text("a"))}),
        "change log entry 1 names record 2, but the file holds 1");
    // In a triple the first number is the new record and the second the one it replaces, so record
    // 1 replacing record 2 runs backwards.
    row("change log replaces a later record", packet({textField("N", 5)}, {changeLog({1, 2, 8})},
                                                     {record(8, {0}, text("a")), record(1, {0}, text("b"))}),
        "change log entry 1: record 1 cannot replace record 2");
    row("delta packet", packet({textField("N", 5)}, {PacketBytes::property("DATASET_DELTA", Int32, le32(1))}, {}),
        "a packet of changes, not a saved table");

    const QByteArray fields = "<FIELDS><FIELD attrname=\"N\" fieldtype=\"string\" WIDTH=\"5\"/></FIELDS>";
    const auto xmlField = [](const QByteArray &attributes, const QByteArray &value) {
        return PacketXml::packet("<FIELDS><FIELD attrname=\"V\" " + attributes + "/></FIELDS>", "<PARAMS/>",
                                 "<ROW V=\"" + value + "\"/>");
    };
    // The ROW element is left open, so the XML parser fails and its line and column position goes
    // into the message.
    row("xml not well formed", PacketXml::packet(fields, "<PARAMS/>", "<ROW N=\"a\">"), "line 1, column");
    row("xml other root", "<?xml version=\"1.0\"?><html><body/></html>", "not a datapacket file");
    row("xml without fields", "<DATAPACKET><ROWDATA/></DATAPACKET>", "the rows come before the field definitions");
    row("xml fields after the rows", "<DATAPACKET><METADATA>" + fields + "</METADATA><ROWDATA><ROW N=\"a\"/></ROWDATA><METADATA>"
                                     + fields + "</METADATA></DATAPACKET>", "field definitions after the rows");
    row("text WIDTH of 0", oneField(textField("Name", 0), text("a")), "field 1 (Name): text field with a WIDTH of 0");
    row("xml with no field at all", "<DATAPACKET><METADATA><FIELDS/></METADATA></DATAPACKET>", "the file has no fields");
    row("xml field without attrname", PacketXml::packet("<FIELDS><FIELD fieldtype=\"i4\"/></FIELDS>", "", ""), "field 1: field without a name");
    row("xml unknown fieldtype", xmlField("fieldtype=\"money\"", "1"), "field 1 (V): the field's type, unknown type (\"money\")");
    row("xml BCD", xmlField("fieldtype=\"fixed\"", "1.5"), "field 1 (V): the field's type, BCD (\"fixed\"), is not supported");
    row("xml nested", xmlField("fieldtype=\"nested\"", ""), "field 1 (V): the field's type, nested table");
    row("xml bad integer", xmlField("fieldtype=\"i4\"", "12a"), "record 1, field V: \"12a\" is not a valid int32 value");
    row("xml integer too big", xmlField("fieldtype=\"i1\"", "128"), "\"128\" is not a valid int8 value");
    row("xml negative unsigned", xmlField("fieldtype=\"ui4\"", "-1"), "\"-1\" is not a valid uint32 value");
    row("xml bad date", xmlField("fieldtype=\"date\"", "20210230"), "\"20210230\" is not a valid date value");
    row("xml bad time", xmlField("fieldtype=\"time\"", "24:00:00000"), "\"24:00:00000\" is not a valid time value");
    row("xml bad boolean", xmlField("fieldtype=\"boolean\"", "yes"), "\"yes\" is not a valid boolean value");
    row("xml bad base64", xmlField("fieldtype=\"bin.hex\"", "@@"), "\"@@\" is not a valid bytes value");
    row("xml bad RowState", PacketXml::packet(fields, "<PARAMS/>", "<ROW RowState=\"300\"/>"), "record 1: RowState \"300\" is not valid");
    row("xml bad change log", PacketXml::packet(fields, "<PARAMS CHANGE_LOG=\"1 x 4\"/>", "<ROW/>"), "CHANGE_LOG holds \"x\"");
    row("xml delta", PacketXml::packet(fields, "<PARAMS DATASET_DELTA=\"1\"/>", ""), "a packet of changes");
    // Entity b expands to four copies of a. The reader must refuse any DOCTYPE outright rather
    // than expand entities.
    row("xml entity declarations", "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                                   "<DATAPACKET><METADATA>" + fields + "</METADATA><ROWDATA><ROW N=\"&b;\"/></ROWDATA></DATAPACKET>",
        "document type declarations are not allowed");
}

void TestDatapacketErrors::badInputGivesAClearError()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString actual = readError(bytes);
    // The message must carry both the name prefix and the expected fragment, so each row names
    // only a distinctive part of its message.
    QVERIFY2(actual.startsWith(FileName + QStringLiteral(": ")) && actual.contains(message), qPrintable(actual));
}

void TestDatapacketErrors::flippedBytesNeverCrash()
{
    // Every byte of a valid file changed in turn: the reader either reads the result
    // or throws its own error, never anything worse (run under the sanitizers).
    const QByteArray whole = sampleBytes();
    // 0xFF flips every bit, 0x80 only the top bit (turning small counts and lengths into large
    // ones), and 0x01 only the low bit (moving a value by one). Any exception other than
    // EStoreError escapes and fails the test.
    for (const char mask : {char(0xFF), char(0x80), char(0x01)}) {
        for (qsizetype i = 0; i < whole.size(); ++i) {
            QByteArray damaged = whole;
            damaged[i] = char(damaged[i] ^ mask);
            try {
                readBytes(damaged);
            } catch (const EStoreError &) {
            }
        }
    }
}

void TestDatapacketErrors::bytesAfterTheLastRecordAreAWarning()
{
    // The rows must still match the sample exactly; the three extra bytes only add one warning
    // naming their count.
    const TPacket read = readBytes(sampleBytes() + "xyz");
    QCOMPARE(read.Rows, samplePacket().Rows);
    QCOMPARE(read.Warnings, QStringList{QStringLiteral("3 bytes after the last record ignored")});
}

void TestDatapacketErrors::writeErrorReachesTheCaller_data()
{
    QTest::addColumn<qint64>("limit");
    const qint64 size = sampleBytes().size();
    // Each limit is smaller than the full size: nothing, one byte, the 24-byte header, half the
    // file and all but the last byte. Every write must therefore run out of room.
    for (const qint64 limit : {qint64(0), qint64(1), qint64(24), size / 2, size - 1})
        QTest::addRow("after %lld bytes", limit) << limit;
}

void TestDatapacketErrors::writeErrorReachesTheCaller()
{
    QFETCH(qint64, limit);
    TFailDevice device(limit);
    try {
        Datapacket::write(device, samplePacket());
        QFAIL("the write did not fail");
    } catch (const EStoreError &error) {
        QVERIFY2(error.message().contains(QLatin1String("No space left on device")), qPrintable(error.message()));
    }
    // The device must have taken exactly limit bytes, so the error arose only when it refused
    // more, not earlier.
    QCOMPARE(device.Written, limit);
}

void TestDatapacketErrors::failedWriteFileLeavesTheEarlierFileWhole()
{
    // The temporary folder and its files are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(FileName);
    Datapacket::writeFile(path, samplePacket());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // A value that cannot be stored fails the save midway through the rows.
    TPacket bad = samplePacket();
    // Sets the third row's EventDate to a date before year 1, so the save fails after the earlier
    // rows are already written.
    bad.Rows[2][1] = QDate(-1, 12, 31);
    try {
        Datapacket::writeFile(path, bad);
        QFAIL("the write did not fail");
    } catch (const EStoreError &error) {
        // Which file, then why.
        const QString prefix = QStringLiteral("Unable to write to %1: ").arg(QDir::toNativeSeparators(path));
        QVERIFY2(error.message().startsWith(prefix) && error.message().size() > prefix.size(),
                 qPrintable(error.message()));
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // Hidden files are listed too, so any temporary file left by the failed save would show up;
    // only FileName may remain.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{FileName});

    // A folder that does not exist: the message names the file.
    const QString missing = dir.filePath(QStringLiteral("no such folder/") + FileName);
    try {
        Datapacket::writeFile(missing, samplePacket());
        QFAIL("the write did not fail");
    } catch (const EStoreError &error) {
        QVERIFY2(error.message().contains(QDir::toNativeSeparators(missing)), qPrintable(error.message()));
    }
}

// Builds main() without a GUI application object and runs every private slot as a test.
QTEST_GUILESS_MAIN(TestDatapacketErrors)
#include "TestDatapacketErrors.moc"
