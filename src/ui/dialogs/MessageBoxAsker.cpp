#include "ui/dialogs/MessageBoxAsker.h"

#include <QApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>

int messageBoxTitleNeed(const QString &title, const QFont &font)
{
    // The window system draws the title in its own font, commonly bold and somewhat
    // larger than the text's, beside the box's icon and its buttons to close (and maybe
    // to shrink and to grow): room for the title at a quarter larger, bold, and for four
    // square buttons as tall as two lines.
    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    const int button = 2 * QFontMetrics(font).height();
    return QFontMetrics(titleFont).horizontalAdvance(title) + 4 * button + 24;
}

QMessageBox::StandardButton execFocused(QMessageBox &box, QMessageBox::StandardButton focused,
                                        QMessageBox::StandardButton escape)
{
    // A box narrower than its title shows the title cut ("Brenl...dexer"): a spacer as
    // wide as the title needs holds the box open.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(messageBoxTitleNeed(box.windowTitle(), box.font()), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.setDefaultButton(focused);
    box.setEscapeButton(escape);
    QAbstractButton *button = box.button(focused);
    button->setFocus();
    // Showing the box may give the focus to another button (the first in the chain
    // when the box is shown from a key press); once it stands, the focus is put back.
    QTimer::singleShot(0, button, [button] { button->setFocus(Qt::OtherFocusReason); });
    return QMessageBox::StandardButton(box.exec());
}

void TMessageBoxAsker::refuse(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QMessageBox::tr("Error"), message, QMessageBox::Ok, FParent);
    execFocused(box, QMessageBox::Ok, QMessageBox::Ok);
}

bool TMessageBoxAsker::askWarning(const QString &message)
{
    QMessageBox box(QMessageBox::Warning, QMessageBox::tr("Warning"), message, QMessageBox::Yes | QMessageBox::No,
                    FParent);
    // No is both the default and the focused button, so Enter and Escape answer No.
    return execFocused(box, QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool TMessageBoxAsker::confirmDelete(const QString &question)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), question,
                    QMessageBox::Ok | QMessageBox::Cancel, FParent);
    // Each button with its key: the box answers a key of a button's caption, with or
    // without Alt.
    box.button(QMessageBox::Ok)->setText(QMessageBox::tr("&OK"));
    box.button(QMessageBox::Cancel)->setText(QMessageBox::tr("&Cancel"));
    // Cancel holds the focus: Enter and Esc keep the record.
    return execFocused(box, QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}
