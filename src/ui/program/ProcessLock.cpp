#include "ui/program/ProcessLock.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#include <QDir>

#include <windows.h>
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
    if (FHandle)
        return TResult::Taken;
    // Opened with no sharing: while this handle is open no other process (nor another
    // claim of this one) can open the file, and the system closes it when the process
    // ends. A file left by a copy that died is simply opened again.
    const std::wstring path = QDir::toNativeSeparators(FPath).toStdWString();
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION ? TResult::Held : TResult::Failed;
    FHandle = handle;
    return TResult::Taken;
}

void TProcessLock::release()
{
    // The file stays, as on Unix.
    if (FHandle) {
        CloseHandle(FHandle);
        FHandle = nullptr;
    }
}

#endif
