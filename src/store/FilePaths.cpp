/*
 * Joins folder and file names with the platform's separator and makes folders, turning a failed
 * mkpath into an EStoreError that names the folder.
 */
#include "store/FilePaths.h"

#include "store/StoreError.h"

#include <QDir>

namespace FilePaths {

QChar separator()
{
#ifdef Q_OS_WIN
    return QLatin1Char('\\');
#else
    return QLatin1Char('/');
#endif
}

QString join(const QString &dir, const QString &name)
{
    // A trailing "/" also counts on Windows, so no second separator is added after it.
    if (dir.endsWith(separator()) || dir.endsWith(QLatin1Char('/')))
        return dir + name;
    return dir + separator() + name;
}

void makeFolder(const QString &dir)
{
    if (!QDir().mkpath(dir))
        throw EStoreError(QStringLiteral("Unable to create the folder %1").arg(QDir::toNativeSeparators(dir)));
}

} // namespace FilePaths
