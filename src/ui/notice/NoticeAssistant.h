#pragma once

#include "notice/NoticeSequence.h"

#include <QHash>
#include <QObject>

class QWidget;
class TNoticePane;
class TProposalTint;

// What the window needs to offer a pasted notice to the indexer, in one place: the notice
// sequence, the notice pane and the tint of the proposed values, tied to the record pane's
// editors. The window keeps what is its own: it inserts the proposed record and shows it
// in its editors, and it posts, with the checks, when the indexer asks.
//
//   Ctrl+Shift+V   read(); on TOutcome::Read the pane shows the notice; the window inserts
//                  a new record holding sequence().current() and calls proposalShown()
//   the focus      moving into an editor highlights the words its field was read from;
//                  an editor the indexer has been in, or changed, loses its tint
//   a post         posted(): true when the notice's next person is current (the window
//                  inserts it as above); false when the notice is done and the pane closed
//   Cancel, another issue   drop()
//
// Nothing here changes a record or posts one.
class TNoticeAssistant : public QObject
{
    Q_OBJECT

public:
    using TEditors = QHash<Layout3::Field, QWidget *>;

    // `editors`: the record pane's editor of each field that has one.
    TNoticeAssistant(TNoticePane &pane, TEditors editors, QObject *parent = nullptr);
    ~TNoticeAssistant() override;

    TNoticeSequence::TOutcome read(const QString &text, const QDate &issueDate, const TKnownWords &known = {});
    const TNoticeSequence &sequence() const { return FSequence; }

    // The window shows the current person's proposal in the editors: the proposed values
    // are tinted, and the words of the field the focus is in highlighted.
    void proposalShown();
    // The proposed record was posted: the next person becomes current, or the notice is
    // done, the pane closed and every tint gone.
    bool posted();
    // The notice is given up: the pane closed, every tint gone.
    void drop();

    // Whether the editor of `field` shows a tinted proposal.
    bool isTinted(Layout3::Field field) const;

private:
    void focusMoved(QWidget *now);
    void editorSeen(QWidget *editor);
    Layout3::Field fieldOf(const QWidget *editor) const;

    TNoticePane &FPane;
    TEditors FEditors;
    TProposalTint *FTint = nullptr;
    TNoticeSequence FSequence;
};
