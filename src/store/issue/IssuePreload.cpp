#include "store/issue/IssuePreload.h"

#include "store/files/WorkerThreads.h"

#include <QFileInfo>

TIssuePreload::TIssuePreload(const QString &fileName, const TNoticeLayout &layout)
    : FFileName(fileName), FStamp(stampOf(fileName)), FRead(std::make_unique<TNoticeTable>(layout))
{
    // The table is made here and touched by the worker alone until FDone is ready.
    FDone = WorkerThreads::run([table = FRead.get(), fileName] { table->loadFromFile(fileName); },
                               WorkerThreads::TPriority::Normal);
}

TIssuePreload::~TIssuePreload()
{
    if (FDone.valid())
        FDone.wait();
}

TIssuePreload::TStamp TIssuePreload::stampOf(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        return {};
    return {true, info.size(), info.lastModified(), info.metadataChangeTime()};
}

bool TIssuePreload::loadInto(TNoticeTable &table, const QString &fileName)
{
    if (!FDone.valid() || fileName != FFileName)
        return false;
    std::exception_ptr failure;
    try {
        FDone.get();
    } catch (...) {
        failure = std::current_exception();
    }
    // A file written since the read began is read again by the caller, whatever the
    // worker found in it.
    if (!FStamp.Exists || stampOf(fileName) != FStamp)
        return false;
    if (failure)
        std::rethrow_exception(failure);
    table.loadRowsOf(*FRead);
    return true;
}
