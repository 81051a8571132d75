// Start-up and memory of the real program (bin/Brenlow, with its crash reporter, its
// single-copy guard and the takeover of an earlier installation), each start a fresh
// process from exec to its window shown and painted, against the least Qt program that
// shows the same bare window (same size, title and font), started the same way.
//
// The program reports through its test and measuring seam (BRENLOW_REPORT_SHOWN): it
// prints one line once its window is shown and painted, or once Ctrl+S has been pressed
// in it, and ends at once.
#include "BenchEnvironment.h"
#include "Measures.h"
#include "platform/SystemInfo.h"
#include "store/MainData.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// The line a start prints: "shown|saved, peak, resident, private dirty (KiB), width,
// height, font, title, help page" (the minimal program stops after the height). A window
// never shown says "not shown" and fails the start.
struct TShown
{
    double Seconds = 0;
    double PeakMib = 0;
    double ResidentMib = 0;
    double DirtyMib = 0;
    int Width = 0;
    int Height = 0;
    QString Font;
    QString Title;
    bool Saved = false;
};

// The real program's own folders for `rows`: a home of its own, whose settings file names
// the issue of `rows` rows as the last one, so that it starts with that issue open; with
// `years`, the working files of that many years of a daily beside it in its data folder.
QString programHome(int rows, int years = 0)
{
    static QMap<QPair<int, int>, QString> homes;
    if (homes.contains({rows, years}))
        return homes[{rows, years}];
    TBenchEnvironment &environment = TBenchEnvironment::instance(years);
    const TIssueFiles &files = environment.issue(rows);
    const QString home = environment.rootPath() + QStringLiteral("/start-%1/home").arg(rows);
    QDir().mkpath(home);
    // The folders the program finds from the system with this home.
    TSystemServices services;
    services.CommonAppDataDir = home + QStringLiteral("/.local/share");
    services.UnsentParentDir = home;
    services.LoginName = SystemInfo::loginName();
    services.ExecutablePath = QStringLiteral(BRENLOW_PROGRAM_PATH);
    services.Today = [] { return QDate::currentDate(); };
    TMainData data(services);
    data.DataModuleCreate();
    data.setUserName(QStringLiteral("Sample Indexer"));
    data.setUnsentDir(home + QStringLiteral("/unsent"));
    QDir().mkpath(data.DataDir());
    QFile::copy(files.FileA, data.DataDir() + QLatin1Char('/') + QFileInfo(files.FileA).fileName());
    if (years > 0)
        linkYears(years, data.DataDir());
    data.setNewspaperCode(environment.newspaperCode());
    data.setIssueDate(files.IssueA);
    data.DataModuleDestroy();
    homes[{rows, years}] = home;
    return home;
}

TShown start(const QString &program, const QStringList &arguments, const QString &home, const char *report)
{
    TBenchEnvironment &environment = TBenchEnvironment::instance();
    QProcess child;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    variables.insert(QStringLiteral("HOME"), home);
    variables.remove(QStringLiteral("XDG_DATA_HOME"));
    variables.remove(QStringLiteral("XDG_CONFIG_HOME"));
    const QString runtime = environment.rootPath() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // No program to open a folder with: Ctrl+S shows the unsent folder, and nothing is
    // to be opened on this machine.
    const QString noPrograms = environment.rootPath() + QStringLiteral("/no-programs");
    QDir().mkpath(noPrograms);
    variables.insert(QStringLiteral("PATH"), noPrograms);
    variables.insert(QStringLiteral("BRENLOW_REPORT_SHOWN"), QString::fromLatin1(report));
    child.setProcessEnvironment(variables);
    // The offscreen platform's notes are not wanted in the table's progress; they are
    // shown should the start fail.
    child.setProcessChannelMode(QProcess::SeparateChannels);

    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    QByteArray line;
    // Long enough for the history of twenty years on a busy machine.
    while (!line.contains('\n') && child.waitForReadyRead(660000))
        line += child.readAllStandardOutput();
    TShown shown;
    shown.Seconds = clock.nsecsElapsed() / 1e9;
    child.waitForFinished(30000);
    const QList<QByteArray> fields = line.trimmed().split('\t');
    if (fields.size() < 6 || (fields[0] != "shown" && fields[0] != "saved" && fields[0] != "ready"))
        throw std::runtime_error("the started program did not report its window shown: " + program.toStdString()
                                 + "\n" + child.readAllStandardError().toStdString());
    shown.Saved = fields[0] == "saved";
    shown.PeakMib = fields[1].toDouble() / 1024;
    shown.ResidentMib = fields[2].toDouble() / 1024;
    shown.DirtyMib = fields[3].toDouble() / 1024;
    shown.Width = fields[4].toInt();
    shown.Height = fields[5].toInt();
    shown.Font = QString::fromUtf8(fields.value(6));
    shown.Title = QString::fromUtf8(fields.value(7));
    return shown;
}

