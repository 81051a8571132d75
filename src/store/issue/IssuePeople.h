#pragma once

#include "store/issue/NoticeTable.h"

#include <QHash>
#include <QString>

#include <atomic>

// How many records of one issue hold each name (letter case and the blanks at its ends
// ignored), and the notice type of the one posted last, so that the window can tell, as
// a name is typed, that the person is already in the issue without reading every row of
// the issue on each key. Kept small: a count per name, not the records.
class TIssuePeople
{
public:
    // The name as it is looked up: trimmed and case-folded.
    static QString Key(const QString &name);

    // A record as posted; a record posted again (`before`: as it was posted last) no
    // longer counts under its earlier name.
    void Posted(const TNoticeRow &row, const TNoticeRow &before = {});
    // A posted record deleted.
    void Removed(const TNoticeRow &row);
    void Clear() { FPeople.clear(); }

    struct TPerson
    {
        int Count = 0;
        QByteArray NoticeType; // of the record of that name posted last
    };
    // The records holding the name.
    TPerson Find(const QString &name) const { return FPeople.value(Key(name)); }

    // Every record of a working file of layout 3; throws EStoreError when it cannot be
    // read. Meant for a worker thread; when `stop` turns true it ends early with what it
    // has read.
    static TIssuePeople ReadFile(const QString &fileName, const std::atomic<bool> *stop = nullptr);
    static TIssuePeople fromRows(const QList<TNoticeRow> &rows);

private:
    void add(const QString &name, int count, const QByteArray &noticeType = {});

    QHash<QString, TPerson> FPeople;
};
