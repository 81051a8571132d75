#pragma once

#include "store/issue/NoticeTable.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>

namespace WorkingFileScan {

// Reads a few fields of every record of a working file of layout 3, in the file's order,
// without keeping a table of its records: each record is handed to `record` as a row of
// layout 3 in which only `fields` are filled (texts as ANSI bytes, as the table holds
// them), and is gone after the call. Meant for reading many files, or large ones, on a
// worker thread. Throws EStoreError, naming the file, when it cannot be read. When `stop`
// turns true the reading ends at the next record.
void Records(const QString &fileName, const QList<int> &fields, const std::function<void(const TNoticeRow &)> &record,
             const std::atomic<bool> *stop = nullptr);

} // namespace WorkingFileScan
