// Choosing the issue, moving between its records, inserting and deleting them, the
// "Create Text file" command and the window's keyboard shortcuts.

#include "ui/window/MainForm.h"


#include "control/IssueControl.h"
#include "store/MainData.h"
#include "store/record/NoticeCodes.h"
#include "ui/editors/DateEdit.h"
#include "ui/window/Navigator.h"
#include "ui/editors/PromptEdit.h"
#include "ui/editors/RecordBinding.h"
#include "ui/window/RecordList.h"
#include "ui/editors/TypingHelp.h"
#include "ui/notice/NoticePane.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>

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
    return FData.DataSet3();
}

void TBrenlowMainForm::connectIssueHandlers()
{
    TNoticeTable &table = DataSet3();

    auto issueChange = [this](QWidget *sender) {
        return [this, sender] { runHandler("changing the issue", [this, sender] { NewspaperChange(sender); }); };
    };
    // A change signal that finds the issue editors as the last issue change left them
    // is the same change announced again (the controller tells).
    auto issueEdited = [this](QWidget *sender) {
        return [this, sender] {
            runHandler("changing the issue", [this, sender] {
                TextEditChange(sender);
                FControl->issueEdited(issueShown());
            });
        };
    };
    connect(NewspaperEdit, &QLineEdit::textChanged, this, issueEdited(NewspaperEdit));
    connect(NewspaperEdit, &TPromptEdit::left, this, issueChange(NewspaperEdit));
    connect(IssuePicker, &QLineEdit::textChanged, this, issueEdited(IssuePicker));
    // Enter on a date typed in full changes the date without changing the text.
    connect(IssuePicker, &TDateEdit::dateChanged, this, issueEdited(IssuePicker));
    connect(IssuePicker, &TPromptEdit::left, this, issueChange(IssuePicker));

    // The navigator's and the list's moves run as the window's own handlers do; a date
    // still being typed goes into the record as the table moves (updateRecord).
    const auto moveBetweenRecords = [this](const std::function<void()> &action) {
        runHandler("moving between records", action);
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

void TBrenlowMainForm::detachIssueHandlers()
{
    TNoticeTable &table = DataSet3();
    // The session takes its table handlers away as it goes (FControl.reset() below).
    disconnect(&table, nullptr, this, nullptr);
    if (FRecord)
        FRecord->detach();
    DBNavigator->setTable(nullptr);
    RecordList->setTable(nullptr);
    // Closing the window moves the focus out of the editors; that is no issue change.
    for (QObject *editor : std::initializer_list<QObject *>{NewspaperEdit, IssuePicker})
        disconnect(editor, nullptr, this, nullptr);
    // The session goes with the controller and takes its table handlers away.
    FControl.reset();
}

TIssueShown TBrenlowMainForm::issueShown() const
{
    return {NewspaperEdit->text(), IssuePicker->text(), IssuePicker->date()};
}

void TBrenlowMainForm::NewspaperChange(QWidget *sender)
{
    TextEditChange(sender);
    FControl->changeIssue(issueShown());
}

TIssueShown TBrenlowMainForm::showIssue(const QString &code, const QDate &date)
{
    if (NewspaperEdit->text() != code)
        NewspaperEdit->setText(code);
    if (IssuePicker->date() != date)
        IssuePicker->setDate(date);
    return issueShown();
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
    FControl->rememberDelete();
    return true;
}

void TBrenlowMainForm::DBNavigatorInsertClick()
{
    FControl->appendRecord();
}

void TBrenlowMainForm::DataSetBeforeInsert()
{
    FullNameEdit->setFocus(Qt::OtherFocusReason);
}

void TBrenlowMainForm::DataSetAfterScroll()
{
    // The table's own notice type decides, not the selector, which may not follow the
    // table yet (its controls are held back while an issue changes).
    const TNoticeTable &table = DataSet3();
    const bool obituary = table.Active() && table.CurrentRow() >= 0
        && table.asString(Layout3::NoticeType) == NoticeCodes::NoticeType.code(NoticeCodes::NoticeObituary);
    ObitRangeEdit->setVisible(obituary);
}

void TBrenlowMainForm::SendButtonClick()
{
    FControl->send();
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
        if (!DataSet3().Active() || focused == DatePicker)
            return false;
        // A refused record ends the key here (the key preview then consumes it): the
        // focus is on the field at fault, and the key must not go on to change it.
        using TMove = TIssueControl::TMove;
        const TMove move = event->key() == Qt::Key_PageUp ? (ctrl ? TMove::First : TMove::Prior)
                                                          : (ctrl ? TMove::Last : TMove::Next);
        // Once another record is current the key has done its work: passed on, a
        // selector would change the new record and the issue date editor the issue.
        return FControl->moveRecord(move);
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
        if (!ctrl || (modifiers & Qt::ShiftModifier) || !FControl->canUndoDelete())
            return false;
        if (auto *edit = qobject_cast<QLineEdit *>(focused); edit && edit->isUndoAvailable())
            return false;
        FControl->undoDelete();
        return true;
    case Qt::Key_D:
        // Ctrl+D in the name editor copies the details of a person already keyed.
        return ctrl && focused == FullNameEdit && FTypingHelp && FTypingHelp->copyDetails();
    case Qt::Key_V:
        // Ctrl+Shift+V reads the notice on the clipboard; Ctrl+V stays the editor's paste.
        if (!ctrl || !(modifiers & Qt::ShiftModifier))
            return false;
        ReadNoticeClick();
        return true;
    case Qt::Key_H:
        // The notice pane's key is a shortcut of the window; an editor that claims
        // Ctrl+Shift+H for itself passes it here instead.
        if (!ctrl || !(modifiers & Qt::ShiftModifier) || !NoticePane->showHideAction()->isEnabled())
            return false;
        NoticePane->showHideAction()->trigger();
        return true;
    default:
        return false;
    }
}
