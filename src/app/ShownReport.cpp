#include "app/ShownReport.h"

#include "platform/ProcessMemory.h"
#include "ui/dialogs/HelpPage.h"
#include "ui/editors/TypingHelp.h"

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

// Waits, from the event loop, for the window to be exposed and painted (and, when asked,
// for the completion history of the data folder to be in), then reports.
// Driven by events rather than a waiting loop, so that a dialog the window opens at
// start (the prompt for missing settings) runs its own loop without holding it up.
class TShownReporter : public QObject
{
public:
    TShownReporter(QWidget &window, bool save, bool waitForHistory, QString helpPage, std::function<bool()> saveWritten)
        : QObject(&window), FWindow(window), FSave(save), FWaitForHistory(waitForHistory), FHelpPage(std::move(helpPage)),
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
        giveUpAfter(10000, "not shown");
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
    // Reports `state`, as a failure, unless the report has come within `milliseconds`.
    void giveUpAfter(int milliseconds, const char *state)
    {
        disconnect(&FGiveUp, nullptr, this, nullptr);
        connect(&FGiveUp, &QTimer::timeout, this, [this, state] { report(FWindow, state, FHelpPage, false); });
        FGiveUp.start(milliseconds);
    }

    void reportIfShown()
    {
        // Once: the paints that Ctrl+S or the history's note cause come here too.
        if (FShown || !exposed(FWindow))
            return;
        FShown = true;
        FGiveUp.stop(); // a long read or save is not a window that was never shown
        auto *help = FWaitForHistory ? FWindow.findChild<TTypingHelp *>(QStringLiteral("TypingHelp")) : nullptr;
        if (help && !help->historyLoaded()) {
            // Years of working files take seconds to read on a busy machine.
            giveUpAfter(600000, "not ready");
            connect(help, &TTypingHelp::historyReady, this, [this] {
                FGiveUp.stop();
                reportOrSave();
            });
            return;
        }
        reportOrSave();
    }

    void reportOrSave()
    {
        if (!FSave)
            report(FWindow, FWaitForHistory ? "ready" : "shown", FHelpPage, true);
        // A save that fails shows its message, whose own event loop runs this timer: the
        // report then comes all the same.
        giveUpAfter(60000, "refused");
        pressCtrlS(FWindow);
        const bool written = FSaveWritten && FSaveWritten();
        report(FWindow, written ? "saved" : "refused", FHelpPage, written);
    }

    QWidget &FWindow;
    const bool FSave;
    const bool FWaitForHistory;
    const QString FHelpPage;
    const std::function<bool()> FSaveWritten;
    QTimer FGiveUp;
    bool FReady = false;
    bool FShown = false;
};

} // namespace

void ShownReport::reportWhenShown(QWidget &window, const QString &programPath, std::function<bool()> saveWritten)
{
    const QByteArray mode = qgetenv("BRENLOW_REPORT_SHOWN");
    if (mode.isEmpty())
        return;
    new TShownReporter(window, mode == "save" || mode == "ready-save", mode == "ready" || mode == "ready-save",
                       HelpPage::find(programPath), std::move(saveWritten));
}
