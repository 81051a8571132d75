#pragma once

class QWidget;
class QString;

// A check of an installed copy, for the packaging tests: with the environment variable
// BRENLOW_STARTUP_CHECK set, the program builds and shows its window as always, then
// prints what it found and ends at once instead of waiting for the indexer. Nothing is
// asked and nothing more is written than any start writes; without the variable the
// program never looks here.
namespace StartupCheck {

bool requested();

// Prints "window shown: yes|no" and "help page: <path>|none" on standard output;
// returns the exit code, 0 when the window is shown and the help page found.
int report(const QWidget &window, const QString &programPath);

} // namespace StartupCheck
