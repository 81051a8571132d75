// Choosing the issue, moving between its records, inserting and deleting them, the
// "Create Text file" command and the window's keyboard shortcuts.

#include "ui/window/MainForm.h"


#include "checks/Asker.h"
#include "store/files/Abort.h"
#include "store/files/AtomicFile.h"
#include "store/issue/IssueSession.h"
#include "store/files/StoreError.h"
#include "store/MainData.h"
#include "store/record/NoticeCodes.h"
#include "store/record/NoticeValue.h"
#include "ui/program/CrashReporter.h"
#include "ui/editors/DateEdit.h"
#include "ui/window/Navigator.h"
#include "ui/editors/PromptEdit.h"
#include "ui/editors/RecordBinding.h"
#include "ui/window/RecordList.h"
#include "ui/editors/TypingHelp.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

// The window's key preview: every key pressed in the window reaches FormKeyDown before
// the focused control sees it. Keys in other windows (message boxes, the calendar) are
// not the window's.
class TKeyPreview : public QObject
{
public:
    using TKeyDown = std::function<bool(QWidget *focused, QKeyEvent *event)>;
    TKeyPreview(QWidget *window, TKeyDown keyDown)
        : QObject(window), FWindow(window), FKeyDown(std::move(keyDown))
    {
        qApp->installEventFilter(this);
    }
    ~TKeyPreview() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        // A key that the focused control passes on travels up to its parents; the
        // preview sees it once, on its way to the control that has the focus.
        QWidget *focused = QApplication::focusWidget();
        if (widget != (focused ? focused : FWindow) || widget->window() != FWindow)
            return false;
        const bool consumed = FKeyDown(widget, static_cast<QKeyEvent *>(event));
        // A question asked by the key's action runs its own event loop, and when it
        // closes nothing may have the focus yet: the key, passed on, would then reach
        // the window as if pressed there and act a second time. Once the focus has
        // moved, wherever to, the key has done its work.
        return consumed || QApplication::focusWidget() != focused;
    }

private:
    QWidget *FWindow;
    TKeyDown FKeyDown;
};

} // namespace

TNoticeTable &TBrenlowMainForm::DataSet3() const
{
    return FSeams.DataModule->DataSet3();
}

bool TBrenlowMainForm::runHandler(const char *activity, const std::function<void()> &handler)
{
    return TCrashReporter::guard(QString::fromLatin1(activity), [this, &handler] {
        try {
            handler();
        } catch (const EStoreError &error) {
            // A full disk or a damaged file is no fault of the program: the indexer
            // reads what happened and what was kept, and the window goes on.
            tellFault(AtomicFile::withReason(error));
            throw EAbort();
        }
    });
}

void TBrenlowMainForm::tellFault(const QString &message)
{
    asker().refuse(message);
}

void TBrenlowMainForm::tellIssueNotices()
{
    if (!FIssue)
        return;
    const QStringList notices = FIssue->takeNotices();
    for (const QString &notice : notices)
        tellFault(notice);
}

