// A pasted notice read into new records: Ctrl+Shift+V and the Read notice button read
// the clipboard's text, the notice pane shows it beside the record, and each person the
// notice names comes in turn as a new record with the proposed values tinted. The record
// is posted by the indexer alone, through the same checks as a typed one; only once a
// proposed record has been posted does the notice's next person follow.

#include "ui/window/MainForm.h"

#include "control/IssueControl.h"
#include "store/MainData.h"
#include "store/issue/IssueSession.h"
#include "store/record/NoticeValue.h"
#include "ui/editors/PromptEdit.h"
#include "ui/editors/TypingHelp.h"
#include "ui/notice/NoticeAssistant.h"
#include "ui/notice/NoticePane.h"
#include "ui/window/Navigator.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>

namespace {

// A proposed value in the form the table stores: the event date a date, a flag a bool,
// every other field its text (the table encodes it as it does a typed one).
QVariant storedValue(const TNoticeField &field, const QString &value)
{
    switch (field.Type) {
    case TNoticeFieldType::Date: return QDate::fromString(value, Qt::ISODate);
    case TNoticeFieldType::Boolean: return value == QLatin1String("true");
    case TNoticeFieldType::Text:
    case TNoticeFieldType::Integer: break;
    }
    return value;
}

} // namespace

void TBrenlowMainForm::connectNoticeHandlers()
{
    TNoticeAssistant::TEditors editors;
    for (int field = 0; field < Layout3::FieldCount; ++field)
        if (QWidget *editor = editorOf(Layout3::Field(field)))
            editors.insert(Layout3::Field(field), editor);
    FNotice = new TNoticeAssistant(*NoticePane, std::move(editors), this);

    connect(ReadButton, &QToolButton::clicked, this,
            [this] { runHandler("reading a notice", [this] { ReadNoticeClick(); }); });

    TNoticeTable &table = DataSet3();
    connect(&table, &TNoticeTable::rowPosted, this,
            [this](int, const TNoticeRow &before) { noticeRowPosted(before.isEmpty()); });
    // Cancel (or Delete) on the proposed record gives the notice up.
    connect(&table, &TNoticeTable::editCancelled, this, [this] {
        if (FNoticeRecordPending)
            dropNotice();
    });
    // The issue closed or another one opened: the notice belonged to the one before.
    connect(&table, &TNoticeTable::rowsReset, this, [this] {
        if (FNotice && FNotice->sequence().isActive()
            && (!DataSet3().Active() || FControl->session().DataFileName3() != FNoticeIssueFile))
            dropNotice();
    });
}

void TBrenlowMainForm::ReadNoticeClick()
{
    TNoticeTable &table = DataSet3();
    // Without an open issue the notice's dates have nothing to be counted from; the
    // sequence refuses the read with its own words.
    const QDate issueDate = table.Active() ? FControl->session().openedIssueDate() : QDate();
    const QString text = QGuiApplication::clipboard()->text();
    TKnownWords known;
    if (FTypingHelp) {
        known.Places = FTypingHelp->history().Places.Values();
        known.Names = FTypingHelp->history().Names.Values();
    }
    const TNoticeSequence::TOutcome outcome = FNotice->read(text, issueDate, known);
    if (outcome != TNoticeSequence::TOutcome::Read) {
        // The record being typed and a notice being keyed stay exactly as they were.
        showStatus(TNoticeSequence::message(outcome));
        return;
    }
    // A proposed record of an earlier notice not yet posted is now the indexer's own
    // record: it is posted, through its checks, as Ctrl+N posts it.
    ++FNoticeGeneration;
    FNoticeRecordPending = false;
    FNoticeIssueFile = FControl->session().DataFileName3();
    insertProposal();
}

