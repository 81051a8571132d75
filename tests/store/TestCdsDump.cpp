/*
 * Tests the cdsdump tool and DatapacketDump::cell, which formats one value. formatsEachKindOfCell
 * calls cell directly for each field kind. printsTheSameForBinaryAndXmlTwins builds a binary
 * packet and an XML packet holding the same fields, change log and rows, runs the tool on each as
 * its own process and expects the same tab-separated output.
 * unreadableFileGivesOneLineAndExitCode1 expects exit code 1, no standard output and one error
 * line that starts with the file's path.
 */
#include "store/format/Datapacket.h"
#include "store/format/DatapacketDump.h"

#include "TestDatapacketBuilder.h"
#include "support/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace PacketBytes;

namespace {

// The tool's output, its lines read back with LF: it writes text, whose lines end in
// CR LF on Windows.
TToolRun cdsdump(const QStringList &args)
{
    TToolRun run = runTool(QStringLiteral(CDSDUMP_PATH), args);
    // With both streams normalised, the expected texts can be written with "\n" alone on every
    // system.
    run.Out.replace("\r\n", "\n");
    run.Err.replace("\r\n", "\n");
    return run;
}

// Writes `bytes` to `name` in `dir` and returns its path. A failed open or a short write stops the
// run with qFatal, so the tool never reads a partial file.
QString saved(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class TestCdsDump : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatsEachKindOfCell_data();
    void formatsEachKindOfCell();
    void printsTheSameForBinaryAndXmlTwins();
    void unreadableFileGivesOneLineAndExitCode1_data();
    void unreadableFileGivesOneLineAndExitCode1();
};

void TestCdsDump::formatsEachKindOfCell_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    // The kind goes into the table as an int to match its column, and the test casts it back.
    const auto row = [](const char *name, TFieldKind kind, int size, const QVariant &value, const QString &expected) {
        QTest::newRow(name) << int(kind) << size << value << expected;
    };
    // A null value and empty text both print as nothing, so the two look alike in the dump.
    row("null", TFieldKind::Text, 10, QVariant(), QString());
    row("empty text", TFieldKind::Text, 10, QVariant(QByteArray("")), QString());
    // Text bytes are read as ANSI, so 0xE9 and 0x80 come out as é and €. Tab, LF, CR and backslash
    // are escaped, which keeps each cell within its place in a tab-separated line.
    row("ANSI text with escapes", TFieldKind::Text, 20, QVariant(QByteArray("Ren\xE9\x80\ta\nb\rc\\d")),
        QStringLiteral("Ren\u00E9\u20AC\\ta\\nb\\rc\\\\d"));
    row("wide text", TFieldKind::WideText, 5, QVariant(QStringLiteral("\u043A\t")), QStringLiteral("\u043A\\t"));
    // These rows check the extremes of the 64-bit range in both signs.
    row("negative int", TFieldKind::Int, 8, QVariant(std::numeric_limits<qint64>::min()), QStringLiteral("-9223372036854775808"));
    row("big unsigned", TFieldKind::UInt, 8, QVariant(~quint64(0)), QStringLiteral("18446744073709551615"));
    row("true", TFieldKind::Bool, 0, QVariant(true), QStringLiteral("true"));
    row("false", TFieldKind::Bool, 0, QVariant(false), QStringLiteral("false"));
    row("double", TFieldKind::Float, 8, QVariant(0.1), QStringLiteral("0.1"));
    row("whole double", TFieldKind::Float, 8, QVariant(87.0), QStringLiteral("87"));
    // A single that holds 0.1f prints as "0.1", its own shortest form, not the longer digits of
    // the same value read as a double.
    row("single keeps its own shortest form", TFieldKind::Float, 4, QVariant(double(0.1f)), QStringLiteral("0.1"));
    // Year 5 is padded to four digits, and each field of the time keeps its width, down to three
    // digits of milliseconds.
    row("date", TFieldKind::Date, 0, QVariant(QDate(5, 3, 2)), QStringLiteral("0005-03-02"));
    row("time", TFieldKind::Time, 0, QVariant(QTime(9, 5, 3, 7)), QStringLiteral("09:05:03.007"));
    row("timestamp", TFieldKind::DateTime, 0, QVariant(QDateTime(QDate(2021, 3, 5), QTime(23, 59, 59, 999), Qt::UTC)),
        QStringLiteral("2021-03-05 23:59:59.999"));
    // Bytes and Memo print as lowercase hex, two digits per byte, so CR LF appears as "0d0a". A
    // wide memo prints its UTF-16 bytes low byte first, so U+043A gives "3a04".
    row("bytes", TFieldKind::Bytes, 0, QVariant(QByteArray("\x00\xFF\x10", 3)), QStringLiteral("00ff10"));
    row("memo", TFieldKind::Memo, 0, QVariant(QByteArray("a\r\n")), QStringLiteral("610d0a"));
    row("wide memo", TFieldKind::WideMemo, 0, QVariant(QStringLiteral("\u043A")), QStringLiteral("3a04"));
}

