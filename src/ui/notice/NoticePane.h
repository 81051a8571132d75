#pragma once

#include "notice/NoticeProposal.h"

#include <QKeySequence>
#include <QWidget>

class QAction;
class QLabel;
class QPlainTextEdit;

// The notice pane: the text of the notice being keyed, read-only, beside the record pane,
// with the words of the field being keyed highlighted, so that the indexer checks each
// proposed value against the words it was read from.
//
// It shows itself when it is given a notice and hides when the notice is done. In
// between its key (ShowHideKey) hides and shows it, through an action the window adds to
// itself, so that the key works while the pane is hidden. The text is shown as given: a
// span counts in the text as pasted, line breaks included.
class TNoticePane : public QWidget
{
    Q_OBJECT

public:
    explicit TNoticePane(QWidget *parent = nullptr);

    // Shows `text` without a highlight, at its start, and shows the pane.
    void setNotice(const QString &text);
    // Empties and hides the pane; its key does nothing until the next notice.
    void clearNotice();
    bool holdsNotice() const { return FHoldsNotice; }
    QString notice() const { return FNotice; }

    // Which person of the notice the record pane shows, from 0, for the caption.
    void setPerson(int index, int count);
    QString caption() const;

    // Highlights the words of `span` and scrolls them into view. An empty span, or one
    // outside the text, highlights nothing; one that runs past the end is cut there.
    void highlight(const TTextSpan &span);
    void clearHighlight() { highlight({}); }
    // The span highlighted, as cut to the text; an empty span when none is.
    TTextSpan highlighted() const { return FHighlighted; }
    // The words highlighted as the view holds them.
    QString highlightedText() const;

    // Hides and shows the pane; the window adds it to itself.
    QAction *showHideAction() const { return FShowHide; }
    static QKeySequence showHideKey();

    QPlainTextEdit *view() const { return FView; }

Q_SIGNALS:
    // The indexer hid or showed the pane with its key.
    void shownChanged(bool shown);

private:
    void toggleShown();
    void updateCaption();

    QLabel *FCaption = nullptr;
    QPlainTextEdit *FView = nullptr;
    QAction *FShowHide = nullptr;
    QString FNotice;
    bool FHoldsNotice = false;
    int FPersonIndex = -1;
    int FPersonCount = 0;
    TTextSpan FHighlighted;
};