void TBrenlowMainForm::insertProposal()
{
    TNoticeTable &table = DataSet3();
    const TNoticeLayout &layout = table.Layout();
    // A new record the indexer has not typed into yet (Ctrl+N or Insert just before)
    // takes the person; any other record being typed is posted first, as Ctrl+N does.
    bool blankNewRecord = table.State() == TNoticeTable::TState::Insert;
    for (int field = 0; blankNewRecord && field < Layout3::FieldCount; ++field) {
        const QVariant startsWith = field == Layout3::EventDate ? QVariant(FControl->session().openedIssueDate())
                                                                : layout.Fields[field].NewRowValue;
        blankNewRecord = NoticeValue::same(NoticeValue::fitted(layout.Fields[field], startsWith), table.Value(field));
    }
    if (!blankNewRecord) {
        const int rowsBefore = table.RecordCount();
        DBNavigator->btnClick(TDBNavigator::nbInsert);
        if (table.State() != TNoticeTable::TState::Insert || table.RecordCount() != rowsBefore + 1) {
            // The record being typed was refused, and the indexer has been told why: the
            // focus is on the field at fault. The notice waits for another paste.
            dropNotice();
            showStatus(QStringLiteral("The notice was not read in: the record being typed must be posted or "
                                      "cancelled first. Nothing else was changed."));
            return;
        }
    }
    const TProposedRecord &proposal = FNotice->sequence().current();
    for (int field = 0; field < Layout3::FieldCount; ++field) {
        if (FNotice->sequence().state(Layout3::Field(field)) != TNoticeSequence::TFieldState::NotProposed)
            table.setValue(field, storedValue(layout.Fields[field], proposal.value(Layout3::Field(field))));
    }
    FNoticeRecordPending = true;
    FullNameEdit->setFocus(Qt::OtherFocusReason);
    FNotice->proposalShown();
}

void TBrenlowMainForm::noticeRowPosted(bool newToTable)
{
    if (!FNoticeRecordPending || !newToTable)
        return;
    FNoticeRecordPending = false;
    // The post is part of what the indexer asked for (a move, Ctrl+N, Ctrl+S, another
    // issue): the next person comes once that is done, not in the middle of it.
    const int generation = FNoticeGeneration;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            runHandler("reading a notice", [this, generation] {
                if (generation != FNoticeGeneration)
                    return; // dropped or replaced meanwhile
                if (!DataSet3().Active() || FControl->session().DataFileName3() != FNoticeIssueFile) {
                    dropNotice();
                    return;
                }
                if (FNotice->posted())
                    insertProposal();
            });
        },
        Qt::QueuedConnection);
}

void TBrenlowMainForm::dropNotice()
{
    ++FNoticeGeneration;
    FNoticeRecordPending = false;
    FNoticeIssueFile.clear();
    if (FNotice) // gone already while the window is being taken down
        FNotice->drop();
}

int TBrenlowMainForm::noticePaneMinWidth() const
{
    return fontMetrics().averageCharWidth() * 20;
}

int TBrenlowMainForm::noticePaneWidth() const
{
    return fontMetrics().averageCharWidth() * 40;
}

void TBrenlowMainForm::noticePaneShown(bool shown)
{
    if (shown == FNoticePaneOpen)
        return;
    FNoticePaneOpen = shown;
    const int handle = PaneSplitter->handleWidth();
    // A maximized window keeps its size: the record pane gives the notice its room.
    const bool sized = isVisible() && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    if (!shown) {
        applyMinimumSizes();
        if (sized && FNoticeGrowth > 0)
            resize(qMax(minimumWidth(), width() - FNoticeGrowth), height());
        FNoticeGrowth = 0;
        return;
    }
    const int listWidth = ListPanel->width();
    const int itemWidth = ItemScroll->width();
    const int before = width();
    applyMinimumSizes();
    // The window grows by the notice's width, as far as the screen has room; the list
    // and the record pane keep theirs.
    int target = qMax(width(), minimumWidth());
    if (sized) {
        target = qMax(target, qMin(before + noticePaneWidth() + handle, roomOnScreen().width()));
        FNoticeGrowth = target - before;
        resize(target, height());
        fitToScreen();
        target = width();
    }
    const int room = target - 2 * handle;
    const int notice = qMax(NoticePane->minimumWidth(), room - listWidth - itemWidth);
    const int list = qMin(listWidth, qMax(ListPanel->minimumWidth(), room - notice - ItemScroll->minimumWidth()));
    PaneSplitter->setSizes({list, room - list - notice, notice});
}
