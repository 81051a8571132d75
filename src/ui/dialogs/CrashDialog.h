#pragma once

#include "ui/program/CrashReporter.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The dialog of the crash reporter: the message, the error's text on request, and the
// choice to continue, restart or close the program. Closing the dialog continues.
class TCrashDialog : public QDialog
{
    Q_OBJECT

public:
    TCrashDialog(const QString &message, const QString &details, QWidget *parent = nullptr);

    TCrashChoice choose();

private:
    TCrashChoice FChoice = TCrashChoice::Continue;
    QPlainTextEdit *FDetails = nullptr;
    QPushButton *FDetailsButton = nullptr;
};
