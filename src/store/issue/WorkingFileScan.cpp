#include "store/issue/WorkingFileScan.h"

#include "platform/AnsiCodec.h"
#include "store/format/Datapacket.h"

namespace WorkingFileScan {

void Records(const QString &fileName, const QList<int> &fields, const std::function<void(const TNoticeRow &)> &record,
             const std::atomic<bool> *stop)
{
    const TNoticeLayout &layout = NoticeRecord::layout3();
    const QByteArray bytes = Datapacket::readFileBytes(fileName);
    const std::unique_ptr<TPacketRecords> records = Datapacket::recordsOf(bytes, fileName);
    if (!records) {
        // A file in another form (XML, a change log) is read whole, as the window reads it.
        TNoticeTable table(layout);
        table.loadFromFile(fileName);
        for (const TNoticeRow &row : table.Rows())
            record(row);
        return;
    }
    // Where each wanted field stands in the file's records; fields are matched by name,
    // as the table matches them.
    QList<std::pair<int, qsizetype>> wanted;
    for (const int field : fields) {
        for (qsizetype i = 0; i < records->Fields().size(); ++i) {
            if (records->Fields().at(i).Name == layout.Fields.at(field).Name)
                wanted.append({field, i});
        }
    }
    TNoticeRow row(layout.fieldCount());
    for (qsizetype index = 0; index < records->Count() && !(stop && *stop); ++index) {
        const TPacketRow cells = records->Row(index);
        for (const auto &[field, at] : wanted) {
            const QVariant &cell = cells.at(at);
            row[field] = !cell.isValid() || cell.isNull() ? QVariant()
                : cell.typeId() == QMetaType::QString   ? QVariant(AnsiCodec::encode(cell.toString()))
                                                        : QVariant(cell.toByteArray());
        }
        record(row);
    }
}

} // namespace WorkingFileScan
