/*
 * Fills a TSystemServices from the running system, field by field, through SystemInfo and
 * TRegionalSettings. The clock and the shell opener are stored as lambdas, so each call reads the
 * date or starts the opener at that moment, not when fromSystem ran.
 */
#include "platform/SystemServices.h"

#include "platform/SystemInfo.h"

TSystemServices TSystemServices::fromSystem()
{
    TSystemServices services;
    services.CommonAppDataDir = SystemInfo::commonAppDataDir();
    // Outside Windows registryString always returns empty, so ProgramFilesDir stays empty there.
    services.ProgramFilesDir = SystemInfo::registryString(
        QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion"), QStringLiteral("ProgramFilesDir"));
    services.LoginName = SystemInfo::loginName();
    services.ExecutablePath = SystemInfo::executablePath();
#ifdef Q_OS_WIN
    services.UnsentParentDir = QStringLiteral("C:\\");
#else
    services.UnsentParentDir = SystemInfo::homeDir();
#endif
    services.Regional = TRegionalSettings::fromSystem();
    services.Today = [] { return QDate::currentDate(); };
    services.ShellOpen = [](const QString &path) { return SystemInfo::shellOpen(path); };
    return services;
}
