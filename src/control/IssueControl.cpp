#include "control/IssueControl.h"

#include "checks/Asker.h"
#include "checks/RecordCheck.h"
#include "store/MainData.h"
#include "store/files/Abort.h"
#include "store/issue/IssueSession.h"
#include "store/issue/NoticeTable.h"
#include "store/record/NoticeValue.h"

#include <QDir>
#include <QScopeGuard>
#include <QScopedValueRollback>

TIssueControl::TIssueControl(TMainData &data, IAsker &asker, IIssueView &view)
    : FData(data), FAsker(asker), FView(view), FIssue(std::make_unique<TIssueSession>(data))
{
    // The last issue's file is read on a worker thread while the window builds its
    // controls; the first issue change then opens the issue with the rows read.
    if (FData.IniFile())
        FIssue->preloadStoredIssue();
    FIssue->setSafetyNotice([this](const QString &message) { FView.showStatus(message); });
}

TIssueControl::~TIssueControl()
{
    FIssue->setSafetyNotice({});
}

TNoticeTable &TIssueControl::table() const
{
    return FData.DataSet3();
}

void TIssueControl::attachTable()
{
    // The table's events run inside the table's own operations; while one runs, the
    // window's moves of the focus are not the indexer leaving an issue editor.
    auto tableEvent = [this](auto handler) {
        return [this, handler](TNoticeTable &) {
            const QScopedValueRollback inEvent(FTableEventDepth, FTableEventDepth + 1);
            handler();
        };
    };
    FIssue->attachHandlers({tableEvent([this] { afterInsert(); }),
                          tableEvent([this] {
                              ++FScrollCount;
                              FView.currentRecordChanged();
                          }),
                          tableEvent([this] { FView.newRecordStarting(); }),
                          tableEvent([this] { beforePost(); })});
}

// --- The issue change ------------------------------------------------------------------

void TIssueControl::issueEdited(const TIssueShown &shown)
{
    // A date set by a step, the calendar or the window changes the date editor's text
    // and its date: one change of content, so one issue change, not two.
    if (shown.key() != FLastIssueChangeKey)
        changeIssue(shown);
}

void TIssueControl::changeIssue(const TIssueShown &shown)
{
    // One issue change at a time: a check that refuses the pending record moves the
    // focus to the field at fault, which leaves the issue editor again; that leave must
    // not finish the issue a second time while the first finish is being refused. Nor
    // does a move of the focus made by a table event (a new record's name editor) count
    // as the indexer leaving the editor.
    if (FIssueChangeDepth > 0 || FTableEventDepth > 0)
        return;
    const QScopedValueRollback changing(FIssueChangeDepth, FIssueChangeDepth + 1);
    FLastIssueChangeKey = shown.key();

    // The editors, the list and the navigator follow the table once the new issue is
    // open, not through the closed table in between: one repaint for the change.
    QString finished;
    {
        table().disableControls();
        const auto followAgain = qScopeGuard([this] { table().enableControls(); });
        try {
            // A refusal, or a working file that cannot be saved, ends the change here:
            // the old issue stays open with its records.
            FIssue->FinishIssue(false);
            finished = FIssue->lastFinishReport();
        } catch (const EIndexNotWritten &error) {
            // The records are safe in the working file; only the index file is behind,
            // and the message says how to write it. The change goes on.
            FAsker.refuse(error.told());
        } catch (...) {
            // The old issue stays open, so the editors name it again: records keyed
            // next must never go into an issue the window does not show.
            showOpenIssue();
            throw;
        }
        FIssue->closeIssue();
        FDeleted.clear();
        // An issue date editor without a date names no issue: nothing opens until a
        // date is there again.
        FIssue->OpenIssue(shown.Code, shown.Date);
    }
    tellNotices();
    if (table().Active()) {
        // What was written of the issue left, if anything, or what a journal gave back.
        const QString recovered = FIssue->takeStatusLine();
        FView.showStatus(recovered.isEmpty() ? finished : recovered);
        return;
    }
    const QString whyNot = TIssueSession::whyNotNewspaperCode(shown.Code);
    FView.showStatus(!whyNot.isEmpty() ? whyNot : QStringLiteral("Type the issue date"));
}

void TIssueControl::showOpenIssue()
{
    if (!table().Active())
        return;
    // Put back by the window, not changed by the indexer: no issue change follows.
    FLastIssueChangeKey = FView.showIssue(FIssue->openedNewspaperCode(), FIssue->openedIssueDate()).key();
    FView.showStatus(QStringLiteral("%1 is still open").arg(FIssue->issueKey()));
}

