#include "platform/ThreadPriority.h"

#include <QtGlobal>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace ThreadPriority {

void lowerCurrentThread()
{
#if defined(Q_OS_WIN)
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
#elif defined(Q_OS_LINUX)
    // On Linux the nice value belongs to the thread, named by its own id.
    const id_t thread = id_t(syscall(SYS_gettid));
    (void)setpriority(PRIO_PROCESS, thread, 19);
#endif
}

} // namespace ThreadPriority
