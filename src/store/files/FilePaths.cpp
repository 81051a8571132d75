#include "store/files/FilePaths.h"

#include "platform/DiskSync.h"
#include "platform/SystemError.h"
#include "store/files/AtomicFile.h"
#include "store/files/StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>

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
    // Native throughout: a folder given in Qt's form ("C:/Data") would otherwise give a
    // path of both separators, shown to the indexer and stored in the settings.
    if (dir.endsWith(separator()) || dir.endsWith(QLatin1Char('/')))
        return QDir::toNativeSeparators(dir + name);
    return QDir::toNativeSeparators(dir + separator() + name);
}

namespace {

[[noreturn]] void cannotMake(const QString &folder, AtomicFile::TFault fault, const QString &systemText)
{
    const AtomicFile::EWriteError cause(folder, fault, systemText);
    throw AtomicFile::EWriteError(cause,
                                  {QStringLiteral("Unable to create the folder"), QDir::toNativeSeparators(folder),
                                   cause.reason(), QString(), QString()},
                                  TFaultShape::Paragraph);
}

[[noreturn]] void cannotMake(const QString &folder, int systemError)
{
    cannotMake(folder, AtomicFile::faultOf(systemError), systemError ? SystemError::text(systemError) : QString());
}

} // namespace

void makeFolder(const QString &dir)
{
    const QString path = QDir::cleanPath(QDir(dir).absolutePath());
    if (QFileInfo(path).isDir())
        return;
    // The folders that are missing, from the top down.
    QStringList missing;
    for (QString at = path; !QFileInfo::exists(at);) {
        missing.prepend(at);
        const QString up = QFileInfo(at).path();
        if (up == at)
            break;
        at = up;
    }
    QStringList made;
    // A folder whose entry may not last is taken away again, so that the next try
    // makes it and syncs it anew rather than find it there.
    const auto undo = [&made] {
        for (auto folder = made.crbegin(); folder != made.crend(); ++folder)
            QDir().rmdir(*folder);
    };
    for (const QString &folder : std::as_const(missing)) {
        SystemError::clear();
        if (!QDir().mkdir(folder) && !QFileInfo(folder).isDir()) {
            const int error = SystemError::last();
            undo();
            cannotMake(folder, error);
        }
        made << folder;
        // The new folder's entry reaches the disk before anything is written into it:
        // after a power cut a folder that was never synced into its parent may be gone,
        // and every file in it with it, however well each file was synced.
        if (!DiskSync::syncParentFolder(folder)) {
            const int error = SystemError::last();
            undo();
            cannotMake(folder, error);
        }
    }
    if (!QFileInfo(path).isDir())
        cannotMake(path, AtomicFile::TFault::Other, QStringLiteral("a file is in its place"));
}

bool tryMakeFolder(const QString &dir)
{
    try {
        makeFolder(dir);
        return true;
    } catch (const EStoreError &) {
        return false;
    }
}

} // namespace FilePaths