void TIssueControl::tellNotices()
{
    const QStringList notices = FIssue->takeNotices();
    for (const QString &notice : notices)
        FAsker.refuse(notice);
}

// --- Finishing -------------------------------------------------------------------------

void TIssueControl::send()
{
    FLastSendWritten = false;
    FIssue->FinishIssue(true); // refused: nothing written and no folder shown
    const QString report = FIssue->lastFinishReport();
    FLastSendWritten = !report.isEmpty();
    FDeleted.clear();
    // A desktop without a file manager shows no folder: the status bar says where the
    // index file went.
    const QString folder = QDir::toNativeSeparators(FData.UnsentDir());
    if (!report.isEmpty())
        FView.showStatus(report + QStringLiteral(" to ") + folder);
    const TSystemServices &services = FData.Services();
    // Nothing to open the folder with (no opener installed): said, with the folder.
    if (services.ShellOpen && !services.ShellOpen(FData.UnsentDir()))
        FView.showStatus(report.isEmpty()
                             ? QStringLiteral("No program could be found to show the unsent folder %1").arg(folder)
                             : QStringLiteral("%1 to %2; no program could be found to show the folder").arg(report, folder));
}

bool TIssueControl::finishForClose()
{
    // A refused finish (EAbort) passes on: the window stays open.
    try {
        FIssue->FinishIssue(true);
    } catch (const EIssueNotSaved &error) {
        // The records live only in this window now: closing loses them, so the
        // indexer decides, and No (the default) keeps the window open.
        if (!FAsker.askWarning(error.told()
                               + QStringLiteral("\n\nClose anyway? The changes not saved will be lost.")))
            return false;
    } catch (const EIndexNotWritten &error) {
        // The records are saved; the index file is written at the next Ctrl+S.
        FAsker.refuse(error.told());
    }
    FIssue->closeIssue();
    return true;
}

// --- Records ---------------------------------------------------------------------------

void TIssueControl::appendRecord()
{
    if (table().Active())
        table().Append();
}

void TIssueControl::afterInsert()
{
    table().setAsDate(Layout3::EventDate, FIssue->openedIssueDate());
}

bool TIssueControl::moveRecord(TMove move)
{
    const int scrolls = FScrollCount;
    // A refused record ends the move here, with the focus on the field at fault.
    switch (move) {
    case TMove::First: table().First(); break;
    case TMove::Prior: table().Prior(); break;
    case TMove::Next: table().Next(); break;
    case TMove::Last: table().Last(); break;
    }
    return FScrollCount != scrolls;
}

void TIssueControl::rememberDelete()
{
    const TNoticeTable &rows = table();
    // A new record not yet posted is only dropped: there is nothing to bring back.
    if (rows.State() == TNoticeTable::TState::Insert || rows.CurrentRow() < 0)
        return;
    TDeletedRecord deleted{rows.CurrentRow(), rows.postedRow(rows.CurrentRow()), QString()};
    deleted.Name = NoticeValue::text(rows.Layout().Fields[Layout3::FullName], deleted.Values[Layout3::FullName]);
    FView.showStatus(QStringLiteral("Deleted %1 — Ctrl+Z brings it back").arg(deleted.Name));
    FDeleted.append(std::move(deleted));
}

void TIssueControl::undoDelete()
{
    TNoticeTable &rows = table();
    if (!rows.Active() || FDeleted.isEmpty())
        return;
    // A record being keyed is posted first, through its checks; a refusal ends here
    // with the deleted record still waiting.
    rows.checkBrowseMode();
    const TDeletedRecord deleted = FDeleted.takeLast();
    // Put back as a post leaves a row, so the journal keeps it like any post.
    rows.putPostedRow(std::clamp(deleted.Row, 0, rows.RecordCount()), deleted.Values, true);
    FView.showStatus(QStringLiteral("%1 is back").arg(deleted.Name));
}

// --- The post path ---------------------------------------------------------------------

void TIssueControl::beforePost()
{
    if (!FRecordView)
        return;
    const TSystemServices &services = FData.Services();
    const QDate today = services.Today ? services.Today() : QDate::currentDate();
    const std::optional<Layout3::Field> fault = CheckRecord(FRecordView->shownRecord(), FAsker, services.Regional, today);
    if (!fault)
        return;
    FRecordView->focusField(*fault);
    throw EAbort();
}

// --- Keeping what is typed -----------------------------------------------------------------

void TIssueControl::keepDraft()
{
    FIssue->keepDraft();
}

QString TIssueControl::keepForCrash()
{
    if (!table().Active())
        return QString();
    FIssue->keepDraft();
    return FIssue->whatIsKept();
}
