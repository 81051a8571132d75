#include "ui/MessageBoxAsker.h"

#include <QPushButton>
#include <QTimer>

QMessageBox::StandardButton execFocused(QMessageBox &box, QMessageBox::StandardButton focused,
                                        QMessageBox::StandardButton escape)
{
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
