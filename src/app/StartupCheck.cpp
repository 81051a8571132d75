/*
 * Reports, for the packaging check, whether the window is visible and a help page is found,
 * printing both and returning the matching exit code.
 */
#include "app/StartupCheck.h"

#include "ui/HelpPage.h"

#include <QString>
#include <QWidget>

#include <cstdio>

bool StartupCheck::requested()
{
    return qEnvironmentVariableIsSet("BRENLOW_STARTUP_CHECK");
}

int StartupCheck::report(const QWidget &window, const QString &programPath)
{
    const bool shown = window.isVisible();
    // An empty path means no help page was found, and it is printed as none.
    const QString page = HelpPage::find(programPath);
    std::printf("window shown: %s\nhelp page: %s\n", shown ? "yes" : "no",
                page.isEmpty() ? "none" : qUtf8Printable(page));
    std::fflush(stdout);
    return shown && !page.isEmpty() ? 0 : 1;
}
