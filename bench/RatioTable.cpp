/*
 * Collects benchmark results as a Google Benchmark reporter and prints them as one Markdown table.
 * `ReportRuns` stores one figure per run name in `FFigures`, under keys of the form
 * "measure/variant/rows". `render` must come after all runs are reported: it reads those figures
 * back and sets the program's figure against each reference's. It marks each goal met or missed
 * and adds a growth line from 1,000 to 100,000 rows, and it gathers the same verdicts into a
 * closing list.
 */
#include "RatioTable.h"

#include <QLocale>
#include <QStringList>

#include <iostream>

namespace {

QString rowsText(int rows)
{
    // The English locale adds group separators: 100000 gives "100,000".
    return QLocale(QLocale::English).toString(rows);
}

QString timesText(double ratio)
{
    // Two decimals below 10, one from 10 up: 1.5 gives "1.50×", 12.34 gives "12.3×".
    return QString::number(ratio, 'f', ratio < 10 ? 2 : 1) + QStringLiteral("×");
}

QString goalText(const TReference &reference, int rows)
{
    const QString at = QStringLiteral(" at %1").arg(rowsText(rows));
    switch (reference.Kind) {
    case TReference::TGoal::None: return {};
    case TReference::TGoal::AtMostTimes: return QStringLiteral("≤ %1%2").arg(timesText(reference.Goal), at);
    case TReference::TGoal::FasterByAtLeast: return QStringLiteral("≥ %1 faster%2").arg(timesText(reference.Goal), at);
    }
    // Reached only by a value outside the enumerators.
    return {};
}

// The program's figure against the reference's, in the direction its goal reads.
double ratioOf(const TReference &reference, double ours, double theirs)
{
    // Oriented so the figure is read against the goal the way it is written. For FasterByAtLeast,
    // ours 20 ms and theirs 60 ms give 3.00× faster. For AtMostTimes, ours 30 and theirs 15 give
    // 2.00×.
    return reference.Kind == TReference::TGoal::FasterByAtLeast ? theirs / ours : ours / theirs;
}

bool goalMet(const TReference &reference, double ratio)
{
    return reference.Kind == TReference::TGoal::FasterByAtLeast ? ratio >= reference.Goal : ratio <= reference.Goal;
}

QString ratioText(const TReference &reference, double ratio)
{
    return reference.Kind == TReference::TGoal::FasterByAtLeast ? timesText(ratio) + QStringLiteral(" faster")
                                                                 : timesText(ratio);
}

// The factor from the run's unit to milliseconds: 2,500,000 ns × 1e-6 gives 2.5 ms.
double toMilliseconds(benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond: return 1e-6;
    case benchmark::kMicrosecond: return 1e-3;
    case benchmark::kMillisecond: return 1;
    case benchmark::kSecond: return 1e3;
    }
    return 1;
}

QString titleOf(const TMeasure &measure, const QString &variant)
{
    return variant == QLatin1String("store") ? measure.Title + QStringLiteral(" [store only, no window]") : measure.Title;
}

} // namespace

QString valueText(double value, const QString &unit)
{
    // A negative value is the −1 that `figure()` returns for a missing result, shown as a dash.
    if (value < 0)
        return QStringLiteral("–");
    // Decimals shrink as the value grows: 0.1234 gives "0.123", 5.678 gives "5.68", 45.67 gives
    // "45.7" and 123.4 gives "123".
    const int decimals = value < 1 ? 3 : value < 10 ? 2 : value < 100 ? 1 : 0;
    return QString::number(value, 'f', decimals) + QLatin1Char(' ') + unit;
}

TRatioTable::TRatioTable(QList<TMeasure> measures) : FMeasures(std::move(measures))
{
}

// Always true, so the benchmark run carries on.
bool TRatioTable::ReportContext(const Context &)
{
    return true;
}

void TRatioTable::ReportRuns(const std::vector<Run> &runs)
{
    // With repetitions the median stands for the runs; a single run stands for itself.
    const Run *chosen = nullptr;
    for (const Run &run : runs) {
        // One failed run drops the whole batch: no figure is stored, so `render` later finds −1
        // for that name and leaves its line out.
        if (run.error_occurred) {
            std::cerr << run.run_name.function_name << ": " << run.error_message << std::endl;
            return;
        }
        // A "median" aggregate takes precedence, and mean or other aggregates are ignored. A plain
        // iteration counts only when it is the batch's sole run.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            chosen = &run;
        else if (!chosen && run.run_type == Run::RT_Iteration && runs.size() == 1)
            chosen = &run;
    }
    if (!chosen)
        return;
    const QString name = QString::fromStdString(chosen->run_name.function_name);
    const auto value = chosen->counters.find("value");
    // A "value" counter set by the measure replaces the timed figure, so figures that are not
    // times pass through unchanged.
    const double figure = value != chosen->counters.end() ? double(value->second)
                                                          : chosen->GetAdjustedRealTime() * toMilliseconds(chosen->time_unit);
    // A later report under the same name overwrites the earlier one.
    FFigures[name] = figure;
    std::cerr << "  " << name.toStdString() << ": " << figure << std::endl;
}

