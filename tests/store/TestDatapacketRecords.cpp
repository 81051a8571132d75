#include "store/format/Datapacket.h"
#include "store/files/StoreError.h"

#include "TestDatapacketBuilder.h"

#include <QTest>

using namespace PacketBytes;

namespace {

const QString FileName = QStringLiteral("XY210305.cds3");

// The kinds of field a working file holds, and what a full read puts right or leaves
// out: a text over its width, a deleted record, a field marked "not changed".
QByteArray workingFileBytes()
{
    return packet({textField("FullName", 10), field("EventDate", Date32), field("Age", Int32), field("NewNotice", Bool16)},
                  {},
                  {record(0, {0, 0, 0, 0}, text("SMITH, John") + date(QDate(2021, 3, 5)) + int32(85) + boolean(true)),
                   record(2, {0, 1, 1, 1}, text("GONE")),
                   record(0, {0, 1, 2, 0}, text("") + boolean(false)),
                   record(0, {1, 0, 0, 1}, date(QDate(1899, 12, 30)) + int32(-1))});
}

// One way of reading a packet: the error it gives, or the packet it reads; `fallBack`
// when the records cannot be read one at a time (the full read is used then).
struct TOutcome
{
    QString Error;
    TPacket Packet;
    bool FallBack = false;
};

TOutcome fullRead(const QByteArray &bytes)
{
    TOutcome outcome;
    try {
        outcome.Packet = Datapacket::fromBytes(bytes, FileName);
    } catch (const EStoreError &error) {
        outcome.Error = error.message();
    }
    return outcome;
}

// The records are decoded last to first: each must stand on its own.
TOutcome recordByRecord(const QByteArray &bytes)
{
    TOutcome outcome;
    std::unique_ptr<TPacketRecords> records;
    try {
        records = Datapacket::recordsOf(bytes, FileName);
    } catch (const EStoreError &error) {
        outcome.Error = error.message();
        return outcome;
    }
    if (!records) {
        outcome.FallBack = true;
        return outcome;
    }
    outcome.Packet.Fields = records->Fields();
    outcome.Packet.Warnings = records->Warnings();
    outcome.Packet.Rows.resize(records->Count());
    for (qsizetype r = records->Count() - 1; r >= 0; --r)
        outcome.Packet.Rows[r] = records->Row(r);
    return outcome;
}

bool sameOutcome(const TOutcome &full, const TOutcome &lazy)
{
    return lazy.FallBack
           || (full.Error == lazy.Error && full.Packet.Fields == lazy.Packet.Fields
               && full.Packet.Rows == lazy.Packet.Rows && full.Packet.Warnings == lazy.Packet.Warnings);
}

} // namespace

// Reading a working file's records one at a time, when the table first needs each, must
// give exactly what reading the file whole gives: the same rows and warnings, and for a
// damaged file the same error, at once, before any row is asked for.
class TestDatapacketRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordsMatchTheFullRead()
    {
        const TOutcome lazy = recordByRecord(workingFileBytes());
        QVERIFY(!lazy.FallBack);
        QVERIFY2(lazy.Error.isEmpty(), qPrintable(lazy.Error));
        QCOMPARE(lazy.Packet.Rows.size(), 3); // the deleted record is not one of them
        QCOMPARE(lazy.Packet.Rows[0][0], QVariant(QByteArray("SMITH, Joh")));
        QCOMPARE(lazy.Packet.Warnings.size(), 1);
        const TOutcome full = fullRead(workingFileBytes());
        QCOMPARE(lazy.Packet.Rows, full.Packet.Rows);
        QCOMPARE(lazy.Packet.Warnings, full.Packet.Warnings);
        QCOMPARE(lazy.Packet.Fields, full.Packet.Fields);
    }

    void filesNeedingAFullReadFallBack_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray one = record(0, {0}, text("a"));
        QTest::newRow("change log") << packet({textField("Name", 10)}, {changeLog({1, 0, 4})}, {one});
        QTest::newRow("memo field") << packet({field("Note", 0x004B0004, {subtype("Text")})}, {}, {one});
        QTest::newRow("xml form") << QByteArray("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"></DATAPACKET>");
    }
    void filesNeedingAFullReadFallBack()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(Datapacket::recordsOf(bytes, FileName) == nullptr);
    }

    // Every shortened file and every byte changed in turn: the same error or the same
    // rows, whichever way the file is read (run under the sanitizers too).
    void damagedFilesFailAlike()
    {
        const QByteArray whole = workingFileBytes();
        for (qsizetype length = 0; length < whole.size(); ++length) {
            const QByteArray part = whole.left(length);
            QVERIFY2(sameOutcome(fullRead(part), recordByRecord(part)), qPrintable(QStringLiteral("first %1 bytes").arg(length)));
        }
        for (const char mask : {char(0xFF), char(0x80), char(0x01)}) {
            for (qsizetype i = 0; i < whole.size(); ++i) {
                QByteArray damaged = whole;
                damaged[i] = char(damaged[i] ^ mask);
                QVERIFY2(sameOutcome(fullRead(damaged), recordByRecord(damaged)),
                         qPrintable(QStringLiteral("byte %1 ^ %2").arg(i).arg(int(uchar(mask)))));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestDatapacketRecords)
#include "TestDatapacketRecords.moc"
