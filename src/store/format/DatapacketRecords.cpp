// A binary packet read one record at a time: the records are checked and placed when
// the file is opened, and each is decoded the first time the table needs it.
#include "store/format/Datapacket.h"

#include "store/format/DatapacketBinary.h"

using namespace DatapacketDetail;

struct TPacketRecords::TData
{
    QByteArray Bytes;
    QString FileName;
    TBinaryLayout Layout;
    QStringList Warnings;
    // Each current record: where it starts and its number among all the records.
    QList<qsizetype> Places;
    QList<quint32> Numbers;
    TTextBlocks Texts;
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
    // Checked when the file was opened: reading it again cannot fail.
    TCursor in(d->Bytes, d->FileName);
    in.seek(d->Places[index]);
    TRawRecord record;
    QStringList warnings; // given once already, when the record was checked
    readRecord(in, d->Layout, d->Numbers[index], record, warnings, d->Texts);
    return std::move(record.Cells);
}

namespace {

// How checking a record steps over one field's value, worked out once for a layout.
struct TValueStep
{
    enum TKind : quint8 { Fixed, Date, Text };
    TKind Kind = Fixed;
    int Size = 0;  // Fixed: the value's bytes; Text: the bytes of its length prefix
    int Width = 0; // Text: the most bytes kept (a longer text is cut, with a warning)
};

// The steps over a record of the layout, or false when some kind of value is decoded
// further than a step can check: the kinds a working file holds can be stepped over.
bool valueSteps(const TBinaryLayout &layout, QList<TValueStep> &steps)
{
    steps.clear();
    for (qsizetype f = 0; f < layout.Bins.size(); ++f) {
        const TBinField &bin = layout.Bins[f];
        TValueStep step;
        switch (bin.Base) {
        case TypeInt:
        case TypeUInt:
        case TypeBool:
        case TypeFloat:
        case TypeSingle:
            step.Size = bin.Size;
            break;
        case TypeDate:
            step.Kind = TValueStep::Date;
            break;
        case TypeZString:
            if (bin.Varying) {
                step.Kind = TValueStep::Text;
                step.Width = layout.Fields[f].Size;
            }
            step.Size = bin.Size; // a fixed text is cut at its first NUL, never with a warning
            break;
        default:
            return false;
        }
        steps.append(step);
    }
    return true;
}

// Checks record `number` at the cursor as reading it would, faults and warnings alike,
// and moves past it; returns its status.
//
// A record as a working file holds it is stepped over with plain pointer sums, as
// thousands are checked when an issue opens. The first thing out of the ordinary (a
// value past the end, a date out of range, a text longer than its width) sends the
// record to the reader itself, whose values are dropped: it gives the very message or
// warning that reading the file whole gives.
quint8 checkRecord(TCursor &in, const TBinaryLayout &layout, const QList<TValueStep> &steps, quint32 number,
                   QStringList &warnings, TTextBlocks &scratch)
{
    const uchar *const begin = in.bytes();
    const uchar *const end = begin + in.size();
    const uchar *p = begin + in.pos();
    const qsizetype fieldCount = steps.size();
    const qsizetype mapBytes = (fieldCount + 3) / 4;
    if (end - p >= 1 + mapBytes) {
        const quint8 status = p[0];
        const uchar *const map = p + 1;
        p += 1 + mapBytes;
        bool plain = true;
        unsigned codes = 0;
        for (qsizetype f = 0; plain && f < fieldCount; ++f) {
            codes = (f & 3) == 0 ? map[f >> 2] : codes >> 2; // four fields' codes a byte
            if (codes & 3)
                continue;
            const TValueStep &step = steps[f];
            switch (step.Kind) {
            case TValueStep::Fixed:
                plain = end - p >= step.Size;
                p += plain ? step.Size : 0;
                break;
            case TValueStep::Date:
                if (end - p < 4) {
                    plain = false;
                } else {
                    const qint32 day = qFromLittleEndian<qint32>(p);
                    plain = day >= 1 && day <= LastDayNumber;
                    p += 4;
                }
                break;
            case TValueStep::Text: {
                if (end - p < step.Size) {
                    plain = false;
                    break;
                }
                const quint64 length = step.Size == 1 ? *p
                                       : step.Size == 2 ? qFromLittleEndian<quint16>(p)
                                                        : qFromLittleEndian<quint32>(p);
                p += step.Size;
                plain = length <= quint64(end - p) && qint64(length) <= step.Width;
                p += plain ? qsizetype(length) : 0;
                break;
            }
            }
        }
        if (plain) {
            in.seek(p - begin);
            return status;
        }
    }
    TRawRecord record;
    readRecord(in, layout, number, record, warnings, scratch);
    return record.Status;
}

} // namespace

namespace Datapacket {

std::unique_ptr<TPacketRecords> recordsOf(const QByteArray &data, const QString &fileName)
{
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
    TTextBlocks scratch; // for the few records read to be checked
    records->Places.reserve(records->Layout.RecordCount);
    records->Numbers.reserve(records->Layout.RecordCount);
    for (quint32 r = 0; r < records->Layout.RecordCount; ++r) {
        const qsizetype place = in.pos();
        if (isCurrent(checkRecord(in, records->Layout, steps, r + 1, records->Warnings, scratch))) {
            records->Places.append(place);
            records->Numbers.append(r + 1);
        }
    }
    TPacketRecords::TData &kept = *records;
    quint32 number = kept.Layout.RecordCount;
    recoverRecordsPastCount(in, kept.Layout, kept.Warnings, [&kept, &number](qsizetype start, TRawRecord &record) {
        ++number;
        if (isCurrent(record.Status)) {
            kept.Places.append(start);
            kept.Numbers.append(number);
        }
    });
    warnOfBytesLeft(in, records->Warnings);
    return std::make_unique<TPacketRecords>(std::move(records));
}

} // namespace Datapacket
