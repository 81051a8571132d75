#include "ui/MessageBoxAsker.h"

#include <QMessageBox>
#include <QPushButton>

void TMessageBoxAsker::refuse(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QMessageBox::tr("Error"), message, QMessageBox::Ok, FParent);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

bool TMessageBoxAsker::askWarning(const QString &message)
{
    QMessageBox box(QMessageBox::Warning, QMessageBox::tr("Warning"), message, QMessageBox::Yes | QMessageBox::No,
                    FParent);
    // No is both the default and the focused button, so Enter and Escape answer No.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    box.button(QMessageBox::No)->setFocus();
    return box.exec() == QMessageBox::Yes;
}
