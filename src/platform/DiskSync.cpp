#include "platform/DiskSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <utility>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace DiskSync {

namespace {

TWatcher &watcher()
{
    static TWatcher current;
    return current;
}

// False (errno EIO) when a test's watcher says this sync fails.
bool allowed(TWhat what, const QString &path)
{
    const TWatcher &current = watcher();
    if (current && !current(what, path)) {
        errno = EIO;
        return false;
    }
    return true;
}

} // namespace

bool syncFile(int handle, const QString &path)
{
    if (!allowed(TWhat::FileAll, path))
        return false;
#ifdef Q_OS_WIN
    return _commit(handle) == 0;
#else
    return ::fsync(handle) == 0;
#endif
}

bool syncFileData(int handle, const QString &path)
{
    if (!allowed(TWhat::FileData, path))
        return false;
#if defined(Q_OS_WIN)
    return _commit(handle) == 0;
#elif defined(Q_OS_MACOS)
    return ::fsync(handle) == 0;
#else
    return ::fdatasync(handle) == 0;
#endif
}

bool syncFolder(const QString &folder)
{
    if (!allowed(TWhat::Folder, QDir::cleanPath(folder)))
        return false;
#ifdef Q_OS_WIN
    // Nothing to flush, but a folder that is not there has no entries to keep: the
    // caller must hear so, as it would elsewhere.
    if (!QFileInfo(folder).isDir()) {
        errno = ENOENT;
        return false;
    }
    return true;
#else
    const QByteArray name = QFile::encodeName(folder);
    const int handle = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool synced = ::fsync(handle) == 0;
    const int error = errno;
    ::close(handle);
    errno = error;
    return synced;
#endif
}

bool syncParentFolder(const QString &path)
{
    return syncFolder(QFileInfo(path).absolutePath());
}

TScopedWatcher::TScopedWatcher(TWatcher watcher)
    : FEarlier(std::exchange(DiskSync::watcher(), std::move(watcher)))
{
}

TScopedWatcher::~TScopedWatcher()
{
    watcher() = std::move(FEarlier);
}

} // namespace DiskSync
