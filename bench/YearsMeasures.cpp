// A data folder of years: a daily newspaper leaves about 365 working files a year, and the
// folder only grows. The completion history of the whole folder is read at every start;
// here it is measured at one, ten and twenty years beside an empty folder and beside its
// floor, with what it costs the window's thread, its memory, a completion lookup in it and
// an older issue converted into it. The folders are generated once, below the benchmark
// program, and kept for later runs.
#include "BenchEnvironment.h"
#include "Measures.h"
#include "NoticeGenerator.h"
#include "RatioTable.h"

#include "platform/AnsiCodec.h"
#include "store/format/Datapacket.h"
#include "store/files/StoreError.h"
#include "store/typing/TypingHistory.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include <ctime>

namespace {

const QList<int> &yearCounts()
{
    static const QList<int> counts{0, 1, 10, 20};
    return counts;
}

constexpr int IssuesAYear = 365;
constexpr int ConvertedRows = 1000;

TRatioTable *figures = nullptr;

// The reading is measured in the CPU time of the thread that does it: on a machine shared
// with others' builds the wall time of a read of years of files moves by several times
// between runs, its CPU time hardly. The files are in the system's cache after the first
// read, as they are at a start after the day's first.
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

QString yearsRoot()
{
    const QString chosen = qEnvironmentVariable("BRENLOW_BENCH_YEARS");
    return chosen.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/years") : chosen;
}

} // namespace

// The folder of `years` years of a daily, 20 to 80 notices an issue, each file last
// written on its issue's day. Built at the first request (a few seconds a year of issues)
// and kept: the file "built" says it is whole.
QString yearsFolder(int years)
{
    const QString folder = yearsRoot() + QStringLiteral("/%1-years").arg(years);
    const QString built = folder + QStringLiteral("/built");
    if (QFileInfo::exists(built))
        return folder;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    std::fprintf(stderr, "Generating a data folder of %d years in %s\n", years, qPrintable(folder));
    std::mt19937 random(2000 + quint32(years));
    const QDate last(2025, 12, 31);
    const int issues = years * IssuesAYear;
    for (int day = 0; day < issues; ++day) {
        const QDate date = last.addDays(day - issues + 1);
        const int count = 20 + int(random() % 61);
        const QList<TNoticeRow> rows = NoticeGenerator::layout3Rows(count, date, quint32(day) * 7919u + 13u);
        // Written plainly, without the syncs of a save: these are the benchmark's files.
        QFile file(folder + QStringLiteral("/XY%1.cds3").arg(date.toString(QStringLiteral("yyMMdd"))));
        if (!file.open(QIODevice::WriteOnly)
            || file.write(Datapacket::toBytes(workingPacket(NoticeRecord::layout3(), rows))) < 0)
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
        file.setFileTime(date.startOfDay(Qt::UTC), QFileDevice::FileModificationTime);
    }
    QFile(built).open(QIODevice::WriteOnly);
    return folder;
}

