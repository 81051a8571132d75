#pragma once

#include "store/record/NoticeRecord.h"
#include "store/issue/NoticeTable.h"

#include <QStringList>

// Starts `table` as a new issue holding one posted record per name, the way an indexer
// would have keyed them, and moves to the first.
inline void fillByPosting(TNoticeTable &table, const QStringList &names)
{
    table.createDataSet();
    for (const QString &name : names) {
        table.Append();
        table.setAsString(Layout3::FullName, name);
        table.Post();
    }
    table.First();
}

// The full names of every row, in the table's order.
inline QStringList fullNames(const TNoticeTable &table)
{
    QStringList names;
    for (int row = 0; row < table.RecordCount(); ++row)
        names << table.rowAsString(row, Layout3::FullName);
    return names;
}
