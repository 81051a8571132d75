#pragma once

#include <QString>

// The help page is an HTML file named after the program file ("Brenlow.html" for
// "Brenlow" or "Brenlow.exe"). A copy built or unpacked in one folder has it beside the
// program; an installed copy keeps programs in bin/ and their pages in
// share/brenlow-indexer/ below the same prefix (/usr/bin and /usr/share/brenlow-indexer).
namespace HelpPage {

// The page's path: looked for in the program's own folder first, then in
// ../share/brenlow-indexer beside it; the first that is a file counts (a folder of that
// name does not: the shell would open it as readily as the page). Empty when neither is.
QString find(const QString &programPath);

} // namespace HelpPage