void TestCdsDump::formatsEachKindOfCell()
{
    QFETCH(int, kind);
    QFETCH(int, size);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(DatapacketDump::cell(TPacketField{QStringLiteral("F"), TFieldKind(kind), size}, value), expected);
}

void TestCdsDump::printsTheSameForBinaryAndXmlTwins()
{
    QTemporaryDir dir;
    // After the header, the expected output shows the third record and then the second, blank in
    // every cell, while the first does not appear. The tool's output follows the row states and
    // the change log, not the order of storage.
    const QByteArray binary = packet(
        {textField("FullName", 100), field("EventDate", Date32), field("Age", Int32), field("NewNotice", Bool16)},
        {changeLog({1, 0, 4, 2, 0, 4, 3, 1, 8})},
        {record(0x05, {0, 0, 0, 0}, text("Ren\xE9\tX") + date(QDate(2021, 3, 5)) + int32(-7) + boolean(true)),
         record(0x04, {0, 1, 1, 1}, text("")),
         record(0x08, {0, 0, 0, 0}, text("Ren\xE9\tY") + date(QDate(2021, 3, 5)) + int32(-7) + boolean(false))});
    const QByteArray xml = PacketXml::packet(
        "<FIELDS><FIELD attrname=\"FullName\" fieldtype=\"string\" WIDTH=\"100\"/><FIELD attrname=\"EventDate\" fieldtype=\"date\"/>"
        "<FIELD attrname=\"Age\" fieldtype=\"i4\"/><FIELD attrname=\"NewNotice\" fieldtype=\"boolean\"/></FIELDS>",
        "<PARAMS CHANGE_LOG=\"1 0 4 2 0 4 3 1 8\"/>",
        "<ROW RowState=\"5\" FullName=\"Ren\xE9&#009;X\" EventDate=\"20210305\" Age=\"-7\" NewNotice=\"TRUE\"/>"
        "<ROW RowState=\"4\" FullName=\"\"/>"
        "<ROW RowState=\"8\" FullName=\"Ren\xE9&#009;Y\" EventDate=\"20210305\" Age=\"-7\" NewNotice=\"FALSE\"/>");

    const TToolRun fromBinary = cdsdump({saved(dir, QStringLiteral("XY210305.cds"), binary)});
    const TToolRun fromXml = cdsdump({saved(dir, QStringLiteral("XY210305.xml"), xml)});
    // The é is printed in UTF-8 from both sources, and the tab inside the name is printed as \t.
    const QByteArray expected = "FullName:string(100)\tEventDate:date\tAge:int32\tNewNotice:boolean\n"
                                "Ren\xC3\xA9\\tY\t2021-03-05\t-7\tfalse\n"
                                "\t\t\t\n";
    QCOMPARE(fromBinary.ExitCode, 0);
    QCOMPARE(fromBinary.Out, expected);
    QCOMPARE(fromBinary.Err, QByteArray());
    QCOMPARE(fromXml.ExitCode, 0);
    QCOMPARE(fromXml.Out, expected);
}

void TestCdsDump::unreadableFileGivesOneLineAndExitCode1_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fault");
    // Cutting off the last byte leaves the text value short. The message names the record, counted
    // from 1, and the field.
    QTest::newRow("truncated") << packet({textField("N", 5)}, {}, {record(0, {0}, text("abc"))}).chopped(1)
                               << QStringLiteral("record 1, field N: value runs past the end of the file");
    QTest::newRow("not a datapacket") << QByteArray("just\ntext\n") << QStringLiteral("not a datapacket file");
    // With no bytes, no file is made, and the tool is handed a path where nothing exists.
    QTest::newRow("missing") << QByteArray() << QStringLiteral("cannot be opened");
}

void TestCdsDump::unreadableFileGivesOneLineAndExitCode1()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    const QString path = bytes.isEmpty() ? dir.filePath(QStringLiteral("none.cds3")) : saved(dir, QStringLiteral("bad.cds3"), bytes);
    const TToolRun run = cdsdump({path});
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(run.Out, QByteArray());
    const QString err = QString::fromUtf8(run.Err);
    // Exactly one newline means the whole fault is reported on a single line.
    QCOMPARE(err.count(u'\n'), 1);
    // The file as its user knows it, in the system's own separators.
    QVERIFY2(err.startsWith(QDir::toNativeSeparators(path) + QStringLiteral(": ")) && err.contains(fault),
             qPrintable(err));
}

QTEST_GUILESS_MAIN(TestCdsDump)
#include "TestCdsDump.moc"
