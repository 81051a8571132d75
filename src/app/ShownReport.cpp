#include "app/ShownReport.h"

#include "platform/ProcessMemory.h"
#include "ui/dialogs/HelpPage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

bool exposed(const QWidget &window)
{
    return window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed();
}

// Ctrl+S as the keyboard sends it, to whatever has the focus.
void pressCtrlS(QWidget &window)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
}

[[noreturn]] void report(const QWidget &window, const char *state, const QString &helpPage, bool shown)
{
    const TProcessMemory memory = TProcessMemory::now();
    const QByteArray line = QByteArray(state) + '\t' + QByteArray::number(memory.PeakKib) + '\t'
                            + QByteArray::number(memory.ResidentKib) + '\t'
                            + QByteArray::number(memory.PrivateDirtyKib) + '\t'
                            + QByteArray::number(window.width()) + '\t' + QByteArray::number(window.height()) + '\t'
                            + window.font().toString().toUtf8() + '\t' + window.windowTitle().toUtf8() + '\t'
                            + (helpPage.isEmpty() ? QByteArray("none") : helpPage.toUtf8()) + '\n';
    std::fputs(line.constData(), stdout);
    std::fflush(stdout);
    // Ends without closing the window or the data module, so that nothing is written back.
    std::_Exit(shown && !helpPage.isEmpty() ? 0 : 1);
}

// Waits, from the event loop, for the window to be exposed and painted, then reports.
// Driven by events rather than a waiting loop, so that a dialog the window opens at
// start (the prompt for missing settings) runs its own loop without holding it up.
class TShownReporter : public QObject
{
public:
    TShownReporter(QWidget &window, bool save, QString helpPage, std::function<bool()> saveWritten)
        : QObject(&window), FWindow(window), FSave(save), FHelpPage(std::move(helpPage)),
          FSaveWritten(std::move(saveWritten))
    {
        qApp->installEventFilter(this);
        // Once the events the window queued as it was shown (opening the last issue) have
        // run; a paint before then does not count.
        QTimer::singleShot(0, this, [this] {
            FReady = true;
            if (exposed(FWindow))
                FWindow.update();
        });
        FGiveUp.setSingleShot(true);
        connect(&FGiveUp, &QTimer::timeout, this, [this] { report(FWindow, "not shown", FHelpPage, false); });
        FGiveUp.start(10000);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (FReady && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == &FWindow)
            // Checked once this paint, and the others of the same pass, are done.
            QMetaObject::invokeMethod(this, [this] { reportIfShown(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void reportIfShown()
    {
        if (!exposed(FWindow))
            return;
        FGiveUp.stop(); // a long save is not a window that was never shown
        if (!FSave)
            report(FWindow, "shown", FHelpPage, true);
        // A save that fails shows its message, whose own event loop runs this timer: the
        // report then comes all the same.
        disconnect(&FGiveUp, nullptr, this, nullptr);
        connect(&FGiveUp, &QTimer::timeout, this, [this] { report(FWindow, "refused", FHelpPage, false); });
        FGiveUp.start(60000);
        pressCtrlS(FWindow);
        const bool written = FSaveWritten && FSaveWritten();
        report(FWindow, written ? "saved" : "refused", FHelpPage, written);
    }

    QWidget &FWindow;
    const bool FSave;
    const QString FHelpPage;
    const std::function<bool()> FSaveWritten;
    QTimer FGiveUp;
    bool FReady = false;
};

} // namespace

void ShownReport::reportWhenShown(QWidget &window, const QString &programPath, std::function<bool()> saveWritten)
{
    const QByteArray mode = qgetenv("BRENLOW_REPORT_SHOWN");
    if (mode.isEmpty())
        return;
    new TShownReporter(window, mode == "save", HelpPage::find(programPath), std::move(saveWritten));
}
