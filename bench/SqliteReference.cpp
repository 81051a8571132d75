/*
 * Runs SQLite as the reference store for an issue's rows: one notices table whose columns follow
 * the layout's fields, with each field converted between a row's QVariant and an SQLite value.
 * TDatabase and TStatement own the handle and the prepared statements, and they turn a failing
 * call into std::runtime_error carrying SQLite's message. save() creates the table and replaces
 * its rows in one transaction. TConnection and TPoster open a database that save() has made,
 * switch it to WAL with synchronous=FULL and prepare their statements once. Each call then binds
 * and steps a statement, resetting it after the step so it can run again.
 */
#include "SqliteReference.h"

#include <QDate>

#include <sqlite3.h>

#include <QFile>

#include <memory>
#include <stdexcept>

namespace {

// Dates are stored as integers counted from this Julian day: a date whose Julian day is 1721430 is
// stored as 5, and columnRow adds the offset back.
constexpr qint64 JulianDayOfDayZero = 1721425;

class TDatabase
{
public:
    explicit TDatabase(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &FDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK)
            fail("open");
    }
    ~TDatabase()
    {
        // Statements not yet finalized do not block close_v2. In TData the statements are declared
        // after Db, so they are finalized before this runs.
        sqlite3_close_v2(FDb);
    }
    TDatabase(const TDatabase &) = delete;
    TDatabase &operator=(const TDatabase &) = delete;

