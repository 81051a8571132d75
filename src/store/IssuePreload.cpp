#include "store/IssuePreload.h"

#include <QFileInfo>

TIssuePreload::TIssuePreload(const QString &fileName, const TNoticeLayout &layout)
    : FFileName(fileName), FStamp(stampOf(fileName))
{
    FRows = std::async(std::launch::async, [fileName, layout] {
        // A table of the worker's own, never seen by any window: its rows are handed
        // over once it is gone, so that they belong to the receiving table alone.
        QList<TNoticeRow> rows;
        {
            TNoticeTable table(layout);
            table.LoadFromFile(fileName);
            rows = table.Rows();
        }
        return rows;
    });
}

TIssuePreload::~TIssuePreload()
{
    if (FRows.valid())
        FRows.wait();
}

TIssuePreload::TStamp TIssuePreload::stampOf(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        return {};
    return {true, info.size(), info.lastModified(), info.metadataChangeTime()};
}

bool TIssuePreload::LoadInto(TNoticeTable &table, const QString &fileName)
{
    if (!FRows.valid() || fileName != FFileName)
        return false;
    QList<TNoticeRow> rows;
    std::exception_ptr failure;
    try {
        rows = FRows.get();
    } catch (...) {
        failure = std::current_exception();
    }
    // A file written since the read began is read again by the caller, whatever the
    // worker found in it.
    if (!FStamp.Exists || stampOf(fileName) != FStamp)
        return false;
    if (failure)
        std::rethrow_exception(failure);
    table.LoadRows(std::move(rows));
    return true;
}
