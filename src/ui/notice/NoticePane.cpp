#include "ui/notice/NoticePane.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// The text as the view is given it, one character for one: the view reads CR LF as a
// single line break, which would shift every span after it by one, so the CR becomes a
// blank at the end of its line. A lone CR is a line break of its own to the view already.
QString oneForOne(QString text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\r') && text.at(i + 1) == QLatin1Char('\n'))
            text[i] = QLatin1Char(' ');
    }
    return text;
}

} // namespace

TNoticePane::TNoticePane(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NoticePane"));
    FCaption = new QLabel(this);
    FCaption->setObjectName(QStringLiteral("NoticeCaption"));
    FCaption->setWordWrap(true);
    FView = new QPlainTextEdit(this);
    FView->setObjectName(QStringLiteral("NoticeView"));
    FView->setReadOnly(true);
    FView->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The indexer reads the notice and selects from it with the mouse; the keys stay in
    // the record's editors, and Tab never stops in the notice.
    FView->setFocusPolicy(Qt::NoFocus);
    FView->setToolTip(QStringLiteral("The notice being keyed: the words of the field being keyed are highlighted (%1 hides)")
                          .arg(showHideKey().toString(QKeySequence::NativeText)));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FCaption);
    layout->addWidget(FView, 1);

    FShowHide = new QAction(QStringLiteral("Show or hide the notice"), this);
    FShowHide->setObjectName(QStringLiteral("NoticeShowHideAction"));
    FShowHide->setShortcut(showHideKey());
    FShowHide->setShortcutContext(Qt::WindowShortcut);
    FShowHide->setEnabled(false);
    connect(FShowHide, &QAction::triggered, this, &TNoticePane::toggleShown);

    updateCaption();
    hide();
}

QKeySequence TNoticePane::showHideKey()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H);
}

void TNoticePane::setNotice(const QString &text)
{
    FNotice = text;
    FHoldsNotice = true;
    FHighlighted = {};
    FView->setPlainText(oneForOne(text));
    FView->setExtraSelections({});
    FView->verticalScrollBar()->setValue(0);
    FPersonIndex = -1;
    FPersonCount = 0;
    updateCaption();
    FShowHide->setEnabled(true);
    show();
}

void TNoticePane::clearNotice()
{
    FNotice.clear();
    FHoldsNotice = false;
    FHighlighted = {};
    FView->clear();
    FView->setExtraSelections({});
    FPersonIndex = -1;
    FPersonCount = 0;
    updateCaption();
    FShowHide->setEnabled(false);
    hide();
}

void TNoticePane::setPerson(int index, int count)
{
    FPersonIndex = index;
    FPersonCount = count;
    updateCaption();
}

QString TNoticePane::caption() const
{
    return FCaption->text();
}

void TNoticePane::updateCaption()
{
    QString text = QStringLiteral("Notice");
    if (FPersonCount > 1 && FPersonIndex >= 0 && FPersonIndex < FPersonCount)
        text += QStringLiteral(", person %1 of %2").arg(FPersonIndex + 1).arg(FPersonCount);
    text += QStringLiteral(" (%1 hides)").arg(showHideKey().toString(QKeySequence::NativeText));
    FCaption->setText(text);
}

void TNoticePane::highlight(const TTextSpan &span)
{
    const int size = int(FNotice.size());
    if (!FHoldsNotice || span.isEmpty() || span.Length <= 0 || span.Start >= size) {
        FHighlighted = {};
        FView->setExtraSelections({});
        return;
    }
    FHighlighted = {span.Start, qMin(span.Length, size - span.Start)};

    QTextEdit::ExtraSelection words;
    words.cursor = QTextCursor(FView->document());
    words.cursor.setPosition(FHighlighted.Start);
    words.cursor.setPosition(FHighlighted.end(), QTextCursor::KeepAnchor);
    // The colours of a selection, which every theme keeps readable.
    words.format.setBackground(palette().brush(QPalette::Active, QPalette::Highlight));
    words.format.setForeground(palette().brush(QPalette::Active, QPalette::HighlightedText));
    FView->setExtraSelections({words});

    // The end first, then the start: a span longer than the view shows its beginning.
    QTextCursor at(FView->document());
    at.setPosition(FHighlighted.end());
    FView->setTextCursor(at);
    FView->ensureCursorVisible();
    at.setPosition(FHighlighted.Start);
    FView->setTextCursor(at);
    FView->ensureCursorVisible();
}

QString TNoticePane::highlightedText() const
{
    const QList<QTextEdit::ExtraSelection> selections = FView->extraSelections();
    if (selections.isEmpty())
        return {};
    // The view gives a line break inside a selection as U+2029; the notice has "\n".
    QString text = selections.first().cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void TNoticePane::toggleShown()
{
    if (!FHoldsNotice)
        return;
    setVisible(isHidden());
    Q_EMIT shownChanged(!isHidden());
}
