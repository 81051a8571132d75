// Start-up and peak memory, each from a fresh child process: the program's window shown
// with the last issue open, against a bare Qt main window.
#include "BenchEnvironment.h"
#include "Measures.h"
#include "StartupChild.h"
#include "store/MainData.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

namespace {

struct TChildRun
{
    double Seconds = 0;
    double PeakMib = 0;
};

TChildRun runChild(const char *mode)
{
    TBenchEnvironment &environment = TBenchEnvironment::instance();
    QProcess child;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    variables.insert(QStringLiteral("HOME"), environment.rootPath() + QStringLiteral("/home"));
    const QString runtime = environment.rootPath() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    child.setProcessEnvironment(variables);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(StartupChildFlag), QString::fromLatin1(mode), environment.rootPath()});
    QByteArray line;
    while (!line.contains('\n') && child.waitForReadyRead(30000))
        line += child.readAllStandardOutput();
    TChildRun run;
    run.Seconds = clock.nsecsElapsed() / 1e9;
    child.waitForFinished(30000);
    if (!line.startsWith("shown "))
        throw std::runtime_error(std::string("the ") + mode + " child did not show its window");
    run.PeakMib = line.mid(6).trimmed().toDouble() / 1024;
    return run;
}

// The program starts with the last issue open: the settings name it.
void makeLastIssue(const TIssueFiles &files)
{
    TMainData &data = TBenchEnvironment::instance().dataModule();
    data.setNewspaperCode(TBenchEnvironment::newspaperCode());
    data.setIssueDate(files.IssueA);
}

} // namespace

void registerStartupMeasures(int rows)
{
    for (const char *mode : {"brenlow", "bare"}) {
        // A fresh process is the noisiest of the measures on a shared machine, and the
        // starts are spread over the whole run among the other measures: many more starts
        // than the other measures' repetitions, so that the median holds (with 15 of each
        // kind, the ratio of the same build ranged from 1.3 to 1.6 between runs).
        benchmark::RegisterBenchmark(benchName("startup", mode, rows).c_str(), [rows, mode](benchmark::State &state) {
            makeLastIssue(TBenchEnvironment::instance().issue(rows));
            for (auto _ : state)
                state.SetIterationTime(runChild(mode).Seconds);
        })->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(41);

        benchmark::RegisterBenchmark(benchName("memory", mode, rows).c_str(), [rows, mode](benchmark::State &state) {
            const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
            makeLastIssue(files);
            double peak = 0;
            for (auto _ : state)
                peak = runChild(mode).PeakMib;
            // The bare window is given the file's size on top: the least an open issue adds.
            if (std::strcmp(mode, "bare") == 0)
                peak += double(files.FileBytes) / (1024 * 1024);
            state.counters["value"] = peak;
        })->Iterations(1)->Repetitions(3);
    }
}