namespace {

// What the indexer types into a name or place editor, one prefix per key.
QStringList typedPrefixes()
{
    QStringList prefixes;
    for (const TNoticeRow &row : NoticeGenerator::layout3Rows(50, QDate(2026, 1, 5), 99)) {
        for (const int field : {Layout3::FullName, Layout3::LateOfLocn}) {
            const QString value = AnsiCodec::decode(row.value(field).toByteArray());
            for (qsizetype typed = 1; typed <= value.size(); ++typed)
                prefixes << value.left(typed);
        }
    }
    return prefixes;
}

void setFigure(const char *measure, int years, double value)
{
    if (figures)
        figures->setFigure(QString::fromStdString(benchName(measure, "brenlow", years)), value);
}

// The history as the window gets it: read on the worker, which hands over the history of
// the files read so far as it goes; the window's thread takes each in place of the one
// before, merging into it only what the indexer posted meanwhile (here an issue's 40
// records). The longest such take-over is how long the window's thread is held at once.
void readAsTheWindowDoes(benchmark::State &state, int years)
{
    const QString folder = yearsFolder(years);
    const QStringList prefixes = typedPrefixes();
    const QList<TNoticeRow> converted = NoticeGenerator::layout3Rows(ConvertedRows, QDate(2026, 1, 5), 5);
    TTypingHistory posted;
    posted.AddRecords(NoticeGenerator::layout3Rows(40, QDate(2026, 1, 5), 6), quint64(1) << 40);
    double spent = 0;
    for (auto _ : state) {
        const double started = threadMilliseconds();
        TTypingHistory history;
        double longestMerge = 0;
        auto takeOver = [&](TTypingHistory &&read) {
            const double mergeStarted = threadMilliseconds();
            read.Merge(posted);
            history = std::move(read);
            longestMerge = std::max(longestMerge, threadMilliseconds() - mergeStarted);
        };
        takeOver(TTypingHistory::readFolder(folder, nullptr, [&](TTypingHistory &&soFar) { takeOver(std::move(soFar)); }));
        if (history.Issues != years * IssuesAYear || !history.Unreadable.isEmpty()
            || history.Records < posted.Records) {
            skipWithError(state, "the history did not read every working file");
            return;
        }

        spent += threadMilliseconds() - started;

        state.PauseTiming();
        setFigure("years-merge", years, longestMerge);
        setFigure("years-historymemory", years,
                  double(history.Places.memoryBytes() + history.Names.memoryBytes()) / 1024.0 / 1024.0);
        double clock = threadMilliseconds();
        qsizetype found = 0;
        for (const QString &prefix : prefixes)
            found += history.Names.Best(prefix).size() + history.Places.Best(prefix).size();
        benchmark::DoNotOptimize(found);
        setFigure("years-lookup", years, (threadMilliseconds() - clock) * 1000.0 / double(2 * prefixes.size()));
        clock = threadMilliseconds();
        history.AddRecords(converted, quint64(1) << 40);
        setFigure("years-convert", years, threadMilliseconds() - clock);
        state.ResumeTiming();
    }
    state.counters["value"] = spent / double(state.iterations());
}

// The floor: every working file's name and place fields read with the program's own
// reader, each distinct value kept once with how often it came (what the history must
// know, and no more: no stamps, no trimming, no pieces), and the distinct values sorted
// once as the history orders them.
void readTheFloor(benchmark::State &state, int years)
{
    const QString folder = yearsFolder(years);
    const TNoticeLayout &layout = NoticeRecord::layout3();
    QStringList wantedNames;
    for (const int field : TTypingHistory::placeFields() + TTypingHistory::nameFields())
        wantedNames << layout.Fields.at(field).Name;
    double spent = 0;
    for (auto _ : state) {
        const double started = threadMilliseconds();
        // In the order of their writing, as the stamps of the history need.
        const QFileInfoList files =
            QDir(folder).entryInfoList({QStringLiteral("*.cds3")}, QDir::Files, QDir::Time | QDir::Reversed);
        QHash<QString, int> counted;
        for (const QFileInfo &file : files) {
            const QByteArray bytes = Datapacket::readFileBytes(file.filePath());
            const std::unique_ptr<TPacketRecords> records = Datapacket::recordsOf(bytes, file.filePath());
            QList<qsizetype> wanted;
            for (qsizetype i = 0; i < records->Fields().size(); ++i) {
                if (wantedNames.contains(records->Fields().at(i).Name))
                    wanted << i;
            }
            for (qsizetype index = 0; index < records->Count(); ++index) {
                const TPacketRow cells = records->Row(index);
                for (const qsizetype at : wanted) {
                    const QVariant &cell = cells.at(at);
                    if (cell.isValid() && !cell.isNull())
                        ++counted[cell.toString()];
                }
            }
        }
        std::vector<QString> values;
        values.reserve(size_t(counted.size()));
        for (auto at = counted.keyBegin(); at != counted.keyEnd(); ++at)
            values.push_back(*at);
        std::sort(values.begin(), values.end(), [](const QString &a, const QString &b) {
            const int folded = a.compare(b, Qt::CaseInsensitive);
            return folded != 0 ? folded < 0 : a < b;
        });
        benchmark::DoNotOptimize(values.data());
        spent += threadMilliseconds() - started;
        if (years > 0 && values.empty()) {
            skipWithError(state, "the floor read no values");
            return;
        }
    }
    state.counters["value"] = spent / double(state.iterations());
}

QString timesText(double ratio)
{
    return ratio < 0 ? QStringLiteral("–") : QString::number(ratio, 'f', 2) + QStringLiteral("×");
}

double ratio(double a, double b)
{
    return a > 0 && b > 0 ? a / b : -1;
}

QString verdict(double ratio, double goal)
{
    return ratio < 0 ? QStringLiteral("not measured") : ratio <= goal ? QStringLiteral("met") : QStringLiteral("MISSED");
}

} // namespace

