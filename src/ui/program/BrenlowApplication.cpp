#include "ui/program/BrenlowApplication.h"

#include "store/files/Abort.h"
#include "ui/program/CrashReporter.h"
#include "ui/window/EditorPanelStyle.h"
#include "ui/window/WindowFont.h"

#include <QFont>

TBrenlowApplication::TBrenlowApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // The data module names the application folder after the title, so the title is set
    // before anything else can ask for it; the crash report states the version.
    setApplicationName(QStringLiteral("Brenlow Indexer"));
    setApplicationVersion(QStringLiteral("7.0"));
    // The installed menu entry's name: a desktop that matches windows to their entries
    // by it (Wayland's application id) shows the entry's name and icon for the window.
    setDesktopFileName(QStringLiteral("org.brenlow.Indexer"));
    // The window's designed font is the Windows "MS Sans Serif"; elsewhere the nearest
    // narrow sans-serif font keeps the captions inside their boxes.
    TWindowFont::registerStandIns();
    // The application's style, whichever it is, with the editors' panels drawn from kept
    // pictures.
    setStyle(new TEditorPanelStyle());
}

bool TBrenlowApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort &) {
        return false;
    } catch (...) {
        const QString receiverName = receiver && !receiver->objectName().isEmpty()
                                         ? receiver->objectName()
                                         : QString::fromLatin1(receiver ? receiver->metaObject()->className() : "?");
        TCrashReporter::instance().report(std::current_exception(),
                                          QStringLiteral("handling event %1 for %2").arg(int(event->type())).arg(receiverName));
        return false;
    }
}
