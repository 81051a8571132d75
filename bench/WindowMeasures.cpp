// The program's measures with the main window built and attached the way the program
// runs it: its table handlers, record list and editors connected, shown offscreen. The
// window is driven through its controls, found by their names, as an indexer drives it.
#include "BenchEnvironment.h"
#include "Measures.h"
#include "checks/Asker.h"
#include "store/issue/IssueSession.h"
#include "store/MainData.h"
#include "ui/editors/DateEdit.h"
#include "ui/editors/TypingHelp.h"
#include "ui/window/MainForm.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// The record checks' questions are answered Yes; nothing is refused in these measures.
class TYesAsker : public IAsker
{
public:
    void refuse(const QString &) override {}
    bool askWarning(const QString &) override { return true; }
};

// The window over a data module of its own (the same folders and settings file as the
// store measures), so that the store measures run without the window's handlers; one
// window for each data folder (of the issues alone, or of years beside them).
class TWindowBench
{
public:
    static TWindowBench &instance(int years = 0)
    {
        std::unique_ptr<TWindowBench> &bench = FInstances[years];
        if (!bench)
            bench.reset(new TWindowBench(years));
        return *bench;
    }
    // The windows go before the application object does.
    static void release() { FInstances.clear(); }

    TBrenlowMainForm &window() { return *FWindow; }
    TMainData &data() { return *FData; }
    TNoticeTable &table() { return FData->DataSet3(); }

    // Opens the issue of `date` through the issue editors, as the indexer does.
    void openIssue(const QDate &date)
    {
        auto *code = FWindow->findChild<QLineEdit *>(QStringLiteral("NewspaperEdit"));
        auto *picker = FWindow->findChild<TDateEdit *>(QStringLiteral("IssuePicker"));
        const QString newspaper = TBenchEnvironment::instance(FYears).newspaperCode();
        if (code->text() != newspaper)
            code->setText(newspaper);
        picker->setDate(date);
    }

    // Whether the window opened the issue of `files` (it opens issues only once its issue
    // editors are connected).
    bool holds(int rowCount) { return table().Active() && table().RecordCount() == rowCount; }

private:
    explicit TWindowBench(int years) : FYears(years)
    {
        const TBenchEnvironment &environment = TBenchEnvironment::instance(years);
        FData = std::make_unique<TMainData>(environment.services(), [] { return QStringLiteral("Brenlow Indexer"); });
        FData->DataModuleCreate();
        TMainFormSeams seams;
        seams.Asker = &FAsker;
        FWindow = std::make_unique<TBrenlowMainForm>(*FData, std::move(seams));
        FWindow->show();
        if (!QTest::qWaitForWindowExposed(FWindow.get()))
            qWarning("the main window was not exposed; the measures run without painting");
        // The measures are of a window whose completion history is in: the read of years
        // of working files, on a worker, is measured on its own.
        auto *help = FWindow->findChild<TTypingHelp *>(QStringLiteral("TypingHelp"));
        if (!QTest::qWaitFor([help] { return !help || help->historyLoaded(); }, 600000))
            qWarning("the completion history was not read within ten minutes");
    }

    static inline std::map<int, std::unique_ptr<TWindowBench>> FInstances;
    const int FYears;
    TYesAsker FAsker;
    std::unique_ptr<TMainData> FData;
    std::unique_ptr<TBrenlowMainForm> FWindow;
};

// Opens the issue of `date` in the window; false (and the benchmark skipped) when the
// window does not open issues.
bool opened(benchmark::State &state, const QDate &date, int rowCount, int years = 0)
{
    TWindowBench &bench = TWindowBench::instance(years);
    bench.openIssue(date);
    QApplication::processEvents();
    if (bench.holds(rowCount))
        return true;
    skipWithError(state, "the window does not open issues from its issue editors");
    return false;
}

// Opens issue B or A in turn, through the window, and lets the window follow.
void openTheOther(const TIssueFiles &files, bool &toB, int years = 0)
{
    TWindowBench::instance(years).openIssue(toB ? files.IssueB : files.IssueA);
    QApplication::processEvents();
    toB = !toB;
}

// An issue date with no file at all: an empty issue.
QDate emptyIssue()
{
    return QDate(2021, 2, 1);
}

// One record changed, past the record checks (the generated rows are not what is
// measured), as an indexer's edit leaves it: posted, the window following.
void changeOneRecord(TNoticeTable &table)
{
    const TDataSetNotifyEvent beforePost = table.BeforePost;
    table.BeforePost = nullptr;
    table.First();
    table.setAsBoolean(Layout3::CheckNotice, !table.asBoolean(Layout3::CheckNotice));
    table.Post();
    table.BeforePost = beforePost;
    QApplication::processEvents();
}

