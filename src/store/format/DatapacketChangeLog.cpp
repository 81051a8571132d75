// A table saved while it still had unmerged changes stores every version of every row:
// originals, the versions that replaced them, deleted rows. The change log says which
// record replaced which. The table shows the current versions only, each in the place
// of the row it started from.
#include "store/format/DatapacketInternal.h"

#include <algorithm>

namespace DatapacketDetail {

TPacket currentRows(TRawPacket &&raw, const QString &fileName)
{
    TPacket packet;
    packet.Fields = std::move(raw.Fields);
    packet.Warnings = std::move(raw.Warnings);
    QList<TRawRecord> &records = raw.Records;
    const qsizetype count = records.size();

    if (!raw.HasChangeLog) {
        for (TRawRecord &record : records)
            if (isCurrent(record.Status))
                packet.Rows.append(std::move(record.Cells));
        return packet;
    }

    if (raw.ChangeLog.size() % 3 != 0)
        fail(fileName, QStringLiteral("the change log is incomplete"));
    // previous[r]: the record that record r replaced, or -1. A version is always stored
    // after the one it replaces, which also rules out loops.
    QList<qsizetype> previous(count, -1);
    for (qsizetype k = 0; k < raw.ChangeLog.size(); k += 3) {
        const quint32 record = raw.ChangeLog[k];
        const quint32 replaced = raw.ChangeLog[k + 1];
        const quint32 action = raw.ChangeLog[k + 2];
        const QString entry = QStringLiteral("change log entry %1").arg(k / 3 + 1);
        if (record < 1 || record > quint64(count))
            fail(fileName, QStringLiteral("%1 names record %2, but the file holds %3").arg(entry).arg(record).arg(count));
        if (action == ActionModify) {
            if (replaced < 1 || replaced >= record)
                fail(fileName, QStringLiteral("%1: record %2 cannot replace record %3").arg(entry).arg(record).arg(replaced));
            previous[record - 1] = replaced - 1;
        }
    }

    // A modified version stores no value for a field it left as it was (blobs); it
    // takes the value of the version it replaced.
    QList<qsizetype> root(count);
    for (qsizetype r = 0; r < count; ++r) {
        const qsizetype p = previous[r];
        root[r] = p < 0 ? r : root[p];
        if (p >= 0)
            for (const int f : std::as_const(records[r].Unchanged))
                records[r].Cells[f] = records[p].Cells[f];
    }

    QList<qsizetype> current;
    for (qsizetype r = 0; r < count; ++r)
        if (isCurrent(records[r].Status))
            current.append(r);
    std::stable_sort(current.begin(), current.end(),
                     [&](qsizetype a, qsizetype b) { return root[a] < root[b]; });
    packet.Rows.reserve(current.size());
    for (const qsizetype r : std::as_const(current))
        packet.Rows.append(records[r].Cells);
    return packet;
}

} // namespace DatapacketDetail
