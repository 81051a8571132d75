#pragma once

#include <QString>

// Small questions put to the operating system. Each returns the empty text when the
// system has no answer.
namespace SystemInfo {

QString commonAppDataDir();
QString loginName();                 // at most 256 characters
QString executablePath();
QString homeDir();
// A string value under HKEY_LOCAL_MACHINE; always empty on systems without a registry.
QString registryString(const QString &key, const QString &valueName);
// Opens a folder, page or program with the system's default action.
bool shellOpen(const QString &path);

} // namespace SystemInfo
