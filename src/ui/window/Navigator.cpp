#include "ui/window/Navigator.h"

#include "store/issue/NoticeTable.h"
#include "ui/program/CrashReporter.h"
#include "ui/dialogs/MessageBoxAsker.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QToolButton>

namespace {

// The mark shown on each button, in button order. Each is made of characters that the
// common fonts hold (DejaVu, the fonts of a stock Debian desktop, among them): a mark
// missing from the window's font shows as an empty box, and costs a search of every
// font on the machine the first time it is measured. First and last are therefore a
// bar beside a triangle rather than the media symbols, which few fonts have.
const char *const Glyphs[TDBNavigator::ButtonCount] = {
    "\u2503\u25C0", // first
    "\u25C0",       // prior
    "\u25B6",       // next
    "\u25B6\u2503", // last
    "+",      // insert
    "\u2212", // delete
    "\u25B2", // edit
    "\u2714", // post
    "\u2716", // cancel
    "\u21BB", // refresh
};

const char *const ObjectNames[TDBNavigator::ButtonCount] = {
    "FirstButton", "PriorButton", "NextButton", "LastButton", "InsertButton",
    "DeleteButton", "EditButton", "PostButton", "CancelButton", "RefreshButton",
};

} // namespace

TDBNavigator::TDBNavigator(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < ButtonCount; ++i) {
        const auto which = TNavigateBtn(i);
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(ObjectNames[i]));
        button->setText(QString::fromUtf8(Glyphs[i]));
        button->setToolTip(hint(which));
        button->setStatusTip(hint(which));
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(button, &QToolButton::clicked, this, [this, which] { clicked(which); });
        layout->addWidget(button);
        FButtons[i] = button;
    }
    // The Edit button exists but is not shown: typing into an editor starts the edit.
    FButtons[nbEdit]->hide();

    ConfirmDelete = [this] { return TMessageBoxAsker(window()).confirmDelete(tr("Delete record?")); };
    RunHandler = [](const std::function<void()> &action) {
        TCrashReporter::guard(QStringLiteral("moving between records"), action);
    };
    updateButtons();
}

QString TDBNavigator::hint(TNavigateBtn which)
{
    switch (which) {
    case nbFirst: return tr("First record (Ctrl+PgUp)");
    case nbPrior: return tr("Prior record (PgUp)");
    case nbNext: return tr("Next record (PgDn)");
    case nbLast: return tr("Last record (Ctrl+PgDn)");
    case nbInsert: return tr("Insert record (Ctrl+N)");
    case nbDelete: return tr("Delete record (Ctrl+Y); Ctrl+Z brings it back");
    case nbEdit: return tr("Edit record");
    case nbPost: return tr("Post edit");
    case nbCancel: return tr("Cancel edit");
    case nbRefresh: return tr("Refresh data");
    }
    return {};
}

void TDBNavigator::setTable(TNoticeTable *table)
{
    if (FTable)
        disconnect(FTable, nullptr, this, nullptr);
    FTable = table;
    if (FTable) {
        connect(FTable, &TNoticeTable::stateChanged, this, &TDBNavigator::updateButtons);
        connect(FTable, &TNoticeTable::currentRowChanged, this, &TDBNavigator::updateButtons);
        connect(FTable, &TNoticeTable::rowsReset, this, &TDBNavigator::updateButtons);
        connect(FTable, &TNoticeTable::rowInserted, this, &TDBNavigator::updateButtons);
        connect(FTable, &TNoticeTable::rowRemoved, this, &TDBNavigator::updateButtons);
    }
    updateButtons();
}

void TDBNavigator::updateButtons()
{
    const bool open = FTable && FTable->Active();
    const bool editing = open && FTable->isEditing();
    // A new row stands between the others: every move is possible from it.
    const bool inserting = open && FTable->State() == TNoticeTable::TState::Insert;
    const int count = open ? FTable->RecordCount() : 0;
    const int current = open ? FTable->CurrentRow() : -1;
    const bool notAtStart = open && (inserting || current > 0);
    const bool notAtEnd = open && (inserting || (current >= 0 && current < count - 1));

    FButtons[nbFirst]->setEnabled(notAtStart);
    FButtons[nbPrior]->setEnabled(notAtStart);
    FButtons[nbNext]->setEnabled(notAtEnd);
    FButtons[nbLast]->setEnabled(notAtEnd);
    FButtons[nbInsert]->setEnabled(open);
    FButtons[nbDelete]->setEnabled(open && count > 0);
    FButtons[nbEdit]->setEnabled(open && count > 0 && !editing);
    FButtons[nbPost]->setEnabled(editing);
    FButtons[nbCancel]->setEnabled(editing);
    FButtons[nbRefresh]->setEnabled(open);
}

void TDBNavigator::redirectClick(TNavigateBtn which, std::function<void()> click)
{
    FRedirects[which] = std::move(click);
}

void TDBNavigator::clicked(TNavigateBtn which)
{
    if (FRedirects[which]) {
        run(FRedirects[which]);
        return;
    }
    btnClick(which);
}

void TDBNavigator::btnClick(TNavigateBtn which)
{
    run([this, which] { perform(which); });
}

void TDBNavigator::run(const std::function<void()> &action)
{
    if (RunHandler)
        RunHandler(action);
    else
        action();
    updateButtons();
}

void TDBNavigator::perform(TNavigateBtn which)
{
    // Every action does nothing while no issue is open.
    if (!FTable || !FTable->Active())
        return;
    switch (which) {
    case nbFirst: FTable->First(); break;
    case nbPrior: FTable->Prior(); break;
    case nbNext: FTable->Next(); break;
    case nbLast: FTable->Last(); break;
    case nbInsert: FTable->Insert(); break;
    case nbDelete:
        if (FTable->RecordCount() > 0 && (!ConfirmDelete || ConfirmDelete()))
            FTable->Delete();
        break;
    case nbEdit: FTable->Edit(); break;
    case nbPost: FTable->Post(); break;
    case nbCancel: FTable->Cancel(); break;
    case nbRefresh: Q_EMIT refreshRequested(); break;
    }
}
