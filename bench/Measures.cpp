#include "Measures.h"

#include "store/index/IndexFile.h"
#include "store/issue/IssueSession.h"
#include "store/MainData.h"

#include <algorithm>
#include <cstdio>
#include <benchmark/benchmark.h>

const QList<int> &benchRowCounts()
{
    static const QList<int> counts{100, 1000, 10000, 100000};
    return counts;
}

QList<TMeasure> benchMeasures()
{
    using Goal = TReference::TGoal;
    const TReference floorOpen{QStringLiteral("floor"),
                               QStringLiteral("floor: read the file, check every record, keep offsets"),
                               Goal::AtMostTimes, 2};
    const TReference floorSave{QStringLiteral("floor"), QStringLiteral("floor: encode the rows, write atomically"),
                               Goal::AtMostTimes, 2};
    const TReference store{QStringLiteral("store"), QStringLiteral("the same on the store, no window")};
    const QString sqliteRowTitle = QStringLiteral("SQLite (open connection, WAL, synchronous=FULL): update the one row");
    // Ctrl+S saves and writes the index file: beside it the floors of the two and the
    // one-row update of a program on SQLite (which would still write its index file).
    const QList<TReference> ctrlS{
        {QStringLiteral("floor"), QStringLiteral("floor of saving alone"), Goal::None, 0, {}, QStringLiteral("save")},
        {QStringLiteral("floor"), QStringLiteral("floor of the index file alone"), Goal::None, 0, {}, QStringLiteral("export")},
        {QStringLiteral("sqliterow"), sqliteRowTitle, Goal::None, 0, {}, QStringLiteral("save")}};
    const QString bareStart = QStringLiteral("a minimal Qt program showing the same bare window");
    const QString bareMemory = QStringLiteral("that minimal program + the file's size");
    return {
        {QStringLiteral("switch"), QStringLiteral("Switching issues (finish unchanged, open .cds3)"), QStringLiteral("ms"),
         {floorOpen,
          {QStringLiteral("sqlite"), QStringLiteral("SQLite (open connection, WAL): load every row"),
           Goal::FasterByAtLeast, 1},
          {QStringLiteral("sqlitescreen"), QStringLiteral("SQLite (open connection, WAL): count + first 40 rows"),
           Goal::FasterByAtLeast, 1},
          store}},
        {QStringLiteral("readall"), QStringLiteral("Reading every row of an opened issue (its first save or export)"),
         QStringLiteral("ms"),
         {{QStringLiteral("floor"), QStringLiteral("floor: decode every record, texts in shared blocks"),
           Goal::AtMostTimes, 2},
          store}},
        {QStringLiteral("save"), QStringLiteral("Saving a changed issue (merge, atomic save)"), QStringLiteral("ms"),
         {floorSave,
          {QStringLiteral("sqlite"), QStringLiteral("SQLite (open connection, WAL, synchronous=FULL): rewrite every row"),
           Goal::FasterByAtLeast, 1},
          {QStringLiteral("sqliterow"), sqliteRowTitle, Goal::FasterByAtLeast, 1},
          store}},
        {QStringLiteral("export"), QStringLiteral("Exporting the index text file"), QStringLiteral("ms"),
         {{QStringLiteral("floor"), QStringLiteral("floor: the lines' bytes into one reserved buffer, write atomically"), Goal::AtMostTimes, 2}, store}},
        {QStringLiteral("ctrlsfirst"), QStringLiteral("Ctrl+S in the window, the first after opening (one record changed)"),
         QStringLiteral("ms"), ctrlS, 0},
        {QStringLiteral("ctrls"), QStringLiteral("Ctrl+S in the window, steady (one more record changed)"),
         QStringLiteral("ms"), ctrlS, 0},
        {QStringLiteral("convert"), QStringLiteral("Converting a .cds2 file"), QStringLiteral("ms"),
         {{QStringLiteral("floor"), QStringLiteral("floor: decode the .cds2 file, texts in shared blocks"), Goal::AtMostTimes, 2}, store}},
        {QStringLiteral("post"), QStringLiteral("Posting one record (kept on disk at once)"), QStringLiteral("ms"),
         {{QStringLiteral("sqlite"), QStringLiteral("SQLite WAL, synchronous=FULL: commit one row on an open connection"),
           Goal::AtMostTimes, 1}},
         0},
        {QStringLiteral("typing"), QStringLiteral("Typing 100 characters into the name editor"), QStringLiteral("ms"),
         {{QStringLiteral("empty"), QStringLiteral("the same in an empty issue"), Goal::AtMostTimes, 1.2}}},
        {QStringLiteral("startup"), QStringLiteral("Start-up of bin/Brenlow to its window shown, last issue open"),
         QStringLiteral("ms"), {{QStringLiteral("bare"), bareStart, Goal::AtMostTimes, 1.5}}, 0},
        {QStringLiteral("memory"), QStringLiteral("Peak memory of bin/Brenlow, window shown, issue open"),
         QStringLiteral("MiB"), {{QStringLiteral("bare"), bareMemory, Goal::AtMostTimes, 1.5}}, 0},
        {QStringLiteral("memorysaved"), QStringLiteral("Resident memory of bin/Brenlow after the first Ctrl+S"),
         QStringLiteral("MiB"), {{QStringLiteral("bare"), bareMemory, Goal::AtMostTimes, 1.5}}, 0},
        {QStringLiteral("dirtysaved"), QStringLiteral("Private dirty memory of bin/Brenlow after the first Ctrl+S"),
         QStringLiteral("MiB"), {{QStringLiteral("bare"), bareMemory}}, 0},
    };
}

benchmark::internal::Benchmark *timed(benchmark::internal::Benchmark *benchmark, int rows)
{
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
    // For a profiler: each measure runs twice, once to warm up and once to be looked at
    // (or as often as the variable says: two runs told apart give the cost of the rest).
    if (qEnvironmentVariableIsSet("BRENLOW_BENCH_ONCE"))
        return benchmark->Iterations(std::max(2, qEnvironmentVariableIntValue("BRENLOW_BENCH_ONCE")))->Repetitions(1);
    // The flatness goals are read at 100,000 rows against 1,000: one run of each repetition
    // there, but seven of them, since a single save or export of that size meets a slow
    // sync to disk now and then, and a median of three moved the ratio by half between runs.
    if (rows >= 100000)
        return benchmark->Repetitions(7)->Iterations(1);
    // The other goals are read at 10,000 rows: more repetitions there, so that the medians
    // hold on a shared machine.
    return benchmark->Repetitions(rows == 10000 ? 9 : 5)->MinTime(rows >= 10000 ? 0.1 : 0.05);
}

std::string benchName(const char *measure, const char *variant, int rows)
{
    return std::string(measure) + '/' + variant + '/' + std::to_string(rows);
}

void exportIndexFile(TMainData &data, const TIssueSession &issue)
{
    const TSystemServices &services = data.Services();
    IndexFile::ExportNewspaperFile(
        data.DataSet3(), issue.UnsentFileName(),
        IndexFile::HeaderLine(issue.openedNewspaperCode(), issue.openedIssueDate(), data.RawUserName()),
        services.Regional, services.Today().year());
}

void skipWithError(benchmark::State &state, const char *why)
{
    std::fprintf(stderr, "a measure's check failed: %s\n", why);
    state.SkipWithError(why);
}
