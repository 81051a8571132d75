#pragma once

#include <benchmark/benchmark.h>

#include <QList>
#include <QMap>
#include <QString>

// The one table that a benchmark run prints: each measure of the program at each row
// count beside the references measured in the same run, with the ratios and the goals.
//
// Benchmarks are named "measure/variant/rows": "switch/brenlow/10000" is the program,
// "switch/floor/10000" and "switch/sqlite/10000" its references.

struct TReference
{
    enum class TGoal {
        None,
        AtMostTimes,    // the program's figure at most Goal times the reference's
        FasterByAtLeast // the reference's figure at least Goal times the program's
    };
    QString Variant;
    QString Title;
    TGoal Kind = TGoal::None;
    double Goal = 0;
    // The row counts at which the goal is read: an ordinary issue and a large one; empty
    // for every row count measured.
    QList<int> GoalRows{100, 10000};
    // The measure whose figure this is, when it is borrowed from another measure of the
    // run (a Ctrl+S beside the saving's references); empty for the measure's own.
    QString FromMeasure = {};
};

struct TMeasure
{
    QString Key;
    QString Title;
    QString Unit = QStringLiteral("ms"); // "ms" or "MiB"
    QList<TReference> References;
    // The most the 100,000-row figure may be of the 1,000-row figure; 0 for no goal.
    double GrowthGoal = 120;
};

// Collects the medians of the runs as they finish and prints a line of progress for each
// on the error stream.
class TRatioTable : public benchmark::BenchmarkReporter
{
public:
    explicit TRatioTable(QList<TMeasure> measures);

    bool ReportContext(const Context &context) override;
    void ReportRuns(const std::vector<Run> &runs) override;

    // A figure measured outside Google Benchmark's timing (memory, file sizes).
    void setFigure(const QString &name, double value) { FFigures[name] = value; }
    // The figure of "measure/variant/rows", or a negative number when it was not measured.
    double figure(const QString &measure, const QString &variant, int rows) const;

    // The table in Markdown, then every goal with whether it is met.
    QString render(const QList<int> &rowCounts) const;

private:
    // "brenlow" (the window attached), or "store" where only the store was measured.
    QString programVariant(const QString &measure, int rows) const;

    QList<TMeasure> FMeasures;
    QMap<QString, double> FFigures; // milliseconds or MiB by benchmark name
};

// A figure with as many decimals as it needs to be read ("0.125 ms", "42.5 ms", "2115 ms");
// "–" for a figure not measured.
QString valueText(double value, const QString &unit);
