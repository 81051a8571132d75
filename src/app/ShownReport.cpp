#include "app/ShownReport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

// A field of /proc/self/status or /proc/self/smaps_rollup in KiB, or -1.
long procKib(const char *file, const char *field)
{
    QFile status(QString::fromLatin1(file));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).simplified().split(' ').value(0).toLong();
    return -1;
}

[[noreturn]] void report(QWidget &window, const char *what)
{
    const QByteArray line = QByteArray(what) + '\t' + QByteArray::number(procKib("/proc/self/status", "VmHWM:"))
                            + '\t' + QByteArray::number(procKib("/proc/self/status", "VmRSS:")) + '\t'
                            + QByteArray::number(procKib("/proc/self/smaps_rollup", "Private_Dirty:")) + '\t'
                            + QByteArray::number(window.width()) + '\t' + QByteArray::number(window.height()) + '\t'
                            + window.font().toString().toUtf8() + '\t' + window.windowTitle().toUtf8() + '\n';
    std::fputs(line.constData(), stdout);
    std::fflush(stdout);
    // Ends without closing the window, so that nothing is written back.
    std::_Exit(0);
}

} // namespace

void reportWhenShown(QWidget &window)
{
    const QByteArray mode = qgetenv("BRENLOW_REPORT_SHOWN");
    if (mode.isEmpty())
        return;
    // From the event loop, once the window's first events have come.
    QTimer::singleShot(0, &window, [&window, mode] {
        QElapsedTimer waited;
        waited.start();
        while ((!window.windowHandle() || !window.windowHandle()->isExposed()) && waited.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        QApplication::processEvents(); // the first paint
        if (mode != "save")
            report(window, "shown");
        // Ctrl+S as the keyboard sends it, to whatever has the focus.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        QApplication::sendEvent(target, &release);
        QApplication::processEvents();
        report(window, "saved");
    });
}