double TRatioTable::figure(const QString &measure, const QString &variant, int rows) const
{
    // Builds the same "measure/variant/rows" key as `benchName`; −1 when nothing was stored.
    return FFigures.value(QStringLiteral("%1/%2/%3").arg(measure, variant).arg(rows), -1);
}

QString TRatioTable::programVariant(const QString &measure, int rows) const
{
    // "store" stands in only when "brenlow" has no figure and "store" has one.
    return figure(measure, QStringLiteral("brenlow"), rows) < 0 && figure(measure, QStringLiteral("store"), rows) >= 0
               ? QStringLiteral("store")
               : QStringLiteral("brenlow");
}

QString TRatioTable::render(const QList<int> &rowCounts) const
{
    QStringList lines;
    QStringList goals;
    lines << QStringLiteral("| Measure | Rows | Brenlow | Reference | Reference figure | Ratio | Goal |")
          << QStringLiteral("|---|--:|--:|---|--:|--:|---|");
    for (const TMeasure &measure : FMeasures) {
        bool first = true;
        for (int rows : rowCounts) {
            // Without the window the store's own figure stands for the program.
            const QString ourVariant = programVariant(measure.Key, rows);
            const double ours = figure(measure.Key, ourVariant, rows);
            // A row count where the program has no figure gets no line at all.
            if (ours < 0)
                continue;
            bool firstReference = true;
            for (const TReference &reference : measure.References) {
                // Skips the reference that is the program's own variant, so a store figure
                // standing in is never set against itself.
                if (reference.Variant == ourVariant)
                    continue;
                // `FromMeasure` takes the reference figure from another measure, as the Ctrl+S
                // rows take the save and export floors.
                const double theirs = figure(reference.FromMeasure.isEmpty() ? measure.Key : reference.FromMeasure,
                                             reference.Variant, rows);
                if (theirs < 0)
                    continue;
                const double ratio = ratioOf(reference, ours, theirs);
                // An empty `GoalRows` means the goal holds at every row count.
                const bool goalHere = reference.Kind != TReference::TGoal::None
                                      && (reference.GoalRows.isEmpty() || reference.GoalRows.contains(rows));
                // The title goes only on the measure's first line. Rows and the program's figure
                // go only on the first line of each row count.
                lines << QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 |")
                             .arg(first ? titleOf(measure, ourVariant) : QString(), firstReference ? rowsText(rows) : QString(),
                                  firstReference ? valueText(ours, measure.Unit) : QString(), reference.Title,
                                  valueText(theirs, measure.Unit), ratioText(reference, ratio),
                                  goalHere ? goalText(reference, rows) + (goalMet(reference, ratio) ? QStringLiteral(" **met**")
                                                                                               : QStringLiteral(" **missed**"))
                                           : QString());
                if (goalHere)
                    goals << QStringLiteral("- %1: %2 at %3 rows, %4 %5 (goal %6)")
                                 .arg(goalMet(reference, ratio) ? QStringLiteral("met") : QStringLiteral("MISSED"),
                                      measure.Title, rowsText(rows), ratioText(reference, ratio), reference.Title,
                                      goalText(reference, rows));
                first = false;
                firstReference = false;
            }
            // No reference had a figure, so the program's figure gets a line of its own.
            if (firstReference) {
                lines << QStringLiteral("| %1 | %2 | %3 | | | | |")
                             .arg(first ? titleOf(measure, ourVariant) : QString(), rowsText(rows), valueText(ours, measure.Unit));
                first = false;
            }
        }
        // Growth always compares the 1,000 and 100,000 figures, whatever `rowCounts` holds. For
        // example, 12 ms and 1,800 ms give 150×. A `GrowthGoal` not above zero skips it.
        const double small = figure(measure.Key, programVariant(measure.Key, 1000), 1000);
        const double large = figure(measure.Key, programVariant(measure.Key, 100000), 100000);
        if (measure.GrowthGoal > 0 && small > 0 && large > 0) {
            const double growth = large / small;
            const bool met = growth <= measure.GrowthGoal;
            lines << QStringLiteral("| | 100,000 ÷ 1,000 | %1 | | | | ≤ %2 %3 |")
                         .arg(timesText(growth), timesText(measure.GrowthGoal),
                              met ? QStringLiteral("**met**") : QStringLiteral("**missed**"));
            goals << QStringLiteral("- %1: %2, 100,000 rows against 1,000: %3 (goal ≤ %4)")
                         .arg(met ? QStringLiteral("met") : QStringLiteral("MISSED"), measure.Title,
                              timesText(growth), timesText(measure.GrowthGoal));
        }
    }
    return lines.join(QLatin1Char('\n')) + QStringLiteral("\n\nGoals:\n") + goals.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