void registerYearsMeasures(TRatioTable &table)
{
    figures = &table;
    for (const int years : yearCounts()) {
        const int repetitions = years >= 10 ? 3 : 5;
        benchmark::RegisterBenchmark(benchName("years-history", "brenlow", years).c_str(),
                                     [years](benchmark::State &state) { readAsTheWindowDoes(state, years); })
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(repetitions);
        benchmark::RegisterBenchmark(benchName("years-history", "floor", years).c_str(),
                                     [years](benchmark::State &state) { readTheFloor(state, years); })
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(repetitions);
        // The window and the program with the folder as their data folder.
        registerYearsWindowMeasures(years);
        registerYearsStartupMeasures(table, years, 10000);
    }
}

QString renderYearsTable(const TRatioTable &table)
{
    struct TRow
    {
        const char *Measure;
        const char *Variant;
        QString Title;
        QString Unit;
    };
    const QList<TRow> rows{
        {"years-history", "brenlow", QStringLiteral("Completion history ready (read, sorted, merged as the window does; CPU time)"), QStringLiteral("ms")},
        {"years-history", "floor", QStringLiteral("floor: read every name and place field, count each value, sort the values once"), QStringLiteral("ms")},
        {"years-merge", "brenlow", QStringLiteral("Longest hold of the window's thread taking over what is read so far"), QStringLiteral("ms")},
        {"years-historymemory", "brenlow", QStringLiteral("History's memory once ready"), QStringLiteral("MiB")},
        {"years-lookup", "brenlow", QStringLiteral("Completion lookup (one key)"), QStringLiteral("µs")},
        {"years-convert", "brenlow", QStringLiteral("An older issue of 1,000 rows taken into the history"), QStringLiteral("ms")},
        {"years-startup", "brenlow10000", QStringLiteral("bin/Brenlow: start-up to the window shown (10,000-row issue open)"), QStringLiteral("ms")},
        {"years-ready", "brenlow10000", QStringLiteral("bin/Brenlow: start to the history ready (wall time)"), QStringLiteral("ms")},
        {"years-readymemory", "brenlow10000", QStringLiteral("bin/Brenlow: resident memory once the history is ready"), QStringLiteral("MiB")},
        {"years-memorysaved", "brenlow10000", QStringLiteral("bin/Brenlow: resident memory after the first Ctrl+S, history in"), QStringLiteral("MiB")},
        {"years-switch", "brenlow100", QStringLiteral("Window: switching issues, 100 rows"), QStringLiteral("ms")},
        {"years-switch", "brenlow10000", QStringLiteral("Window: switching issues, 10,000 rows"), QStringLiteral("ms")},
        {"years-typing", "brenlow100", QStringLiteral("Window: typing 100 keys into the name editor, 100 rows"), QStringLiteral("ms")},
        {"years-typing", "brenlow10000", QStringLiteral("Window: typing 100 keys into the name editor, 10,000 rows"), QStringLiteral("ms")},
        {"years-ctrls", "brenlow100", QStringLiteral("Window: Ctrl+S, one more record changed, 100 rows"), QStringLiteral("ms")},
        {"years-ctrls", "brenlow10000", QStringLiteral("Window: Ctrl+S, one more record changed, 10,000 rows"), QStringLiteral("ms")},
        {"years-ctrlsfirst", "brenlow10000", QStringLiteral("Window: the first Ctrl+S after opening, 10,000 rows"), QStringLiteral("ms")},
    };
    QStringList lines;
    lines << QStringLiteral("| Measure | empty folder | 1 year | 10 years | 20 years | 10 ÷ 1 | 20 ÷ 10 |")
          << QStringLiteral("|---|--:|--:|--:|--:|--:|--:|");
    for (const TRow &row : rows) {
        auto at = [&](int years) {
            return table.figure(QString::fromLatin1(row.Measure), QString::fromLatin1(row.Variant), years);
        };
        lines << QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 |")
                     .arg(row.Title, valueText(at(0), row.Unit), valueText(at(1), row.Unit), valueText(at(10), row.Unit),
                          valueText(at(20), row.Unit), timesText(ratio(at(10), at(1))), timesText(ratio(at(20), at(10))));
    }
    QStringList goals;
    for (const int years : {10, 20}) {
        const double toFloor = ratio(table.figure(QStringLiteral("years-history"), QStringLiteral("brenlow"), years),
                                     table.figure(QStringLiteral("years-history"), QStringLiteral("floor"), years));
        lines << QStringLiteral("| History ready ÷ its floor, %1 years | | | | | %2 | |").arg(years).arg(timesText(toFloor));
        goals << QStringLiteral("- %1: completion history ready at %2 years, %3 its floor (goal ≤ 2.00×)")
                     .arg(verdict(toFloor, 2))
                     .arg(years)
                     .arg(timesText(toFloor));
    }
    // The goals of the window and the program, read at 10,000 rows and ten years against
    // the references of the main table, measured in the same run.
    auto mainTable = [&](const char *measure, const char *variant) {
        return table.figure(QString::fromLatin1(measure), QString::fromLatin1(variant), 10000);
    };
    auto tenYears = [&](const char *measure) {
        return table.figure(QString::fromLatin1(measure), QStringLiteral("brenlow10000"), 10);
    };
    const double saveAndExport = mainTable("save", "floor") > 0 && mainTable("export", "floor") > 0
                                     ? mainTable("save", "floor") + mainTable("export", "floor") : -1;
    struct TWindowGoal
    {
        QString What;
        double Ratio;
        double Goal;
    };
    const QList<TWindowGoal> windowGoals{
        {QStringLiteral("switching through the window, its checking floor"), ratio(tenYears("years-switch"), mainTable("switch", "floor")), 2},
        {QStringLiteral("Ctrl+S (one more record), the save and export floors together"), ratio(tenYears("years-ctrls"), saveAndExport), 2},
        {QStringLiteral("the first Ctrl+S after opening, the save and export floors together"), ratio(tenYears("years-ctrlsfirst"), saveAndExport), 2},
        {QStringLiteral("start-up, the minimal Qt window"), ratio(tenYears("years-startup"), mainTable("startup", "bare")), 1.5},
        {QStringLiteral("memory after the first Ctrl+S, the minimal Qt window + the file"), ratio(tenYears("years-memorysaved"), mainTable("memorysaved", "bare")), 1.5},
    };
    for (const TWindowGoal &goal : windowGoals) {
        lines << QStringLiteral("| At 10,000 rows, %1 | | | %2 | | | |").arg(goal.What, timesText(goal.Ratio));
        goals << QStringLiteral("- %1: at 10,000 rows and ten years, %2: %3 (goal ≤ %4×)")
                     .arg(verdict(goal.Ratio, goal.Goal), goal.What,
                          timesText(goal.Ratio), QString::number(goal.Goal, 'f', 2));
    }
    const double growth = ratio(table.figure(QStringLiteral("years-history"), QStringLiteral("brenlow"), 20),
                                table.figure(QStringLiteral("years-history"), QStringLiteral("brenlow"), 10));
    goals << QStringLiteral("- %1: completion history ready, twenty years against ten: %2 (goal ≤ 2.20×)")
                 .arg(verdict(growth, 2.2), timesText(growth));
    return QStringLiteral("A data folder of years (%1 working files a year, 20 to 80 records each):\n\n").arg(IssuesAYear)
           + lines.join(QLatin1Char('\n')) + QStringLiteral("\n\nGoals of the years:\n") + goals.join(QLatin1Char('\n'))
           + QLatin1Char('\n');
}
