#pragma once

#include <functional>

class QString;
class QWidget;

// The program's one test and measuring seam, asleep unless the environment asks for it.
// The packaging tests use it to see that an installed copy shows its window and finds its
// help page; the benchmark uses it to time a start and read its memory. With
// BRENLOW_REPORT_SHOWN=1 the program, once its main window is exposed and painted, prints
// one tab-separated line on its standard output and ends at once, writing nothing back
// (the window is not closed, so the settings file stays as it was):
//
//   shown <TAB> peak KiB <TAB> resident KiB <TAB> private dirty KiB <TAB> width <TAB> height
//         <TAB> font <TAB> title <TAB> help page
//
// The help page is its path, or "none" when the program finds none. With
// BRENLOW_REPORT_SHOWN=save it presses Ctrl+S in the window first and prints "saved" in
// place of "shown", so that memory is read once every row has been read and written; a
// Ctrl+S that wrote nothing (refused, failed, or still held by its message a minute
// later) prints "refused". With BRENLOW_REPORT_SHOWN=ready it waits, once the window is
// shown, until the completion history of the data folder is read, and prints "ready" (or
// "not ready" after ten minutes); BRENLOW_REPORT_SHOWN=ready-save presses Ctrl+S after
// that, so that memory is read with years of history in. A window that is not exposed
// within ten seconds is reported as "not shown", unsaved. The exit code is 0 when the window was shown (and saved, when
// asked) and the help page found, 1 otherwise.
namespace ShownReport {

// Called once the window is shown. Returns at once when the variable is not set;
// otherwise the report comes from the event loop, after the first paint that follows the
// window's own start-up events. `programPath` is the program file, from which the help
// page is found; `saveWritten` tells whether the Ctrl+S pressed wrote the issue.
void reportWhenShown(QWidget &window, const QString &programPath, std::function<bool()> saveWritten);

} // namespace ShownReport