// Ctrl+S as the keyboard sends it: to the control of the window that has the focus, where
// the window's key preview sees it first (the windows of other data folders may be open).
void pressCtrlS(QWidget &window)
{
    QWidget *focused = window.focusWidget();
    QTest::keyClick(focused ? focused : &window, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
}

// Leaves both issue files as they were generated, so that the references' checks against
// the program's files hold for the measures that run after; the window opens the empty
// issue meanwhile, so that no rows of the files rewritten are left open.
void restoreIssues(const TIssueFiles &files, int years = 0)
{
    TWindowBench &bench = TWindowBench::instance(years);
    bench.openIssue(emptyIssue());
    QApplication::processEvents();
    TBenchEnvironment::instance(years).restoreWorkingFiles(files.RowCount);
}

void typeName(QLineEdit *edit)
{
    static const QString name = QStringLiteral("FITZWILLIAM-SMYTHE, Margaret Elizabeth Alexandra Josephine ")
                                + QStringLiteral("(nee O'BRIEN) of Upper Ferntree Gully, Vic");
    edit->selectAll();
    // Key by key, each followed by what the window does before the next key comes: its
    // handlers, the list's update and the repaint.
    for (const QChar c : name.left(100)) {
        QTest::keyClick(edit, c.toLatin1());
        QApplication::processEvents();
    }
}

// Switching between the two issues of `rows` rows through the issue editors, in the data
// folder of `years` years.
void switchIssues(benchmark::State &state, int rows, int years)
{
    const TIssueFiles &files = TBenchEnvironment::instance(years).issue(rows);
    if (!opened(state, files.IssueA, rows, years))
        return;
    bool toB = true;
    for (auto _ : state)
        openTheOther(files, toB, years);
}

// Ctrl+S pressed in the window: the record checks, the save, the index file and the
// status line, as the indexer meets them. The first after opening also reads every row
// not yet read; the steady one follows one more change.
void pressCtrlSMeasured(benchmark::State &state, int rows, int years, bool first)
{
    const TIssueFiles &files = TBenchEnvironment::instance(years).issue(rows);
    if (!opened(state, files.IssueA, rows, years))
        return;
    TWindowBench &bench = TWindowBench::instance(years);
    bench.window().activateWindow();
    bool toB = true;
    changeOneRecord(bench.table());
    pressCtrlS(bench.window());
    if (bench.table().ChangeCount() != 0) {
        skipWithError(state, "Ctrl+S in the window did not save the change");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (first)
            openTheOther(files, toB, years); // every row but those shown still unread
        changeOneRecord(bench.table());
        state.ResumeTiming();
        pressCtrlS(bench.window());
    }
    restoreIssues(files, years);
}

// 100 keys typed into the name editor of the last record of the issue of `rows` rows
// (or of an empty issue), each with the completion it offers.
void typingMeasured(benchmark::State &state, int rows, int years, bool empty)
{
    const TIssueFiles &files = TBenchEnvironment::instance(years).issue(rows);
    if (!opened(state, empty ? emptyIssue() : files.IssueA, empty ? 0 : rows, years))
        return;
    TWindowBench &bench = TWindowBench::instance(years);
    auto *nameEdit = bench.window().findChild<QLineEdit *>(QStringLiteral("FullNameEdit"));
    bench.table().Last(); // the row the indexer is most likely on
    for (auto _ : state) {
        state.PauseTiming();
        bench.table().Cancel();
        nameEdit->setFocus();
        QApplication::processEvents();
        state.ResumeTiming();
        typeName(nameEdit);
    }
    bench.table().Cancel();
}

} // namespace

void releaseWindowMeasures()
{
    TWindowBench::release();
}

