// The start-up reference: the least Qt program that shows the window the program shows,
// a main window of the same size, title and font with a menu bar and a status bar that
// draws a word, and nothing else. Started as the program is, it prints the same line once
// its window is shown and painted, and ends at once:
//
//   brenlow_bare_window WIDTH HEIGHT FONT TITLE
//   shown <TAB> peak KiB <TAB> resident KiB <TAB> private dirty KiB <TAB> width <TAB> height ...
#include "platform/ProcessMemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 5)
        return 2;
    QMainWindow window;
    QFont font;
    font.fromString(arguments[3]);
    window.setFont(font);
    window.setWindowTitle(arguments[4]);
    window.menuBar();
    window.setCentralWidget(new QWidget(&window));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(arguments[1].toInt(), arguments[2].toInt());
    window.show();

    QElapsedTimer waited;
    waited.start();
    while ((!window.windowHandle() || !window.windowHandle()->isExposed()) && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents(); // the first paint
    const TProcessMemory memory = TProcessMemory::now();
    std::printf("shown\t%ld\t%ld\t%ld\t%d\t%d\n", memory.PeakKib, memory.ResidentKib, memory.PrivateDirtyKib,
                window.width(), window.height());
    std::fflush(stdout);
    std::_Exit(0);
}
