#include "StartupChild.h"

#include "BenchEnvironment.h"
#include "store/MainData.h"
#include "ui/BrenlowApplication.h"
#include "ui/MainForm.h"
#include "ui/SingleInstance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The process's peak resident memory (VmHWM) in KiB.
long peakKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

[[noreturn]] void reportShown(QWidget &window)
{
    QElapsedTimer waited;
    waited.start();
    while ((!window.windowHandle() || !window.windowHandle()->isExposed()) && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents(); // the first paint
    std::printf("shown %ld\n", peakKib());
    std::fflush(stdout);
    // Ends without closing the window, so that nothing is written back.
    std::_Exit(0);
}

} // namespace

int runStartupChild(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    const bool bare = std::strcmp(argv[2], "bare") == 0;
    const QString root = QString::fromLocal8Bit(argv[3]);
    if (bare) {
        QApplication app(argc, argv);
        // A main window as Qt's own template makes it: title, menu bar, central widget,
        // status bar. Its status bar draws text, so the toolkit's fonts are loaded, as
        // any window that shows a word has to.
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Brenlow Indexer 7"));
        window.menuBar();
        window.setCentralWidget(new QWidget(&window));
        window.statusBar()->showMessage(QStringLiteral("Ready"));
        window.resize(800, 600);
        window.show();
        reportShown(window);
    }

    // As the program's entry does it, with the folders of the benchmark.
    TBrenlowApplication app(argc, argv);
    const TSystemServices services = benchServices(root);
    TMainData dataModule(services);
    TSingleInstanceGuard guard(dataModule.dataDirOnDisk(), services.LoginName);
    if (!guard.claim())
        return 3;
    dataModule.DataModuleCreate();
    TMainFormSeams seams;
    seams.DataModule = &dataModule;
    TBrenlowMainForm window(std::move(seams));
    window.show();
    reportShown(window);
}