void registerWindowMeasures(int rows)
{
    timed(benchmark::RegisterBenchmark(benchName("switch", "brenlow", rows).c_str(),
                                       [rows](benchmark::State &state) { switchIssues(state, rows, 0); }), rows);

    // Opening an issue decodes no row; the first walk over every row (a save, an export)
    // decodes those not yet read. Measured here on its own, from a fresh opening each
    // time; the saves and exports below are measured once every row is read.
    timed(benchmark::RegisterBenchmark(benchName("readall", "brenlow", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        if (!opened(state, files.IssueA, rows))
            return;
        bool toB = true;
        for (auto _ : state) {
            state.PauseTiming();
            openTheOther(files, toB);
            state.ResumeTiming();
            benchmark::DoNotOptimize(TWindowBench::instance().table().Rows().size());
        }
    }), rows);

    timed(benchmark::RegisterBenchmark(benchName("save", "brenlow", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        if (!opened(state, files.IssueA, rows))
            return;
        TWindowBench &bench = TWindowBench::instance();
        TNoticeTable &table = bench.table();
        table.Rows(); // every row read: the reading is measured above
        // The working file as the settings name it: the one of the issue the window opened.
        const QString workingFile = TIssueSession(bench.data()).DataFileName3();
        for (auto _ : state) {
            state.PauseTiming();
            changeOneRecord(table);
            state.ResumeTiming();
            table.saveToFile(workingFile);
            table.mergeChangeLog();
        }
        restoreIssues(files);
    }), rows);

    // Ctrl+S pressed in the window: the record checks, the save, the index file and the
    // status line, as the indexer meets them. The first after opening also reads every
    // row not yet read; the steady one follows one more change.
    if (rows == 100 || rows == 10000) {
        for (const bool first : {true, false}) {
            timed(benchmark::RegisterBenchmark(benchName(first ? "ctrlsfirst" : "ctrls", "brenlow", rows).c_str(),
                                               [rows, first](benchmark::State &state) { pressCtrlSMeasured(state, rows, 0, first); }),
                  rows);
        }
    }

    timed(benchmark::RegisterBenchmark(benchName("export", "brenlow", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        if (!opened(state, files.IssueA, rows))
            return;
        TWindowBench &bench = TWindowBench::instance();
        bench.table().Rows(); // every row read: the reading is measured above
        // The file names as the settings give them: those of the issue the window opened.
        const TIssueSession names(bench.data());
        for (auto _ : state) {
            exportIndexFile(bench.data(), names);
            QApplication::processEvents();
        }
    }), rows);

    timed(benchmark::RegisterBenchmark(benchName("convert", "brenlow", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        TWindowBench &bench = TWindowBench::instance();
        if (!opened(state, emptyIssue(), 0))
            return;
        for (auto _ : state) {
            bench.openIssue(files.OlderIssue);
            QApplication::processEvents();
            state.PauseTiming();
            // Closed unsaved, and any ".cds3" file that the window saved removed, so that
            // the next round converts the older file again, from an empty issue.
            bench.table().Close();
            QFile::remove(TBenchEnvironment::instance().pathOf(files.OlderIssue, QStringLiteral(".cds3")));
            bench.openIssue(emptyIssue());
            QApplication::processEvents();
            state.ResumeTiming();
        }
    }), rows);

    for (const bool empty : {false, true}) {
        timed(benchmark::RegisterBenchmark(benchName("typing", empty ? "empty" : "brenlow", rows).c_str(),
                                           [rows, empty](benchmark::State &state) { typingMeasured(state, rows, 0, empty); }),
              rows);
    }
}

void registerYearsWindowMeasures(int years)
{
    // Fewer repetitions than the main table's: four data folders, each with its window.
    auto repeated = [](benchmark::internal::Benchmark *benchmark) {
        benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
        if (qEnvironmentVariableIsSet("BRENLOW_BENCH_ONCE"))
            return benchmark->Iterations(std::max(2, qEnvironmentVariableIntValue("BRENLOW_BENCH_ONCE")))->Repetitions(1);
        return benchmark->Repetitions(5)->MinTime(0.05);
    };
    for (const int rows : {100, 10000}) {
        const std::string variant = "brenlow" + std::to_string(rows);
        repeated(benchmark::RegisterBenchmark(benchName("years-switch", variant.c_str(), years).c_str(),
                                              [rows, years](benchmark::State &state) { switchIssues(state, rows, years); }));
        repeated(benchmark::RegisterBenchmark(benchName("years-typing", variant.c_str(), years).c_str(),
                                              [rows, years](benchmark::State &state) { typingMeasured(state, rows, years, false); }));
        repeated(benchmark::RegisterBenchmark(benchName("years-ctrls", variant.c_str(), years).c_str(),
                                              [rows, years](benchmark::State &state) { pressCtrlSMeasured(state, rows, years, false); }));
        if (rows == 10000)
            repeated(benchmark::RegisterBenchmark(benchName("years-ctrlsfirst", variant.c_str(), years).c_str(),
                                                  [rows, years](benchmark::State &state) { pressCtrlSMeasured(state, rows, years, true); }));
    }
}
