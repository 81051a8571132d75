#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// Qt's event delivery is not exception-safe: an error that escapes a handler and unwinds
// through Qt's own frames leaves behind the copies Qt made of the event. The program's
// last-resort catch accepts that small loss to keep the indexer working; a test that
// drives that path does not count those bytes as the program's leaks.
class TIgnoreLeaksInScope
{
public:
    TIgnoreLeaksInScope()
    {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~TIgnoreLeaksInScope()
    {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    TIgnoreLeaksInScope(const TIgnoreLeaksInScope &) = delete;
    TIgnoreLeaksInScope &operator=(const TIgnoreLeaksInScope &) = delete;
};
