#pragma once

#include <QApplication>

// The application object: it carries the program's title and version, and every event it
// delivers runs through the crash reporter, so an error that escapes a window's handler is
// reported instead of ending the program, and the silent abort of a refused record ends
// the event quietly. It also gives the window's designed Windows font its nearest
// stand-ins on other systems, and draws the editors' panels from kept pictures.
class TBrenlowApplication : public QApplication
{
    Q_OBJECT

public:
    TBrenlowApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
