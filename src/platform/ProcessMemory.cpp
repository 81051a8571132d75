/*
 * Reports this process's memory from Linux's /proc files and asks glibc to hand freed heap pages
 * back to the system. Elsewhere the figures stay -1 and nothing is trimmed.
 */
#include "platform/ProcessMemory.h"

#include <QFile>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#ifdef Q_OS_LINUX
namespace {

// A field of a /proc file in KiB ("VmRSS:   1234 kB"), or -1.
long procKib(const char *file, const char *field)
{
    QFile status(QString::fromLatin1(file));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Takes the first line starting with the field name and parses the first number after it:
    // "VmRSS:   1234 kB" gives 1234.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).simplified().split(' ').value(0).toLong();
    return -1;
}

} // namespace
#endif

TProcessMemory TProcessMemory::now()
{
    TProcessMemory memory;
#ifdef Q_OS_LINUX
    memory.PeakKib = procKib("/proc/self/status", "VmHWM:");
    memory.ResidentKib = procKib("/proc/self/status", "VmRSS:");
    memory.PrivateDirtyKib = procKib("/proc/self/smaps_rollup", "Private_Dirty:");
#endif
    return memory;
}

void TProcessMemory::giveBackFreed()
{
#if defined(__GLIBC__)
    // A pad of 0 keeps no spare memory at the top of the heap.
    malloc_trim(0);
#endif
}