TShown startProgram(int rows, const char *report = "1", int years = 0)
{
    return start(QStringLiteral(BRENLOW_PROGRAM_PATH), {}, programHome(rows, years), report);
}

// The minimal program shows the window the program showed at its first start: the same
// size, title and font.
TShown startBare(int rows)
{
    static QMap<int, TShown> windows;
    if (!windows.contains(rows))
        windows[rows] = startProgram(rows);
    const TShown &window = windows[rows];
    return start(QStringLiteral(BRENLOW_BARE_WINDOW_PATH),
                 {QString::number(window.Width), QString::number(window.Height), window.Font, window.Title},
                 programHome(rows), "1");
}

} // namespace

void registerStartupMeasures(int rows)
{
    const double fileMib = double(QFileInfo(TBenchEnvironment::instance().issue(rows).FileA).size()) / (1024 * 1024);
    for (const char *mode : {"brenlow", "bare"}) {
        const bool bare = std::strcmp(mode, "bare") == 0;
        // A fresh process is the noisiest of the measures on a shared machine, and the
        // starts are spread over the whole run among the other measures: many more starts
        // than the other measures' repetitions, so that the median holds.
        benchmark::RegisterBenchmark(benchName("startup", mode, rows).c_str(), [rows, bare](benchmark::State &state) {
            for (auto _ : state)
                state.SetIterationTime((bare ? startBare(rows) : startProgram(rows)).Seconds);
        })->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(25);

        // Memory once the window is shown, and after the first Ctrl+S (every row read,
        // the issue saved and its index file written); the minimal program is given the
        // file's size on top: the least an open issue adds.
        const double extra = bare ? fileMib : 0;
        benchmark::RegisterBenchmark(benchName("memory", mode, rows).c_str(), [rows, bare, extra](benchmark::State &state) {
            double peak = 0;
            for (auto _ : state)
                peak = (bare ? startBare(rows) : startProgram(rows)).PeakMib;
            state.counters["value"] = peak + extra;
        })->Iterations(1)->Repetitions(3);
        benchmark::RegisterBenchmark(benchName("memorysaved", mode, rows).c_str(), [rows, bare, extra](benchmark::State &state) {
            double resident = 0;
            for (auto _ : state)
                resident = (bare ? startBare(rows) : startProgram(rows, "save")).ResidentMib;
            state.counters["value"] = resident + extra;
        })->Iterations(1)->Repetitions(3);
        benchmark::RegisterBenchmark(benchName("dirtysaved", mode, rows).c_str(), [rows, bare, extra](benchmark::State &state) {
            double dirty = 0;
            for (auto _ : state)
                dirty = (bare ? startBare(rows) : startProgram(rows, "save")).DirtyMib;
            state.counters["value"] = dirty + extra;
        })->Iterations(1)->Repetitions(3);
    }
}

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values[values.size() / 2];
}

} // namespace

void registerYearsStartupMeasures(TRatioTable &table, int years, int rows)
{
    const std::string variant = "brenlow" + std::to_string(rows);
    // To the window shown: the history is read after that, on a worker.
    benchmark::RegisterBenchmark(benchName("years-startup", variant.c_str(), years).c_str(),
                                 [rows, years](benchmark::State &state) {
        for (auto _ : state)
            state.SetIterationTime(startProgram(rows, "1", years).Seconds);
    })->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(9);

    // From the start to the history of the data folder in, with the memory then.
    benchmark::RegisterBenchmark(benchName("years-ready", variant.c_str(), years).c_str(),
                                 [&table, rows, years, variant](benchmark::State &state) {
        static QMap<int, QList<double>> memory;
        for (auto _ : state) {
            const TShown ready = startProgram(rows, "ready", years);
            state.SetIterationTime(ready.Seconds);
            memory[years] << ready.ResidentMib;
        }
        table.setFigure(QString::fromStdString(benchName("years-readymemory", variant.c_str(), years)),
                        median(memory[years]));
    })->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);

    // The first Ctrl+S once the history is in: every row read, the issue saved.
    benchmark::RegisterBenchmark(benchName("years-memorysaved", variant.c_str(), years).c_str(),
                                 [rows, years](benchmark::State &state) {
        double resident = 0;
        for (auto _ : state) {
            const TShown saved = startProgram(rows, "ready-save", years);
            if (!saved.Saved) {
                skipWithError(state, "Ctrl+S in the started program did not save");
                return;
            }
            resident = saved.ResidentMib;
        }
        state.counters["value"] = resident;
    })->Iterations(1)->Repetitions(3);
}
