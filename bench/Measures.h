#pragma once

#include "RatioTable.h"

#include <QList>
#include <QString>

namespace benchmark {
class State;
namespace internal {
class Benchmark;
}
} // namespace benchmark

// The row counts every measure runs at.
const QList<int> &benchRowCounts();

// Every measure with its references and goals, in the order of the table.
QList<TMeasure> benchMeasures();

// Timing for a benchmark of `rows` rows: medians of repeated runs in milliseconds, fewer
// repetitions for the largest issues so that the whole run stays within minutes.
benchmark::internal::Benchmark *timed(benchmark::internal::Benchmark *benchmark, int rows);

class TMainData;
class TIssueSession;

// Writes the open issue's index file as finishing the issue does.
void exportIndexFile(TMainData &data, const TIssueSession &issue);

// A measure whose check failed: the reason goes to standard error at once, since a run of interleaved repetitions may end before the results are printed.
void skipWithError(benchmark::State &state, const char *why);

// "measure/variant/rows"
std::string benchName(const char *measure, const char *variant, int rows);

// The references (floor, SQLite) and the program's own measures at the store level
// and with the main window attached.
void registerReferences(int rows);
void registerStoreMeasures(int rows);
// The same with the main window built, shown offscreen and driven through its controls.
void registerWindowMeasures(int rows);
// Closes the window of those measures; before the application object goes.
void releaseWindowMeasures();
// Keystrokes saved by completion and Ctrl+D, a completion lookup's cost and its history's
// memory; printed as they finish, outside the table.
void registerCompletionMeasures();
// Start-up and memory of the real program, each start a fresh process, against a minimal
// Qt program showing the same window.
void registerStartupMeasures(int rows);

// The completion history of data folders of one, ten and twenty years beside an empty
// one and its floor; figures measured along the way go straight into `table`.
void registerYearsMeasures(TRatioTable &table);
// Switching, typing and Ctrl+S through the window, with the data folder of `years` years.
void registerYearsWindowMeasures(int years);
// Start-up, the history ready and memory of the real program with that data folder, its
// last issue of `rows` rows open.
void registerYearsStartupMeasures(TRatioTable &table, int years, int rows);
// Those measures as one table of their own, with the growth from year counts to year
// counts and their goals.
QString renderYearsTable(const TRatioTable &table);
