#pragma once

#include "store/issue/NoticeTable.h"

#include <QList>
#include <QString>

// SQLite doing the job of the working file: the rows of an issue in one table of a
// database file, saved in one transaction and loaded back into the same in-memory rows
// the notice table keeps. save() makes a database with SQLite's defaults for the
// measures to start from; TConnection is how it would be run in earnest.
namespace SqliteReference {

// Replaces the rows of the database's table with `rows`, in one transaction; creates
// the file and the table when missing. Throws std::runtime_error on failure.
void save(const QString &path, const TNoticeLayout &layout, const QList<TNoticeRow> &rows);

// SQLite as a competent developer would run it for this: one connection kept open on
// the database in WAL mode with synchronous=FULL (each commit on the disk when
// it returns), every statement prepared once.
class TConnection
{
public:
    // Opens the database at `path`, which holds the table that save() makes.
    TConnection(const QString &path, const TNoticeLayout &layout);
    ~TConnection();
    TConnection(const TConnection &) = delete;
    TConnection &operator=(const TConnection &) = delete;

    // Every row, in the order saved.
    QList<TNoticeRow> loadAll();
    // What a window showing the issue needs first: the number of rows and the first
    // `shown` of them.
    QList<TNoticeRow> loadFirstScreen(int shown, qint64 &count);
    // Replaces every row with `rows`, in one transaction.
    void saveAll(const QList<TNoticeRow> &rows);
    // Writes `row` over the row whose key is `key` (the rows saved by saveAll() are keyed
    // 1, 2, ... in order, as a program on SQLite would keep each row's key), committed
    // on its own.
    void updateOne(qint64 key, const TNoticeRow &row);

private:
    struct TData;
    TData *FData;
};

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
