#pragma once

#include <functional>
#include <future>

// The threads that do the program's background work (reading the history, the issue read
// ahead). They are started when first needed and kept until the program ends, so no
// worker thread ever finishes while the program runs.
//
// A finishing thread is what has to be avoided: with the mingw-w64 runtime the Windows
// program is built with, the thread's own storage can be freed before the clean-up of
// what Qt keeps per thread (the regular expressions' stack) runs, and that clean-up then
// reads freed memory and the program dies. Threads that live as long as the process are
// never cleaned up that way, and the same code runs on every system.
namespace WorkerThreads {

enum class TPriority {
    Normal,
    Lowered, // yields to every other thread of the program: the window comes first
};

// Runs `work` on one of the threads of that priority; the future is ready when the work
// has ended, and holds what it threw.
std::future<void> run(std::function<void()> work, TPriority priority);

} // namespace WorkerThreads
