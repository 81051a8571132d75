#include "ui/notice/NoticeAssistant.h"

#include "ui/editors/ProposalTint.h"
#include "ui/notice/NoticePane.h"

#include <QApplication>
#include <QWidget>

TNoticeAssistant::TNoticeAssistant(TNoticePane &pane, TEditors editors, QObject *parent)
    : QObject(parent)
    , FPane(pane)
    , FEditors(std::move(editors))
    , FTint(new TProposalTint(this))
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
    connect(FTint, &TProposalTint::seen, this, &TNoticeAssistant::editorSeen);
}

TNoticeAssistant::~TNoticeAssistant() = default;

TNoticeSequence::TOutcome TNoticeAssistant::read(const QString &text, const QDate &issueDate, const TKnownWords &known)
{
    const TNoticeSequence::TOutcome outcome = FSequence.read(text, issueDate, known);
    if (outcome != TNoticeSequence::TOutcome::Read)
        return outcome; // the notice being keyed, its pane and its tints stay as they were
    FTint->clearAll();
    FPane.setNotice(FSequence.text());
    FPane.setPerson(FSequence.personIndex(), FSequence.personCount());
    return outcome;
}

void TNoticeAssistant::proposalShown()
{
    FTint->clearAll();
    if (!FSequence.isActive())
        return;
    for (const Layout3::Field field : FSequence.markedFields()) {
        if (QWidget *editor = FEditors.value(field))
            FTint->mark(editor);
    }
    FPane.setPerson(FSequence.personIndex(), FSequence.personCount());
    focusMoved(QApplication::focusWidget());
}

bool TNoticeAssistant::posted()
{
    FTint->clearAll();
    if (FSequence.advance()) {
        FPane.clearHighlight();
        return true;
    }
    FPane.clearNotice();
    return false;
}

void TNoticeAssistant::drop()
{
    FSequence.clear();
    FTint->clearAll();
    FPane.clearNotice();
}

bool TNoticeAssistant::isTinted(Layout3::Field field) const
{
    const QWidget *editor = FEditors.value(field);
    return editor && FTint->isMarked(editor);
}

void TNoticeAssistant::focusMoved(QWidget *now)
{
    if (!FSequence.isActive())
        return;
    // A control that edits no field (the list, a button) highlights nothing.
    FPane.highlight(FSequence.span(fieldOf(now)));
}

// The tint goes when the indexer has been in the editor or changed its value; the
// sequence learns that the proposal is no longer unseen. What the indexer typed is the
// record's, which the window keeps.
void TNoticeAssistant::editorSeen(QWidget *editor)
{
    FSequence.entered(fieldOf(editor));
}

Layout3::Field TNoticeAssistant::fieldOf(const QWidget *editor) const
{
    for (auto it = FEditors.cbegin(); it != FEditors.cend(); ++it) {
        if (editor && (it.value() == editor || it.value()->isAncestorOf(editor)))
            return it.key();
    }
    return Layout3::FieldCount;
}
