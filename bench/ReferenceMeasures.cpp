// The references of the table: the floor and SQLite, on the same rows as the program.
#include "BenchEnvironment.h"
#include "FloorReference.h"
#include "Measures.h"
#include "SqliteReference.h"

#include <benchmark/benchmark.h>

#include <QFile>

void registerReferences(int rows)
{
    // Switching and reading every row of an opened issue are held against the same floor.
    for (const char *measure : {"switch", "readall"}) {
        timed(benchmark::RegisterBenchmark(benchName(measure, "floor", rows).c_str(), [rows](benchmark::State &state) {
            const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
            for (auto _ : state)
                benchmark::DoNotOptimize(FloorReference::readRows(files.FileA));
        }), rows);
    }
    timed(benchmark::RegisterBenchmark(benchName("switch", "sqlite", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        for (auto _ : state)
            benchmark::DoNotOptimize(SqliteReference::load(files.Database, NoticeRecord::layout3()));
    }), rows);
    timed(benchmark::RegisterBenchmark(benchName("save", "floor", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        const QString path = files.ScratchDir + QStringLiteral("/floor.cds3");
        for (auto _ : state)
            FloorReference::writeRows(path, NoticeRecord::layout3(), files.Rows);
    }), rows);
    timed(benchmark::RegisterBenchmark(benchName("save", "sqlite", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        const QString path = files.ScratchDir + QStringLiteral("/saved.sqlite");
        for (auto _ : state)
            SqliteReference::save(path, NoticeRecord::layout3(), files.Rows);
    }), rows);
    timed(benchmark::RegisterBenchmark(benchName("export", "floor", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        const QString path = files.ScratchDir + QStringLiteral("/floor.txt");
        for (auto _ : state)
            FloorReference::writeIndex(path, files.Rows);
    }), rows);
    if (rows == 100 || rows == 10000) {
        timed(benchmark::RegisterBenchmark(benchName("post", "sqlite", rows).c_str(), [rows](benchmark::State &state) {
            const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
            SqliteReference::TPoster poster(files.ScratchDir + QStringLiteral("/posted.sqlite"),
                                            NoticeRecord::layout3(), files.Rows);
            TNoticeRow row = files.Rows.first();
            int n = 0;
            for (auto _ : state) {
                row[Layout3::FullName] = QByteArray("POSTED, Number ") + QByteArray::number(++n);
                poster.post(row);
            }
        }), rows);
    }
    timed(benchmark::RegisterBenchmark(benchName("convert", "floor", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        for (auto _ : state)
            benchmark::DoNotOptimize(FloorReference::readRows(files.OlderFile));
    }), rows);
}
