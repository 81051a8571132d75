// The references of the table: the floor and SQLite, on the same rows as the program.
#include "BenchEnvironment.h"
#include "FloorReference.h"
#include "Measures.h"
#include "SqliteReference.h"

#include <benchmark/benchmark.h>

#include <QFile>

// Registers, for one row count, the references the table sets beside the program's measures. Each
// body fetches that count's issue from the bench environment when it runs, not at registration.
void registerReferences(int rows)
{
    // Opening an issue checks every record and decodes only the rows shown: its floor
    // does the checking and keeps where each record starts.
    timed(benchmark::RegisterBenchmark(benchName("switch", "floor", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        // Checked once before timing: a floor that found another number of records would be timing
        // other work, so the run is marked failed rather than measured.
        if (FloorReference::checkRecords(files.FileA).size() != files.Rows.size())
            skipWithError(state, "the floor found another number of records than the issue holds");
        // Each iteration checks the whole file again. DoNotOptimize keeps the result so the call
        // is not dropped.
        for (auto _ : state)
            benchmark::DoNotOptimize(FloorReference::checkRecords(files.FileA));
    }), rows);
    // Reading every row decodes each record once, its texts packed into shared blocks.
    timed(benchmark::RegisterBenchmark(benchName("readall", "floor", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        // The decoded rows must equal the issue's rows field for field before their reading is
        // timed.
        if (FloorReference::readRows(files.FileA) != files.Rows)
            skipWithError(state, "the floor read other rows than the issue holds");
        for (auto _ : state)
            benchmark::DoNotOptimize(FloorReference::readRows(files.FileA));
    }), rows);
    // SQLite run in earnest: a connection kept open on the issue's database, WAL,
    // synchronous=FULL, statements prepared once; switching loads either every row or
    // what the window shows first (the count and the first 40 rows).
    timed(benchmark::RegisterBenchmark(benchName("switch", "sqlite", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        // Opened once outside the loop, so only loadAll is timed. The constructor sets WAL and
        // prepares every statement, and it throws when the database has no notices table.
        SqliteReference::TConnection connection(files.Database, NoticeRecord::layout3());
        if (connection.loadAll() != files.Rows)
            skipWithError(state, "SQLite loaded other rows than the issue holds");
        for (auto _ : state)
            benchmark::DoNotOptimize(connection.loadAll());
    }), rows);
    timed(benchmark::RegisterBenchmark(benchName("switch", "sqlitescreen", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        SqliteReference::TConnection connection(files.Database, NoticeRecord::layout3());
        // Written by each loadFirstScreen call and read only after the loop.
        qint64 count = 0;
        for (auto _ : state) {
            benchmark::DoNotOptimize(connection.loadFirstScreen(40, count));
            benchmark::DoNotOptimize(count);
        }
        // Checked after timing, from the last iteration's count, since the count exists only once
        // loadFirstScreen has run.
        if (count != files.Rows.size())
            skipWithError(state, "SQLite counted another number of rows than the issue holds");
    }), rows);
    timed(benchmark::RegisterBenchmark(benchName("save", "floor", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        // Every iteration writes the same scratch file over again.
        const QString path = files.ScratchDir + QStringLiteral("/floor.cds3");
        for (auto _ : state)
            FloorReference::writeRows(path, NoticeRecord::layout3(), files.Rows);
    }), rows);
    timed(benchmark::RegisterBenchmark(benchName("save", "sqlite", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        const QString path = files.ScratchDir + QStringLiteral("/saved.sqlite");
        // An empty save creates the file and the notices table, which TConnection needs before it
        // can prepare its statements. Each timed saveAll then deletes and reinserts every row in
        // one transaction.
        SqliteReference::save(path, NoticeRecord::layout3(), {});
        SqliteReference::TConnection connection(path, NoticeRecord::layout3());
        for (auto _ : state)
            connection.saveAll(files.Rows);
    }), rows);
    // A program on SQLite saving a changed row writes that row alone.
    timed(benchmark::RegisterBenchmark(benchName("save", "sqliterow", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        const QString path = files.ScratchDir + QStringLiteral("/updated.sqlite");
        SqliteReference::save(path, NoticeRecord::layout3(), {});
        SqliteReference::TConnection connection(path, NoticeRecord::layout3());
        // Filled once before timing. The rows go into an emptied table, so rowid 1 is the issue's
        // first row, the same row that is taken below.
        connection.saveAll(files.Rows);
        TNoticeRow row = files.Rows.first();
        for (auto _ : state) {
            // Flipping the flag each iteration makes every update write a value other than the one
            // stored.
            row[Layout3::CheckNotice] = !row[Layout3::CheckNotice].toBool();
            connection.updateOne(1, row);
        }
    }), rows);
    timed(benchmark::RegisterBenchmark(benchName("export", "floor", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        const QString path = files.ScratchDir + QStringLiteral("/floor.txt");
        // The program's measure checks that these are the bytes it writes.
        const QByteArray header = "!QVv7.0 XY 2021-03-05 Sample Indexer";
        for (auto _ : state)
            FloorReference::writeIndex(path, header, files.Rows);
    }), rows);
    // Posting is registered only at 100 and 10,000 rows, the row counts at which a reference's
    // goal is read by default.
    if (rows == 100 || rows == 10000) {
        timed(benchmark::RegisterBenchmark(benchName("post", "sqlite", rows).c_str(), [rows](benchmark::State &state) {
            const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
            // Built outside the loop: it removes any earlier database with its -wal and -shm files
            // and saves every row first, so posting starts from exactly the issue's rows.
            SqliteReference::TPoster poster(files.ScratchDir + QStringLiteral("/posted.sqlite"),
                                            NoticeRecord::layout3(), files.Rows);
            TNoticeRow row = files.Rows.first();
            int n = 0;
            for (auto _ : state) {
                // The counter gives each posted row a full name of its own: "POSTED, Number 1",
                // then 2, and so on.
                row[Layout3::FullName] = QByteArray("POSTED, Number ") + QByteArray::number(++n);
                poster.post(row);
            }
        }), rows);
    }
    timed(benchmark::RegisterBenchmark(benchName("convert", "floor", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        // Conversion reads the issue's older file, so it is checked against the rows that file
        // holds, not the current ones.
        if (FloorReference::readRows(files.OlderFile) != files.OlderRows)
            skipWithError(state, "the floor read other rows than the older file holds");
        for (auto _ : state)
            benchmark::DoNotOptimize(FloorReference::readRows(files.OlderFile));
    }), rows);
}