void TBrenlowMainForm::connectIssueHandlers()
{
    if (!FSeams.DataModule)
        return;
    TNoticeTable &table = DataSet3();

    auto issueChange = [this](QWidget *sender) {
        return [this, sender] { runHandler("changing the issue", [this, sender] { NewspaperChange(sender); }); };
    };
    // A date set by a step, the calendar or the window changes the picker's text and its
    // date: one change of content, so one issue change, not two. A change signal that
    // finds the issue editors as the last issue change left them is the same change
    // announced again.
    auto issueEdited = [this, issueChange](QWidget *sender) {
        return [this, sender, change = issueChange(sender)] {
            if (issueEditorsKey() != FLastIssueChangeKey)
                change();
        };
    };
    connect(NewspaperEdit, &QLineEdit::textChanged, this, issueEdited(NewspaperEdit));
    connect(NewspaperEdit, &TPromptEdit::left, this, issueChange(NewspaperEdit));
    connect(IssuePicker, &QLineEdit::textChanged, this, issueEdited(IssuePicker));
    // Enter on a date typed in full changes the date without changing the text.
    connect(IssuePicker, &TDateEdit::dateChanged, this, issueEdited(IssuePicker));
    connect(IssuePicker, &TPromptEdit::left, this, issueChange(IssuePicker));

    // The navigator's and the list's moves run as the window's own handlers do, with a
    // date still being typed accepted first.
    const auto moveBetweenRecords = [this](const std::function<void()> &action) {
        runHandler("moving between records", [this, &action] {
            commitTypedDate();
            action();
        });
    };
    DBNavigator->setTable(&table);
    DBNavigator->RunHandler = moveBetweenRecords;
    DBNavigator->redirectClick(TDBNavigator::nbInsert, [this] { DBNavigatorInsertClick(); });
    DBNavigator->ConfirmDelete = [this] {
        return confirmDelete([this] { return asker().confirmDelete(deleteQuestion()); });
    };
    connect(DBNavigator, &TDBNavigator::refreshRequested, this, [this] {
        RecordList->listModel()->reset();
        FRecord->showRecord();
        DataSetAfterScroll();
    });
    RecordList->setTable(&table);
    RecordList->RunHandler = moveBetweenRecords;

    connect(SendButton, &QPushButton::clicked, this,
            [this] { runHandler("creating the text file", [this] { SendButtonClick(); }); });

    new TKeyPreview(this, [this](QWidget *focused, QKeyEvent *event) {
        bool consumed = false;
        // A key whose action was refused or failed has been handled all the same.
        if (!runHandler("handling a key", [&] { consumed = FormKeyDown(focused, event); }))
            consumed = true;
        return consumed;
    });
}

void TBrenlowMainForm::attachTableHandlers()
{
    // The table's handlers run inside the table's own operations; while one runs, the
    // window's moves of the focus are not the indexer leaving an issue editor.
    auto tableEvent = [this](void (TBrenlowMainForm::*handler)()) {
        return [this, handler](TNoticeTable &) {
            const QScopedValueRollback inEvent(FTableEventDepth, FTableEventDepth + 1);
            (this->*handler)();
        };
    };
    FIssue->AttachWindow({tableEvent(&TBrenlowMainForm::DataSetAfterInsert),
                          tableEvent(&TBrenlowMainForm::DataSetAfterScroll),
                          tableEvent(&TBrenlowMainForm::DataSetBeforeInsert),
                          tableEvent(&TBrenlowMainForm::postingRecord)});
}

void TBrenlowMainForm::detachIssueHandlers()
{
    if (!FSeams.DataModule)
        return;
    TNoticeTable &table = DataSet3();
    // The session takes its table handlers away as it goes (FIssue.reset() below).
    disconnect(&table, nullptr, this, nullptr);
    if (FRecord)
        FRecord->detach();
    DBNavigator->setTable(nullptr);
    RecordList->setTable(nullptr);
    // Closing the window moves the focus out of the editors; that is no issue change.
    for (QObject *editor : std::initializer_list<QObject *>{NewspaperEdit, IssuePicker})
        disconnect(editor, nullptr, this, nullptr);
    FIssue.reset();
}

QString TBrenlowMainForm::issueEditorsKey() const
{
    return NewspaperEdit->text() + QLatin1Char('\n') + IssuePicker->text() + QLatin1Char('\n')
        + IssuePicker->date().toString(Qt::ISODate);
}

