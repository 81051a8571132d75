// A binary packet read one record at a time: the records are checked and placed when
// the file is opened, and each is decoded the first time the table needs it.
#include "store/Datapacket.h"

#include "store/DatapacketBinary.h"

struct TPacketRecords::TData
{
    QByteArray Bytes;
    QString FileName;
    DatapacketDetail::TBinaryLayout Layout;
    QStringList Warnings;
    // Each current record: where it starts and its number among all the records.
    QList<qsizetype> Places;
    QList<quint32> Numbers;
    DatapacketDetail::TTextBlocks Texts;
};

TPacketRecords::TPacketRecords(std::unique_ptr<TData> data) : d(std::move(data)) {}

TPacketRecords::~TPacketRecords() = default;

const QList<TPacketField> &TPacketRecords::Fields() const
{
    return d->Layout.Fields;
}

qsizetype TPacketRecords::Count() const
{
    return d->Places.size();
}

const QStringList &TPacketRecords::Warnings() const
{
    return d->Warnings;
}

TPacketRow TPacketRecords::Row(qsizetype index)
{
    using namespace DatapacketDetail;
    // Checked when the file was opened: reading it again cannot fail.
    TCursor in(d->Bytes, d->FileName);
    in.seek(d->Places[index]);
    TRawRecord record;
    QStringList warnings; // given once already, when the record was checked
    readRecord(in, d->Layout, d->Numbers[index], record, warnings, d->Texts);
    return std::move(record.Cells);
}

namespace Datapacket {

std::unique_ptr<TPacketRecords> recordsOf(const QByteArray &data, const QString &fileName)
{
    using namespace DatapacketDetail;
    if (data.isEmpty())
        fail(fileName, QStringLiteral("the file is empty"));
    if (!looksBinary(data))
        return nullptr;
    auto records = std::make_unique<TPacketRecords::TData>();
    records->Bytes = data;
    records->FileName = fileName;
    TCursor in(records->Bytes, fileName);
    records->Layout = readLayout(in);
    // A change log puts records in another order, and some kinds of field are decoded
    // further than checked here: those files are read whole, as before.
    QList<TValueStep> steps;
    if (records->Layout.HasChangeLog || !valueSteps(records->Layout, steps))
        return nullptr;
    records->Places.reserve(records->Layout.RecordCount);
    records->Numbers.reserve(records->Layout.RecordCount);
    for (quint32 r = 0; r < records->Layout.RecordCount; ++r) {
        const qsizetype place = in.pos();
        if (isCurrent(skipRecord(in, records->Layout, steps, r + 1, records->Warnings))) {
            records->Places.append(place);
            records->Numbers.append(r + 1);
        }
    }
    if (in.left() > 0)
        records->Warnings << QStringLiteral("%1 bytes after the last record ignored").arg(in.left());
    return std::make_unique<TPacketRecords>(std::move(records));
}

} // namespace Datapacket
