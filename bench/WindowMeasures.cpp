// The program's measures with the main window built and attached the way the program
// runs it: its table handlers, record list and editors connected, shown offscreen. The
// window is driven through its controls, found by their names, as an indexer drives it.
#include "BenchEnvironment.h"
#include "Measures.h"
#include "checks/Asker.h"
#include "store/issue/IssueSession.h"
#include "store/MainData.h"
#include "ui/editors/DateEdit.h"
#include "ui/window/MainForm.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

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
// store measures), so that the store measures run without the window's handlers.
class TWindowBench
{
public:
    static TWindowBench &instance()
    {
        if (!FInstance)
            FInstance.reset(new TWindowBench);
        return *FInstance;
    }
    // The window goes before the application object does.
    static void release() { FInstance.reset(); }

    TBrenlowMainForm &window() { return *FWindow; }
    TMainData &data() { return *FData; }
    TNoticeTable &table() { return FData->DataSet3(); }

    // Opens the issue of `date` through the issue editors, as the indexer does.
    void openIssue(const QDate &date)
    {
        auto *code = FWindow->findChild<QLineEdit *>(QStringLiteral("NewspaperEdit"));
        auto *picker = FWindow->findChild<TDateEdit *>(QStringLiteral("IssuePicker"));
        if (code->text() != TBenchEnvironment::newspaperCode())
            code->setText(TBenchEnvironment::newspaperCode());
        picker->setDate(date);
    }

    // Whether the window opened the issue of `files` (it opens issues only once its issue
    // editors are connected).
    bool holds(int rowCount) { return table().Active() && table().RecordCount() == rowCount; }

private:
    TWindowBench()
    {
        const TBenchEnvironment &environment = TBenchEnvironment::instance();
        FData = std::make_unique<TMainData>(environment.services(), [] { return QStringLiteral("Brenlow Indexer"); });
        FData->DataModuleCreate();
        TMainFormSeams seams;
        seams.Asker = &FAsker;
        FWindow = std::make_unique<TBrenlowMainForm>(*FData, std::move(seams));
        FWindow->show();
        if (!QTest::qWaitForWindowExposed(FWindow.get()))
            qWarning("the main window was not exposed; the measures run without painting");
    }

    static inline std::unique_ptr<TWindowBench> FInstance;
    TYesAsker FAsker;
    std::unique_ptr<TMainData> FData;
    std::unique_ptr<TBrenlowMainForm> FWindow;
};

// Opens the issue of `date` in the window; false (and the benchmark skipped) when the
// window does not open issues.
bool opened(benchmark::State &state, const QDate &date, int rowCount)
{
    TWindowBench &bench = TWindowBench::instance();
    bench.openIssue(date);
    QApplication::processEvents();
    if (bench.holds(rowCount))
        return true;
    skipWithError(state, "the window does not open issues from its issue editors");
    return false;
}

// Opens issue B or A in turn, through the window, and lets the window follow.
void openTheOther(const TIssueFiles &files, bool &toB)
{
    TWindowBench::instance().openIssue(toB ? files.IssueB : files.IssueA);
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

// Ctrl+S as the keyboard sends it: to the control that has the focus, where the window's
// key preview sees it first.
void pressCtrlS(QWidget &window)
{
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &window, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
}

// Leaves both issue files as they were generated, so that the references' checks against
// the program's files hold for the measures that run after; the window opens the empty
// issue meanwhile, so that no rows of the files rewritten are left open.
void restoreIssues(const TIssueFiles &files)
{
    TWindowBench &bench = TWindowBench::instance();
    bench.openIssue(emptyIssue());
    QApplication::processEvents();
    TBenchEnvironment::instance().restoreWorkingFiles(files.RowCount);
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

} // namespace

void releaseWindowMeasures()
{
    TWindowBench::release();
}

void registerWindowMeasures(int rows)
{
    timed(benchmark::RegisterBenchmark(benchName("switch", "brenlow", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        if (!opened(state, files.IssueA, rows))
            return;
        bool toB = true;
        for (auto _ : state)
            openTheOther(files, toB);
    }), rows);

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
                                               [rows, first](benchmark::State &state) {
                const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
                if (!opened(state, files.IssueA, rows))
                    return;
                TWindowBench &bench = TWindowBench::instance();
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
                        openTheOther(files, toB); // every row but those shown still unread
                    changeOneRecord(bench.table());
                    state.ResumeTiming();
                    pressCtrlS(bench.window());
                }
                restoreIssues(files);
            }), rows);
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
                                           [rows, empty](benchmark::State &state) {
            const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
            if (!opened(state, empty ? emptyIssue() : files.IssueA, empty ? 0 : rows))
                return;
            TWindowBench &bench = TWindowBench::instance();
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
        }), rows);
    }
}
