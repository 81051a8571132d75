/*
 * Reports the failure of the last system call as an errno number on every platform. clear() resets
 * errno and, on Windows, the thread's last error. last() prefers errno and only then translates
 * the Windows code, and text() words the number. clear() must run just before the call being
 * checked, since last() cannot tell a stale code from a fresh one.
 */
#include "platform/SystemError.h"

#include <cerrno>
#include <system_error>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace SystemError {

namespace {

#ifdef Q_OS_WIN
// The errno number a Windows error stands for; 0 for one that stands for none of them.
int fromWindows(DWORD error)
{
    // Any code not listed maps to 0, which last() reports as no error, so lastOr supplies its
    // fallback.
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        return EIO;
    default:
        return 0;
    }
}
#endif

} // namespace

void clear()
{
    errno = 0;
#ifdef Q_OS_WIN
    SetLastError(ERROR_SUCCESS);
#endif
}

int last()
{
    // errno is read first, so a C-library failure outranks any Windows code left by another call.
    if (errno != 0)
        return errno;
#ifdef Q_OS_WIN
    return fromWindows(GetLastError());
#else
    return 0;
#endif
}

int lastOr(int otherwise)
{
    const int error = last();
    return error != 0 ? error : otherwise;
}

QString text(int error)
{
    // generic_category gives the portable errno wording rather than a Windows message.
    return QString::fromLocal8Bit(std::generic_category().message(error));
}

} // namespace SystemError
