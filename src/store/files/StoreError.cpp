/*
 * Words the message for a file that cannot be written: its native path, then why, when known.
 */
#include "store/files/StoreError.h"

#include <QDir>

QString unableToWrite(const QString &path, const QString &why)
{
    QString message = QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(path));
    if (!why.isEmpty())
        message += QStringLiteral(": ") + why;
    return message;
}
