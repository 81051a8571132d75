// Keeping what the indexer keys while the issue is open: the record being typed goes
// to the journal whenever the indexer leaves a field and before the crash
// dialog shows; a change that could not be kept on disk is told in the status bar at
// once. (Posts and deletes reach the journal through the issue session itself.)

#include "ui/window/MainForm.h"

#include "control/IssueControl.h"
#include "store/MainData.h"
#include "ui/program/CrashReporter.h"

#include <QApplication>

void TBrenlowMainForm::connectJournal()
{
    // A change that could not be kept on disk reaches the status bar through the
    // controller (showStatus).
    FJournalFocus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *) {
        // Leaving any editor of the record pane: its value is in the record by now.
        if (old && FControl && ItemPanel && ItemPanel->isAncestorOf(old))
            runHandler("keeping the record being typed", [this] { FControl->keepDraft(); });
    });
    TCrashReporter::instance().setKeepWork([this] { return keepForCrash(); });
}

void TBrenlowMainForm::disconnectJournal()
{
    QObject::disconnect(FJournalFocus);
    TCrashReporter::instance().setKeepWork({});
}

QString TBrenlowMainForm::keepForCrash()
{
    // A date typed and not yet accepted joins the record kept.
    return FControl ? FControl->keepForCrash() : QString();
}
