/*
 * Answers small operating-system questions with Windows API calls on Windows and POSIX or Qt calls
 * elsewhere. Each answer is the empty text when the system gives none. Outside Windows, the
 * one-argument shellOpen wraps QProcess::startDetached as the opener and passes it to the
 * two-argument form. That form either runs a program file or hands an address to xdg-open.
 */
#include "platform/SystemInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>
#include <lmcons.h>
#include <shlobj.h>
#include <shellapi.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace SystemInfo {

QString commonAppDataDir()
{
#ifdef Q_OS_WIN
    wchar_t path[MAX_PATH] = {};
    // On failure the empty text is returned, not the zeroed buffer.
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, path)))
        return QString::fromWCharArray(path);
    return {};
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
}

QString loginName()
{
    QString name;
#ifdef Q_OS_WIN
    wchar_t buffer[UNLEN + 1] = {};
    DWORD size = UNLEN + 1;
    if (GetUserNameW(buffer, &size))
        name = QString::fromWCharArray(buffer);
#else
    // The password entry of the effective user is asked first; USER is read only when that gives
    // no name.
    if (const passwd *entry = getpwuid(geteuid()); entry && entry->pw_name)
        name = QString::fromLocal8Bit(entry->pw_name);
    if (name.isEmpty())
        name = qEnvironmentVariable("USER");
#endif
    // Both branches are cut to 256 characters.
    return name.left(256);
}

QString executablePath()
{
    return QCoreApplication::applicationFilePath();
}

QString homeDir()
{
    return QDir::homePath();
}

QString registryString(const QString &key, const QString &valueName)
{
#ifdef Q_OS_WIN
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, reinterpret_cast<const wchar_t *>(key.utf16()), 0,
                      KEY_READ, &handle) != ERROR_SUCCESS)
        return {};
    wchar_t buffer[1024] = {};
    // The size is in bytes. Holding one character back keeps a zero at the end of the buffer even
    // when the value fills the rest.
    DWORD size = sizeof(buffer) - sizeof(wchar_t);
    DWORD type = 0;
    QString value;
    // A value of any other type, such as a number, leaves the result empty; once the key has
    // opened, it is always closed.
    if (RegQueryValueExW(handle, reinterpret_cast<const wchar_t *>(valueName.utf16()), nullptr, &type,
                         reinterpret_cast<BYTE *>(buffer), &size) == ERROR_SUCCESS
        && (type == REG_SZ || type == REG_EXPAND_SZ))
        value = QString::fromWCharArray(buffer);
    RegCloseKey(handle);
    return value;
#else
    Q_UNUSED(key);
    Q_UNUSED(valueName);
    return {};
#endif
}

bool shellOpen(const QString &path)
{
#ifdef Q_OS_WIN
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t *>(path.utf16()), nullptr,
                      nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports failure with a value of 32 or less.
    return result > 32;
#else
    return shellOpen(path, [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    });
#endif
}

bool shellOpen(const QString &path, const TStartDetached &start)
{
    // QDesktopServices lives in QtGui; the core layers reach the desktop's opener directly.
    const QFileInfo info(path);
    // An executable file is started itself, by its absolute path, with no arguments.
    if (info.isFile() && info.isExecutable())
        return start(info.absoluteFilePath(), {});
    // A text holding "://" is taken as a finished address. Anything else becomes a file address
    // built from its absolute path, and toEncoded percent-encodes characters such as spaces.
    const QUrl url = path.contains(QLatin1String("://")) ? QUrl(path) : QUrl::fromLocalFile(info.absoluteFilePath());
    return start(QStringLiteral("xdg-open"), {QString::fromLatin1(url.toEncoded())});
}

} // namespace SystemInfo
