// The program's own measures on the store: opening, finishing, saving, exporting and
// converting through the issue session and the data module, no window attached.
#include "BenchEnvironment.h"
#include "FloorReference.h"
#include "Measures.h"
#include "store/issue/IssueSession.h"
#include "store/MainData.h"

#include <benchmark/benchmark.h>

#include <QFile>

namespace {

// One session over the environment's data module, shared by the store measures.
TIssueSession &session()
{
    static TIssueSession session(TBenchEnvironment::instance().dataModule());
    return session;
}

// Finishes whatever is open and opens the issue of `date`.
void switchTo(const QDate &date)
{
    session().FinishIssue(false);
    session().closeIssue();
    session().OpenIssue(TBenchEnvironment::instance().newspaperCode(), date);
}

} // namespace

void registerStoreMeasures(int rows)
{
    timed(benchmark::RegisterBenchmark(benchName("switch", "store", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        switchTo(files.IssueA);
        bool toB = true;
        for (auto _ : state) {
            switchTo(toB ? files.IssueB : files.IssueA);
            toB = !toB;
        }
    }), rows);

    timed(benchmark::RegisterBenchmark(benchName("readall", "store", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        TNoticeTable &table = TBenchEnvironment::instance().dataModule().DataSet3();
        bool toB = true;
        for (auto _ : state) {
            state.PauseTiming();
            switchTo(toB ? files.IssueB : files.IssueA);
            toB = !toB;
            state.ResumeTiming();
            benchmark::DoNotOptimize(table.Rows().size());
        }
    }), rows);

    timed(benchmark::RegisterBenchmark(benchName("save", "store", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        TMainData &data = TBenchEnvironment::instance().dataModule();
        TNoticeTable &table = data.DataSet3();
        switchTo(files.IssueA);
        table.Rows(); // every row read: the reading is measured on its own
        for (auto _ : state) {
            state.PauseTiming();
            table.First();
            table.setAsBoolean(Layout3::CheckNotice, !table.asBoolean(Layout3::CheckNotice));
            table.Post();
            state.ResumeTiming();
            table.saveToFile(session().DataFileName3());
            table.mergeChangeLog();
        }
        // The files as generated, for the references' checks; nothing of them left open,
        // and the journal of the posts above dropped (every change is in the file), lest
        // the next opening recover them.
        session().FinishIssue(false);
        session().closeIssue();
        TBenchEnvironment::instance().restoreWorkingFiles(rows);
    }), rows);

    timed(benchmark::RegisterBenchmark(benchName("export", "store", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        TMainData &data = TBenchEnvironment::instance().dataModule();
        switchTo(files.IssueA);
        data.DataSet3().Rows(); // every row read: the reading is measured on its own
        // The floor must write the very bytes the program writes.
        exportIndexFile(data, session());
        QFile written(session().UnsentFileName());
        const QByteArray bytes = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
        const QByteArray header = bytes.left(bytes.indexOf("\r\n"));
        if (bytes.isEmpty() || FloorReference::indexBytes(header, files.Rows) != bytes)
            skipWithError(state, "the floor's index bytes differ from the program's");
        for (auto _ : state)
            exportIndexFile(data, session());
    }), rows);

    if (rows == 100 || rows == 10000) {
        // One record posted: the row into the table and its entry appended to the
        // issue's journal and synced to the disk.
        timed(benchmark::RegisterBenchmark(benchName("post", "store", rows).c_str(), [rows](benchmark::State &state) {
            const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
            TMainData &data = TBenchEnvironment::instance().dataModule();
            TNoticeTable &table = data.DataSet3();
            switchTo(files.IssueA);
            int n = 0;
            auto post = [&table, &n] {
                table.Append();
                table.setAsString(Layout3::FullName, QStringLiteral("POSTED, Number %1").arg(++n));
                table.Post();
            };
            post(); // the first post makes the journal; the measure is of the ones after
            for (auto _ : state)
                post();
            // The issue file the other measures share stays as it was: closed unfinished,
            // its journal dropped.
            const QString journal = session().DataFileName3() + QStringLiteral(".journal");
            session().closeIssue();
            QFile::remove(journal);
        }), rows);
    }

    timed(benchmark::RegisterBenchmark(benchName("convert", "store", rows).c_str(), [rows](benchmark::State &state) {
        const TIssueFiles &files = TBenchEnvironment::instance().issue(rows);
        session().FinishIssue(false);
        session().closeIssue();
        for (auto _ : state) {
            session().OpenIssue(TBenchEnvironment::instance().newspaperCode(), files.OlderIssue);
            state.PauseTiming();
            // Closed unfinished, so that no ".cds3" file takes the older file's place.
            session().closeIssue();
            state.ResumeTiming();
        }
    }), rows);
}
