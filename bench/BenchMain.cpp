// The benchmark program: runs every measure beside its references and prints one table.
// Google Benchmark's own flags (--benchmark_filter=switch/ and so on) pass through.
#include "BenchEnvironment.h"
#include "Measures.h"
#include "RatioTable.h"
#include "ui/program/BrenlowApplication.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

QString cpuModel()
{
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    if (!cpuinfo.open(QIODevice::ReadOnly))
        return QSysInfo::currentCpuArchitecture();
    for (const QByteArray &line : cpuinfo.readAll().split('\n'))
        if (line.startsWith("model name"))
            return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
    return QSysInfo::currentCpuArchitecture();
}

QString machineText()
{
    return QStringLiteral("Machine: %1 logical CPUs, %2; %3; Qt %4; SQLite %5")
        .arg(QThread::idealThreadCount())
        .arg(cpuModel(), QSysInfo::prettyProductName(), QString::fromLatin1(qVersion()),
             QString::fromLatin1(sqlite3_libversion()));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application object, so that the window measured here is titled,
    // styled and drawn as the program's (its editors' panels come from kept pictures).
    TBrenlowApplication app(argc, argv);

    // The repetitions of all measures are run in a random interleaved order unless told
    // otherwise: a measure and its references then meet the same spells of load from
    // elsewhere on the machine, and their ratio holds where the absolute times do not.
    std::vector<char *> arguments(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(arguments.begin(), arguments.end(),
                     [](const char *argument) { return std::strstr(argument, "random_interleaving") != nullptr; }))
        arguments.insert(arguments.begin() + 1, interleave);
    int argumentCount = int(arguments.size());
    benchmark::Initialize(&argumentCount, arguments.data());
    for (int rows : benchRowCounts()) {
        registerStoreMeasures(rows);
        registerWindowMeasures(rows);
        registerReferences(rows);
    }
    registerStartupMeasures(100);
    registerStartupMeasures(10000);
    registerCompletionMeasures();

    TRatioTable table(benchMeasures());
    registerYearsMeasures(table);
    std::fprintf(stderr, "Measuring (medians in milliseconds as they finish):\n");
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    releaseWindowMeasures();

    const QString report = table.render(benchRowCounts()) + QLatin1Char('\n') + renderYearsTable(table) + QLatin1Char('\n')
                           + machineText() + QLatin1Char('\n');
    std::fputs(report.toUtf8().constData(), stdout);
    return 0;
}
