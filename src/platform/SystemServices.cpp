#include "platform/SystemServices.h"

#include "platform/SystemInfo.h"

TSystemServices TSystemServices::fromSystem()
{
    TSystemServices services;
    services.CommonAppDataDir = SystemInfo::commonAppDataDir();
    services.ProgramFilesDir = SystemInfo::registryString(
        QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion"), QStringLiteral("ProgramFilesDir"));
    services.LoginName = SystemInfo::loginName();
    services.ExecutablePath = SystemInfo::executablePath();
    services.HomeDir = SystemInfo::homeDir();
    services.Regional = TRegionalSettings::fromSystem();
    services.Today = [] { return QDate::currentDate(); };
    services.ShellOpen = [](const QString &path) { return SystemInfo::shellOpen(path); };
    return services;
}