    void exec(const QByteArray &sql)
    {
        // Runs every statement in the text. On failure the SQL text heads the thrown message.
        if (sqlite3_exec(FDb, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(sql);
    }
    sqlite3_stmt *prepare(const QByteArray &sql)
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(FDb, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
            fail(sql);
        return statement;
    }
    [[noreturn]] void fail(const QByteArray &what)
    {
        // The message reads "<what>: <SQLite's last error>"; `what` is the SQL, or a step's name
        // such as "insert".
        throw std::runtime_error(what.toStdString() + ": " + sqlite3_errmsg(FDb));
    }

private:
    sqlite3 *FDb = nullptr;
};

class TStatement
{
public:
    // A failing prepare throws through db.fail, so a constructed TStatement always holds the
    // statement prepare returned.
    TStatement(TDatabase &db, const QByteArray &sql) : FStatement(db.prepare(sql)) {}
    ~TStatement() { sqlite3_finalize(FStatement); }
    TStatement(const TStatement &) = delete;
    TStatement &operator=(const TStatement &) = delete;
    // This conversion lets a TStatement be passed straight to the sqlite3 calls and to the helpers
    // here.
    operator sqlite3_stmt *() const { return FStatement; }

private:
    sqlite3_stmt *FStatement;
};

QByteArray columnType(TNoticeFieldType type)
{
    // Date, Boolean and Integer fields all get the declared type INTEGER; only Text differs.
    return type == TNoticeFieldType::Text ? "TEXT" : "INTEGER";
}

QByteArray columnList(const TNoticeLayout &layout)
{
    QByteArray list;
    for (const TNoticeField &field : layout.Fields)
        list += (list.isEmpty() ? "" : ", ") + field.Name.toLatin1();
    return list;
}

QByteArray insertSql(const TNoticeLayout &layout)
{
    QByteArray marks;
    for (int f = 0; f < layout.fieldCount(); ++f)
        marks += f == 0 ? "?" : ", ?";
    return "INSERT INTO notices (" + columnList(layout) + ") VALUES (" + marks + ")";
}

TNoticeRow columnRow(sqlite3_stmt *select, const TNoticeLayout &layout)
{
    const int fieldCount = layout.fieldCount();
    TNoticeRow row(fieldCount);
    for (int f = 0; f < fieldCount; ++f) {
        // A NULL column leaves that field a default QVariant, the same null that bindValues writes
        // as NULL.
        if (sqlite3_column_type(select, f) == SQLITE_NULL)
            continue;
        switch (layout.Fields[f].Type) {
        case TNoticeFieldType::Text:
            // The bytes are read as stored, with their length from column_bytes, which is called
            // after column_blob.
            row[f] = QByteArray(static_cast<const char *>(sqlite3_column_blob(select, f)),
                                sqlite3_column_bytes(select, f));
            break;
        case TNoticeFieldType::Date:
            row[f] = QDate::fromJulianDay(sqlite3_column_int64(select, f) + JulianDayOfDayZero);
            break;
        case TNoticeFieldType::Boolean: row[f] = sqlite3_column_int(select, f) != 0; break;
        case TNoticeFieldType::Integer: row[f] = sqlite3_column_int(select, f); break;
        }
    }
    return row;
}

// Binds the row's values as parameters 1 to the field count.
void bindValues(sqlite3_stmt *statement, const TNoticeLayout &layout, const TNoticeRow &row)
{
    for (int f = 0; f < layout.fieldCount(); ++f) {
        const QVariant &value = row.value(f);
        const int column = f + 1;
        if (value.isNull()) {
            sqlite3_bind_null(statement, column);
            continue;
        }
        switch (layout.Fields[f].Type) {
        case TNoticeFieldType::Text: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `bytes` is
            // destroyed at the end of this case.
            sqlite3_bind_text(statement, column, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case TNoticeFieldType::Date:
            sqlite3_bind_int64(statement, column, value.toDate().toJulianDay() - JulianDayOfDayZero);
            break;
        case TNoticeFieldType::Boolean: sqlite3_bind_int(statement, column, value.toBool() ? 1 : 0); break;
        case TNoticeFieldType::Integer: sqlite3_bind_int(statement, column, value.toInt()); break;
        }
    }
}

// Runs a statement that gives no rows and makes it ready to run again.
void run(TDatabase &db, sqlite3_stmt *statement, const char *what)
{
    const int step = sqlite3_step(statement);
    // Reset comes before the check, so the statement can run again even after a failed step.
    // bindValues rebinds every parameter on the next use.
    sqlite3_reset(statement);
    if (step != SQLITE_DONE)
        db.fail(what);
}

} // namespace

namespace SqliteReference {

struct TConnection::TData
{
    TData(const QString &path, const TNoticeLayout &layout) : Db(path), Layout(layout)
    {
        // The journal mode and sync level are set before any statement is prepared or run on this
        // connection.
        Db.exec("PRAGMA journal_mode=WAL");
        Db.exec("PRAGMA synchronous=FULL");
        const QByteArray columns = columnList(layout);
        QByteArray assignments;
        for (const TNoticeField &field : layout.Fields)
            assignments += (assignments.isEmpty() ? "" : ", ") + field.Name.toLatin1() + " = ?";
        // Ordering by rowid returns rows in the order saveAll inserted them.
        SelectAll = std::make_unique<TStatement>(Db, "SELECT " + columns + " FROM notices ORDER BY rowid");
        SelectFirst = std::make_unique<TStatement>(Db, "SELECT " + columns + " FROM notices ORDER BY rowid LIMIT ?");
        Count = std::make_unique<TStatement>(Db, "SELECT count(*) FROM notices");
        Begin = std::make_unique<TStatement>(Db, "BEGIN");
        Commit = std::make_unique<TStatement>(Db, "COMMIT");
        DeleteAll = std::make_unique<TStatement>(Db, "DELETE FROM notices");
        Insert = std::make_unique<TStatement>(Db, insertSql(layout));
        Update = std::make_unique<TStatement>(
            Db, "UPDATE notices SET " + assignments + " WHERE rowid = ?");
    }
    TDatabase Db;
    TNoticeLayout Layout;
    // Declared after Db, so the statements are destroyed before the database handle closes.
    std::unique_ptr<TStatement> SelectAll, SelectFirst, Count, Begin, Commit, DeleteAll, Insert, Update;

    QList<TNoticeRow> select(sqlite3_stmt *statement)
    {
        QList<TNoticeRow> rows;
        int step;
        // Steps until no row is left, then resets. Anything other than SQLITE_DONE throws, after
        // the reset.
        while ((step = sqlite3_step(statement)) == SQLITE_ROW)
            rows.append(columnRow(statement, Layout));
        sqlite3_reset(statement);
        if (step != SQLITE_DONE)
            Db.fail("select");
        return rows;
    }
};

TConnection::TConnection(const QString &path, const TNoticeLayout &layout) : FData(new TData(path, layout)) {}

TConnection::~TConnection()
{
    delete FData;
}

QList<TNoticeRow> TConnection::loadAll()
{
    return FData->select(*FData->SelectAll);
}

QList<TNoticeRow> TConnection::loadFirstScreen(int shown, qint64 &count)
{
    sqlite3_stmt *countStatement = *FData->Count;
    // The count query yields one row; its value is read before the reset clears the result.
    if (sqlite3_step(countStatement) != SQLITE_ROW)
        FData->Db.fail("count");
    count = sqlite3_column_int64(countStatement, 0);
    sqlite3_reset(countStatement);
    // The limit is bound on every call, so each call may ask for a different number of rows.
    sqlite3_bind_int(*FData->SelectFirst, 1, shown);
    return FData->select(*FData->SelectFirst);
}

void TConnection::saveAll(const QList<TNoticeRow> &rows)
{
    // Begin, delete, every insert, then commit, all through prepared statements with no reparsing.
    run(FData->Db, *FData->Begin, "begin");
    run(FData->Db, *FData->DeleteAll, "delete");
    for (const TNoticeRow &row : rows) {
        bindValues(*FData->Insert, FData->Layout, row);
        run(FData->Db, *FData->Insert, "insert");
    }
    run(FData->Db, *FData->Commit, "commit");
}

void TConnection::updateOne(qint64 key, const TNoticeRow &row)
{
    bindValues(*FData->Update, FData->Layout, row);
    // The key binds after the field parameters as parameter fieldCount+1, matching the trailing
    // "WHERE rowid = ?". With no BEGIN, the update commits on its own.
    sqlite3_bind_int64(*FData->Update, FData->Layout.fieldCount() + 1, key);
    run(FData->Db, *FData->Update, "update");
}

struct TPoster::TData
{
    explicit TData(const QString &path) : Db(path) {}
    TDatabase Db;
    TNoticeLayout Layout;
    std::unique_ptr<TStatement> Insert;
};

TPoster::TPoster(const QString &path, const TNoticeLayout &layout, const QList<TNoticeRow> &rows)
{
    // Removing the WAL and shared-memory files along with the database makes the poster start from
    // a file holding only `rows`.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    // save opens its own connection and closes it on return, before this one opens the same file.
    save(path, layout, rows);
    FData = new TData(path);
    FData->Layout = layout;
    // save runs on SQLite's default settings; WAL and synchronous=FULL apply to this poster's
    // connection only.
    FData->Db.exec("PRAGMA journal_mode=WAL");
    FData->Db.exec("PRAGMA synchronous=FULL");
    FData->Insert = std::make_unique<TStatement>(FData->Db, insertSql(layout));
}

TPoster::~TPoster()
{
    delete FData;
}

void TPoster::post(const TNoticeRow &row)
{
    bindValues(*FData->Insert, FData->Layout, row);
    // No BEGIN is issued, so each insert is its own transaction, committed before run returns.
    run(FData->Db, *FData->Insert, "insert");
}

void save(const QString &path, const TNoticeLayout &layout, const QList<TNoticeRow> &rows)
{
    TDatabase db(path);
    QByteArray columns;
    for (const TNoticeField &field : layout.Fields)
        columns += (columns.isEmpty() ? "" : ", ") + field.Name.toLatin1() + ' ' + columnType(field.Type);
    // IF NOT EXISTS lets a second save reuse the table; the DELETE inside the transaction then
    // replaces its rows.
    db.exec("CREATE TABLE IF NOT EXISTS notices (" + columns + ")");
    db.exec("BEGIN");
    db.exec("DELETE FROM notices");
    // Declared after db, so the statement is finalized before the database closes at the end of
    // the function.
    TStatement insert(db, insertSql(layout));
    for (const TNoticeRow &row : rows) {
        bindValues(insert, layout, row);
        run(db, insert, "insert");
    }
    db.exec("COMMIT");
}

} // namespace SqliteReference
