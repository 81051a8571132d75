#include "platform/ThreadPriority.h"

#include <QByteArray>
#include <QtGlobal>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#if defined(Q_OS_WIN) && defined(Q_CC_MINGW)
namespace {

// Every background read runs on a thread of its own that ends when the read is done. A
// thread that has matched a regular expression holds Qt's compiled-pattern stack in a
// thread_local, and mingw-w64's emulated thread-local storage can free that storage
// before the stack's destructor runs at the thread's end: the program then dies on a
// read through a freed pointer (in pcre2_jit_stack_free), seconds after it starts.
// Without the pattern compiler no such stack is made; patterns are matched all the same,
// a little slower. Qt reads this switch once, at the first match, so it is set before
// main, wherever a background read can run.
[[maybe_unused]] const bool patternCompilerOff = [] {
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", QByteArrayLiteral("0"));
    return true;
}();

} // namespace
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
