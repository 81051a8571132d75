#pragma once

#include "store/typing/CompletionHistory.h"
#include "store/issue/NoticeTable.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// What the indexer has typed before, for completing it: one history of the places (At,
// Late of, Formerly of, Birth place) and one of the names (the name and the three
// previous names), each counting every record that holds a value.
struct TTypingHistory
{
    TCompletionHistory Places;
    TCompletionHistory Names;
    // The records read, the working files they came from, and the working files that
    // could not be read (named with why).
    qsizetype Records = 0;
    qsizetype Issues = 0;
    QStringList Unreadable;

    static const QList<int> &placeFields();
    static const QList<int> &nameFields();

    // One record of layout 3 used at `stamp`. With `before` (the record as it was
    // posted last) only the values that differ from it count, so that a record posted
    // again after a change of its age does not count its places twice.
    void AddRecord(const TNoticeRow &row, quint64 stamp, const TNoticeRow &before = {});
    // Every record of `rows` in turn, the first used at `firstStamp` and each next one
    // later by one: the same as AddRecord() for each, in one pass over each history.
    void AddRecords(const QList<TNoticeRow> &rows, quint64 firstStamp);
    void Merge(const TTypingHistory &other);

    // Reads every working file of the current layout in `dataDir`, oldest first, so that
    // the records of the newest file count as the latest uses; their stamps run from 1
    // upwards. A file that cannot be read is named in Unreadable and left out. Meant for
    // a worker thread: it touches nothing but the files and what it returns. When `stop`
    // turns true the read ends after the file in hand, with what it has.
    //
    // The files are read in one pass and their values sorted once. With `soFar`, the
    // history of the files read so far is handed over as the read goes, so that
    // completion can offer it while the rest is read: first once `firstPiece` records are
    // read, then each time the records read have doubled since. Each hand-over is a
    // history of its own, built here (the thread that reads pays for it; in all, no more
    // than about twice the whole), so that whoever takes it merely takes its place.
    using TSoFar = std::function<void(TTypingHistory &&soFar)>;
    static constexpr qsizetype FirstPiece = 5000; // a few months of a daily, read in a blink
    static TTypingHistory readFolder(const QString &dataDir, const std::atomic<bool> *stop = nullptr,
                                     const TSoFar &soFar = {}, qsizetype firstPiece = FirstPiece);
};
