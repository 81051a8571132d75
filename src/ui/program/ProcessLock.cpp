#include "ui/program/ProcessLock.h"

#include <QFile>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

TProcessLock::TProcessLock(QString path) : FPath(std::move(path)) {}

TProcessLock::~TProcessLock() { release(); }

#ifdef Q_OS_UNIX

TProcessLock::TResult TProcessLock::tryTake()
{
    if (FHandle >= 0)
        return TResult::Taken;
    // The file may lie in a folder that other users can write to (a shared data
    // folder): a link put in its place is not followed, and only its user may open it.
    const int handle = ::open(QFile::encodeName(FPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (handle < 0)
        return TResult::Failed;
    if (::flock(handle, LOCK_EX | LOCK_NB) == 0) {
        FHandle = handle;
        return TResult::Taken;
    }
    const int error = errno;
    ::close(handle);
    return error == EWOULDBLOCK ? TResult::Held : TResult::Failed;
}

void TProcessLock::release()
{
    // The file stays: removing it could let a copy lock a new file of the same name while
    // another copy still waits to lock this one.
    if (FHandle >= 0) {
        ::close(FHandle);
        FHandle = -1;
    }
}

#else

TProcessLock::TResult TProcessLock::tryTake()
{
    if (FLock)
        return TResult::Taken;
    auto lock = std::make_unique<QLockFile>(FPath);
    // A lock left by a copy that died is taken over: QLockFile sees that its process is gone.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError ? TResult::Held : TResult::Failed;
    FLock = std::move(lock);
    return TResult::Taken;
}

void TProcessLock::release()
{
    if (FLock) {
        FLock->unlock();
        FLock.reset();
    }
}

#endif
