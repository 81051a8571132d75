#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Small questions put to the operating system. Each returns the empty text when the
// system has no answer.
namespace SystemInfo {

QString commonAppDataDir();
QString loginName();                 // at most 256 characters
QString executablePath();
QString homeDir();
// A string value under HKEY_LOCAL_MACHINE; always empty on systems without a registry.
QString registryString(const QString &key, const QString &valueName);
// Opens a folder, page or program with the system's default action; false when nothing
// could be started to open it.
bool shellOpen(const QString &path);

// Starts a program without waiting for it: the program and its arguments; false when it
// could not be started (it is not installed).
using TStartDetached = std::function<bool(const QString &program, const QStringList &arguments)>;
// shellOpen with the start of the opener handed in, so that a test sees what the opener
// is given. Outside Windows a program file is started itself, and anything else is
// handed to the desktop's opener, xdg-open, as a file address with every character an
// address may not hold encoded ("file:///home/mary/Brenlow%20Files"): an opener that
// takes the address as typed would otherwise cut it at the space.
bool shellOpen(const QString &path, const TStartDetached &start);

} // namespace SystemInfo
