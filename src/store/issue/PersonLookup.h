#pragma once

#include "store/issue/NoticeTable.h"

#include <QDate>
#include <QString>

#include <optional>

// Where Ctrl+D finds a person who is not in the open issue: the other working files of
// the data folder. A funeral notice today for someone whose death notice was in
// yesterday's issue is the commonest repeat of all.
namespace PersonLookup {

struct TFound
{
    TNoticeRow Row;   // the record, its texts as ANSI bytes
    QString FileName; // the issue it is in, as its working file is named ("XY210304")
};

// The working files of layout 3 in `dataDir` but `openFile`, the newest issue first: by
// the issue date their names carry ("XY210304": 4 March 2021, read in the hundred years
// up to a year after `today`), a name of no date after every dated one; files of one
// date, the last written first.
QStringList WorkingFilesNewestFirst(const QString &dataDir, const QString &openFile, const QDate &today);

// The latest record of `name` (letter case and the blanks at its ends ignored): the last
// in the order of the newest working file of `files` that holds one. A file that cannot
// be read is passed over; the open issue has been told of its own.
std::optional<TFound> LatestRecord(const QStringList &files, const QString &name);

} // namespace PersonLookup
