#pragma once

#include "platform/RegionalSettings.h"

#include <QDate>
#include <QString>

#include <functional>

// Everything the program takes from the system, in one value handed to the data module
// and the windows. Production fills it from the running system (fromSystem); a test
// fills it from a temporary folder and fixed values, so no test touches the real home
// folder, the real clock or the real shell.
struct TSystemServices
{
    // The folder shared by all users for application data; the application folder is
    // made below it. Windows: the common application-data folder. Elsewhere: the
    // per-user data folder (~/.local/share).
    QString CommonAppDataDir;
    // The folder that holds the earlier program's uninstaller. Windows: the registry's
    // ProgramFilesDir. Elsewhere empty, and the uninstaller step is skipped.
    QString ProgramFilesDir;
    // The user's logon name, at most 256 characters; empty when the system gives none.
    QString LoginName;
    // The running program's file name with its folder; the settings file and the help
    // page are named after it.
    QString ExecutablePath;
    // The folder the default unsent folder, "Brenlow Files", is made in: the root of
    // drive C: on Windows ("C:\Brenlow Files", where indexers have long found it), the
    // user's home folder on systems without drive letters.
    QString UnsentParentDir;
    TRegionalSettings Regional;
    // Today's date on the local clock.
    std::function<QDate()> Today;
    // Opens a folder, a page or a program with the system's default action; false when
    // nothing could be opened. Callers ignore the result.
    std::function<bool(const QString &path)> ShellOpen;

    static TSystemServices fromSystem();
};
