#pragma once

#include <exception>

// The silent abort: a record check has already told the indexer what is wrong, so the
// post, and whatever operation asked for it, end here without a further message. The
// record stays in editing. Caught in one place per user-interface entry point.
class EAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};
