#pragma once

#include "store/issue/NoticeTable.h"

#include <QDateTime>
#include <QString>

#include <future>
#include <memory>

// One issue's working file read and decoded on a worker thread, so that the window's
// controls are built while the last issue's file is read at start.
//
// The worker only reads the file, into a table of the preload's own that nothing else
// sees; the rows reach a window's table on the caller's thread, and only when the file
// still stands as it did when the read began.
class TIssuePreload
{
public:
    TIssuePreload(const QString &fileName, const TNoticeLayout &layout);
    // Waits for the worker: a preload never outlives its owner.
    ~TIssuePreload();

    TIssuePreload(const TIssuePreload &) = delete;
    TIssuePreload &operator=(const TIssuePreload &) = delete;

    const QString &FileName() const { return FFileName; }

    // When `fileName` names the file read and the file has not changed since, opens
    // `table` with its rows, or throws what reading it threw (the table then stays as it
    // was), exactly as the table's own loadFromFile would; returns true. Otherwise does
    // nothing and returns false, and the caller reads the file itself. Once only.
    bool loadInto(TNoticeTable &table, const QString &fileName);

private:
    struct TStamp
    {
        bool Exists = false;
        qint64 Size = -1;
        QDateTime Modified;
        QDateTime Changed;
        bool operator==(const TStamp &) const = default;
    };
    static TStamp stampOf(const QString &fileName);

    QString FFileName;
    TStamp FStamp;
    std::unique_ptr<TNoticeTable> FRead;
    std::future<void> FDone;
};
