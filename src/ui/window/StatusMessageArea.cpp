#include "ui/window/StatusMessageArea.h"

#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

TStatusMessageArea::TStatusMessageArea(QWidget *parent) : QLabel(parent)
{
    // One line, however long the message: the status bar is one line high, and a
    // wrapped message would be cut at the bar's bottom edge without a sign.
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
}

void TStatusMessageArea::showMessage(const QString &message)
{
    keepMessage(message);
    setText(message);
}

void TStatusMessageArea::keepMessage(const QString &message)
{
    if (message.isEmpty())
        return;
    // The same message said again (a second save of an unchanged issue) is one entry.
    FLast.removeAll(message);
    FLast.prepend(message);
    while (FLast.size() > KeptMessages)
        FLast.removeLast();
}

QString TStatusMessageArea::shownText() const
{
    const int room = contentsRect().width() - 2 * margin() - 2 * indent();
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, qMax(0, room));
}

QSize TStatusMessageArea::minimumSizeHint() const
{
    // Any width will do (the message is elided to it); as high as the label would be.
    return QSize(0, QLabel::minimumSizeHint().height());
}

bool TStatusMessageArea::event(QEvent *event)
{
    // The whole message as the tool tip, only while the line shows less of it. Not the
    // toolTip property: the window takes its controls' tool tips for their hints and
    // measures its smallest width by them.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (isElided())
            QToolTip::showText(help->globalPos(), text(), this, rect());
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void TStatusMessageArea::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const int inset = margin() + qMax(0, indent());
    const QRect room = contentsRect().adjusted(inset, margin(), -inset, -margin());
    style()->drawItemText(&painter, room, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(), shownText(),
                          foregroundRole());
}

void TStatusMessageArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        showLastMessages();
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void TStatusMessageArea::showLastMessages()
{
    if (FLastWindow)
        FLastWindow->close();
    // A popup: it closes on Esc, on a click elsewhere, and when the window loses the
    // focus, and takes nothing with it.
    auto *frame = new QFrame(this, Qt::Popup);
    frame->setObjectName(QStringLiteral("LastMessages"));
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setFrameShape(QFrame::Box);
    auto *layout = new QVBoxLayout(frame);
    auto *caption = new QLabel(FLast.isEmpty() ? tr("No messages yet") : tr("Last messages, newest first:"), frame);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);
    // As wide as the status bar's line, so that each message wraps as little as it can.
    const int popupWidth = qMax(window()->width() / 2, parentWidget() ? parentWidget()->width() : width());
    for (const QString &message : std::as_const(FLast)) {
        auto *line = new QLabel(message, frame);
        line->setTextFormat(Qt::PlainText);
        line->setWordWrap(true);
        // Selectable, so that a folder's name can be copied from it.
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(line);
    }
    frame->setFixedWidth(popupWidth);
    frame->adjustSize();
    // Above the line, within the screen.
    QPoint at = mapToGlobal(QPoint(0, 0)) - QPoint(0, frame->height());
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        at.setX(qBound(area.left(), at.x() - x(), qMax(area.left(), area.right() - frame->width())));
        at.setY(qMax(area.top(), at.y()));
    }
    frame->move(at);
    FLastWindow = frame;
    frame->show();
}
