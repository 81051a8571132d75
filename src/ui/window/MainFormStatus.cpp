// The main window's status bar: the hint of the control under the pointer at its right,
// and the message line, which takes the whole bar while no hint shows.
#include "ui/window/MainForm.h"

#include "ui/window/StatusMessageArea.h"

#include <QLabel>
#include <QStatusBar>

QString TBrenlowMainForm::hintAt(QWidget *widget) const
{
    // A part of a compound control (the date editor's text, a navigator button without a
    // hint of its own) shows the hint of the control it belongs to.
    for (QWidget *w = widget; w && w != this; w = w->parentWidget())
        if (!w->toolTip().isEmpty())
            return w->toolTip();
    return QString();
}

void TBrenlowMainForm::showHint(const QString &hint, QWidget *source)
{
    FHintSource = hint.isEmpty() ? nullptr : source;
    // The hint panel keeps its designed width unless the hint needs more; then it takes
    // what the whole hint needs, up to the status bar's width.
    const QMargins margins = StatusHint->contentsMargins();
    const int need = StatusHint->fontMetrics().horizontalAdvance(hint) + margins.left() + margins.right() + 2;
    const int room = qMax(FSizes.HintWidth, StatusBar->contentsRect().width() - 8);
    StatusHint->setFixedWidth(qBound(FSizes.HintWidth, need, room));
    // Shown after the bar was laid out without it, it takes a line's height all the same.
    StatusHint->setMinimumHeight(StatusHint->fontMetrics().height());
    StatusHint->setText(hint);
    // Without a hint the message line has the whole bar; over a passing note of the
    // status bar no hint shows either.
    StatusHint->setVisible(!hint.isEmpty() && StatusBar->currentMessage().isEmpty());
}

void TBrenlowMainForm::showStatus(const QString &message)
{
    StatusNote->showMessage(message);
}