void TBrenlowMainForm::NewspaperChange(QWidget *sender)
{
    // One issue change at a time: a check that refuses the pending record moves the
    // focus to the field at fault, which leaves this editor again; that leave must not
    // finish the issue a second time while the first finish is being refused. Nor does
    // a move of the focus made by a table handler (a new record's name editor) count
    // as the indexer leaving the editor.
    if (FIssueChangeDepth > 0 || FTableEventDepth > 0 || !FIssue)
        return;
    const QScopedValueRollback changing(FIssueChangeDepth, FIssueChangeDepth + 1);
    FLastIssueChangeKey = issueEditorsKey();

    // The editors, the list and the navigator follow the table once the new issue is
    // open, not through the closed table in between: one repaint for the change.
    const QString code = NewspaperEdit->text();
    QString finished;
    {
        TNoticeTable &table = DataSet3();
        table.disableControls();
        const auto followAgain = qScopeGuard([&table] { table.enableControls(); });

        TextEditChange(sender);
        try {
            // A refusal, or a working file that cannot be saved, ends the change here:
            // the old issue stays open with its records.
            FIssue->FinishIssue(false);
            finished = FIssue->lastFinishReport();
        } catch (const EIndexNotWritten &error) {
            // The records are safe in the working file; only the index file is behind,
            // and the message says how to write it. The change goes on.
            tellFault(error.message());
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
        FIssue->OpenIssue(code, IssuePicker->date());
    }
    tellIssueNotices();
    if (DataSet3().Active()) {
        // What was written of the issue left, if anything, or what a journal gave back.
        const QString recovered = FIssue->takeStatusLine();
        showStatus(recovered.isEmpty() ? finished : recovered);
        return;
    }
    const QString whyNot = TIssueSession::whyNotNewspaperCode(code);
    showStatus(!whyNot.isEmpty() ? whyNot : QStringLiteral("Type the issue date"));
}

void TBrenlowMainForm::showOpenIssue()
{
    if (!DataSet3().Active())
        return;
    const QString code = FIssue->openedNewspaperCode();
    const QDate date = FIssue->openedIssueDate();
    if (NewspaperEdit->text() != code)
        NewspaperEdit->setText(code);
    if (IssuePicker->date() != date)
        IssuePicker->setDate(date);
    // Put back by the window, not changed by the indexer: no issue change follows.
    FLastIssueChangeKey = issueEditorsKey();
    showStatus(QStringLiteral("%1 is still open").arg(FIssue->FileName()));
}

QString TBrenlowMainForm::deleteQuestion() const
{
    // The record is named as the list names it; a record without a name yet is "record".
    const TNoticeTable &table = DataSet3();
    const QString name = table.CurrentRow() >= 0 ? table.asString(Layout3::FullName).trimmed() : QString();
    return name.isEmpty() ? QStringLiteral("Delete record?") : QStringLiteral("Delete the record of %1?").arg(name);
}

bool TBrenlowMainForm::confirmDelete(const std::function<bool()> &ask)
{
    if (ask && !ask())
        return false;
    const TNoticeTable &table = DataSet3();
    // A new record not yet posted is only dropped: there is nothing to bring back.
    if (table.State() == TNoticeTable::TState::Insert || table.CurrentRow() < 0)
        return true;
    TDeletedRecord deleted{table.CurrentRow(), table.postedRow(table.CurrentRow()), QString()};
    deleted.Name = NoticeValue::text(table.Layout().Fields[Layout3::FullName], deleted.Values[Layout3::FullName]);
    showStatus(QStringLiteral("Deleted %1 — Ctrl+Z brings it back").arg(deleted.Name));
    FDeleted.append(std::move(deleted));
    return true;
}

void TBrenlowMainForm::undoDelete()
{
    TNoticeTable &table = DataSet3();
    if (!table.Active() || FDeleted.isEmpty())
        return;
    commitTypedDate();
    // A record being keyed is posted first, through its checks; a refusal ends here
    // with the deleted record still waiting.
    table.checkBrowseMode();
    const TDeletedRecord deleted = FDeleted.takeLast();
    // Put back as a post leaves a row, so the journal keeps it like any post.
    table.putPostedRow(std::clamp(deleted.Row, 0, table.RecordCount()), deleted.Values, true);
    showStatus(QStringLiteral("%1 is back").arg(deleted.Name));
}

void TBrenlowMainForm::DBNavigatorInsertClick()
{
    TNoticeTable &table = DataSet3();
    if (!table.Active())
        return;
    commitTypedDate();
    table.Append();
}

void TBrenlowMainForm::DataSetBeforeInsert()
{
    FullNameEdit->setFocus(Qt::OtherFocusReason);
}

void TBrenlowMainForm::DataSetAfterInsert()
{
    DataSet3().setAsDate(Layout3::EventDate, IssuePicker->date());
}

void TBrenlowMainForm::DataSetAfterScroll()
{
    ++FScrollCount;
    // The table's own notice type decides, not the selector, which may not follow the
    // table yet (its controls are held back while an issue changes).
    const TNoticeTable &table = DataSet3();
    const bool obituary = table.Active() && table.CurrentRow() >= 0
        && table.asString(Layout3::NoticeType) == NoticeCodes::NoticeType.code(NoticeCodes::NoticeObituary);
    ObitRangeEdit->setVisible(obituary);
}

void TBrenlowMainForm::postingRecord()
{
    // A date still being typed in the event date editor belongs to the record posted.
    commitTypedDate();
    DataSetBeforePost();
}

void TBrenlowMainForm::commitTypedDate()
{
    if (DatePicker->hasFocus())
        DatePicker->acceptText();
}

void TBrenlowMainForm::SendButtonClick()
{
    FLastSendWritten = false;
    if (!FIssue)
        return;
    commitTypedDate();
    FIssue->FinishIssue(true); // refused: nothing written and no folder shown
    FLastSendWritten = !FIssue->lastFinishReport().isEmpty();
    FDeleted.clear();
    // A desktop without a file manager shows no folder: the status bar says where the
    // index file went.
    const QString folder = QDir::toNativeSeparators(FSeams.DataModule->UnsentDir());
    if (!FIssue->lastFinishReport().isEmpty())
        showStatus(FIssue->lastFinishReport() + QStringLiteral(" to ") + folder);
    const TSystemServices &services = FSeams.DataModule->Services();
    // Nothing to open the folder with (no opener installed): said, with the folder.
    if (services.ShellOpen && !services.ShellOpen(FSeams.DataModule->UnsentDir())) {
        const QString written = FIssue->lastFinishReport();
        showStatus(written.isEmpty()
                       ? QStringLiteral("No program could be found to show the unsent folder %1").arg(folder)
                       : QStringLiteral("%1 to %2; no program could be found to show the folder").arg(written, folder));
    }
}

bool TBrenlowMainForm::FormKeyDown(QWidget *focused, QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool ctrl = modifiers & Qt::ControlModifier;
    // The window's own shortcuts are consumed once they have acted: passed on, none of
    // them means anything to an editor, and a key passed on while a question it raised
    // was open would come back to the window and act a second time.
    switch (event->key()) {
    case Qt::Key_F1:
        HelpButtonClick();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (focused != RecordList)
            return false;
        if (event->key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier))
            IssuePicker->setFocus(Qt::BacktabFocusReason);
        else
            FullNameEdit->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        TNoticeTable &table = DataSet3();
        if (!table.Active() || focused == DatePicker)
            return false;
        const int scrolls = FScrollCount;
        // A refused record ends the key here (the key preview then consumes it): the
        // focus is on the field at fault, and the key must not go on to change it.
        commitTypedDate();
        if (event->key() == Qt::Key_PageUp)
            ctrl ? table.First() : table.Prior();
        else
            ctrl ? table.Last() : table.Next();
        // Once another record is current the key has done its work: passed on, a
        // selector would change the new record and the issue date editor the issue.
        return FScrollCount != scrolls;
    }
    case Qt::Key_N:
        if (!ctrl)
            return false;
        DBNavigator->btnClick(TDBNavigator::nbInsert);
        return true;
    case Qt::Key_Y:
        if (!ctrl)
            return false;
        DBNavigator->btnClick(TDBNavigator::nbDelete);
        return true;
    case Qt::Key_S:
        if (!ctrl)
            return false;
        SendButtonClick();
        return true;
    case Qt::Key_Z:
        // Ctrl+Z is the editor's own undo while it has typing to undo; otherwise it
        // brings back the record deleted last.
        if (!ctrl || (modifiers & Qt::ShiftModifier) || FDeleted.isEmpty())
            return false;
        if (auto *edit = qobject_cast<QLineEdit *>(focused); edit && edit->isUndoAvailable())
            return false;
        undoDelete();
        return true;
    case Qt::Key_D:
        // Ctrl+D in the name editor copies the details of a person already keyed.
        return ctrl && focused == FullNameEdit && FTypingHelp && FTypingHelp->copyDetails();
    default:
        return false;
    }
}
