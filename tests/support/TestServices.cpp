/*
 * Points every folder of the services into a fresh temporary directory, creating appdata and home
 * first, and routes the date and shell calls back to the fixture's own fields.
 */
#include "support/TestServices.h"

#include <QDir>

TTestServices::TTestServices()
{
    QDir(Root.path()).mkpath(QStringLiteral("appdata"));
    QDir(Root.path()).mkpath(QStringLiteral("home"));
    Services.CommonAppDataDir = Root.filePath(QStringLiteral("appdata"));
    Services.UnsentParentDir = Root.filePath(QStringLiteral("home"));
    Services.ProgramFilesDir = QString();
    Services.LoginName = QStringLiteral("tester");
    Services.ExecutablePath = Root.filePath(QStringLiteral("bin/Brenlow"));
    Services.Regional = TRegionalSettings();
    // The lambda reads the field through this, so a test can change Today after construction and
    // the services follow.
    Services.Today = [this] { return Today; };
    Services.ShellOpen = [this](const QString &path) {
        Opened << path;
        return !NoOpener;
    };
}
