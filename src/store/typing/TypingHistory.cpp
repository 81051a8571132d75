/*
 * Collects the place and name values of notice records into two completion histories, and counts
 * the records, the issues read and the files that could not be read. Single records and batches
 * are decoded from their ANSI bytes and stamped by the caller. A folder read walks the working
 * files oldest first, gathers each value once per piece, and merges each piece into the history,
 * handing copies of it so far to a callback.
 */
#include "store/typing/TypingHistory.h"

#include "platform/AnsiCodec.h"
#include "store/files/StoreError.h"
#include "store/issue/WorkingFileScan.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

const QList<int> &TTypingHistory::placeFields()
{
    static const QList<int> fields{Layout3::AtLocn, Layout3::LateOfLocn, Layout3::FormerlyOfLocn, Layout3::BirthLocn};
    return fields;
}

const QList<int> &TTypingHistory::nameFields()
{
    static const QList<int> fields{Layout3::FullName, Layout3::PrevName1, Layout3::PrevName2, Layout3::PrevName3};
    return fields;
}

// With a non-empty `before` (the record as it stood), a field whose value did not change adds no
// use, so editing a record counts only what changed; a null field is never a use.
void TTypingHistory::AddRecord(const TNoticeRow &row, quint64 stamp, const TNoticeRow &before)
{
    auto add = [&](TCompletionHistory &history, const QList<int> &fields) {
        for (const int field : fields) {
            const QVariant value = row.value(field);
            if (value.isNull() || (!before.isEmpty() && before.value(field) == value))
                continue;
            history.Add(AnsiCodec::decode(value.toByteArray()), stamp);
        }
    };
    add(Places, placeFields());
    add(Names, nameFields());
    ++Records;
}

void TTypingHistory::AddRecords(const QList<TNoticeRow> &rows, quint64 firstStamp)
{
    TCompletionHistory::TUses places, names;
    places.reserve(rows.size() * placeFields().size());
    names.reserve(rows.size() * nameFields().size());
    // Each row gets its own stamp, one above the row before, so a later row counts as a later use;
    // the next free stamp is firstStamp plus rows.size().
    quint64 stamp = firstStamp;
    for (const TNoticeRow &row : rows) {
        auto take = [&](TCompletionHistory::TUses &uses, const QList<int> &fields) {
            for (const int field : fields) {
                const QVariant value = row.value(field);
                if (!value.isNull())
                    uses.append({AnsiCodec::decode(value.toByteArray()), stamp});
            }
        };
        take(places, placeFields());
        take(names, nameFields());
        ++stamp;
    }
    Places.AddAll(places);
    Names.AddAll(names);
    Records += rows.size();
}

void TTypingHistory::Merge(const TTypingHistory &other)
{
    Places.Merge(other.Places);
    Names.Merge(other.Names);
    Records += other.Records;
    Issues += other.Issues;
    Unreadable += other.Unreadable;
}

TTypingHistory TTypingHistory::readFolder(const QString &dataDir, const std::atomic<bool> *stop, const TSoFar &soFar,
                                          qsizetype firstPiece)
{
    // QDir::Time lists newest first and Reversed turns that round, so the stamps, rising record by
    // record, make newer files the later uses.
    const QFileInfoList files =
        QDir(dataDir).entryInfoList({QStringLiteral("*.cds3")}, QDir::Files, QDir::Time | QDir::Reversed);
    QList<int> fields = placeFields();
    fields += nameFields();
    // Place fields stand first in `fields`; the index `placeCount` is where the record lambda
    // switches from places to names.
    const qsizetype placeCount = placeFields().size();

    // What is read is gathered, each value once, and sorted into the history only when
    // it is handed over or the read ends.
    TTypingHistory history;
    TCompletionHistory::TGatherer places, names;
    qsizetype gathered = 0; // records gathered and not yet in `history`
    auto takeGathered = [&] {
        history.Places.Merge(places.Take());
        history.Names.Merge(names.Take());
        history.Records += std::exchange(gathered, 0);
    };

    quint64 stamp = 0;
    auto record = [&](const TNoticeRow &row) {
        ++stamp;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const QVariant &value = row.at(fields.at(i));
            if (!value.isNull())
                (i < placeCount ? places : names).Add(AnsiCodec::decode(value.toByteArray()), stamp);
        }
        ++gathered;
    };
    for (const QFileInfo &file : files) {
        // A stop is seen only between files; what was read until then is still merged and
        // returned.
        if (stop && *stop)
            break;
        try {
            WorkingFileScan::Records(file.filePath(), fields, record);
            // Only a file read to its end counts as an issue; an unreadable one adds its message
            // to Unreadable instead.
            ++history.Issues;
        } catch (const EStoreError &error) {
            history.Unreadable << error.message();
        }
        // A piece is handed over once it holds at least firstPiece records and at least as many as
        // the history so far, so the history at least doubles between handovers: with firstPiece
        // 1000, copies come at 1000 or more records, then 2000 or more, then 4000 or more.
        if (soFar && gathered >= std::max(firstPiece, history.Records)) {
            takeGathered();
            soFar(TTypingHistory(history));
        }
    }
    // The records gathered since the last handover join here, all of them when soFar is empty.
    takeGathered();
    return history;
}
