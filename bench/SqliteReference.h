#pragma once

#include "store/NoticeTable.h"

#include <QList>
#include <QString>

// SQLite doing the job of the working file: the rows of an issue in one table of a
// database file, saved in one transaction and loaded back into the same in-memory rows
// the notice table keeps. The database runs with SQLite's defaults (rollback journal,
// full synchronisation), as a developer picking it for this would start.
namespace SqliteReference {

// Replaces the rows of the database's table with `rows`, in one transaction; creates
// the file and the table when missing. Throws std::runtime_error on failure.
void save(const QString &path, const TNoticeLayout &layout, const QList<TNoticeRow> &rows);
// Opens the database and reads every row, in the order saved.
QList<TNoticeRow> load(const QString &path, const TNoticeLayout &layout);

// SQLite keeping each post as it happens: a connection kept open on a database in WAL
// mode with synchronous=FULL, each row inserted and committed on its own, so that it is
// on the disk when the insert returns.
class TPoster
{
public:
    // Opens (creating) the database at `path` with `rows` as its table's rows.
    TPoster(const QString &path, const TNoticeLayout &layout, const QList<TNoticeRow> &rows);
    ~TPoster();
    TPoster(const TPoster &) = delete;
    TPoster &operator=(const TPoster &) = delete;
    // Inserts one row and commits it.
    void post(const TNoticeRow &row);

private:
    struct TData;
    TData *FData;
};

} // namespace SqliteReference
