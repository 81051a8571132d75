#include "store/files/WorkerThreads.h"

#include "platform/ThreadPriority.h"

#include <QThreadPool>

#include <memory>

namespace WorkerThreads {

namespace {

// Enough threads for the reads that may overlap (a read restarted leaves the earlier one
// to finish); more work waits its turn.
constexpr int MaxThreadsPerPool = 8;

QThreadPool &poolFor(TPriority priority)
{
    auto make = [] {
        // Never deleted and never expiring: its threads end only with the process.
        auto *pool = new QThreadPool;
        pool->setExpiryTimeout(-1);
        pool->setMaxThreadCount(MaxThreadsPerPool);
        return pool;
    };
    static QThreadPool *const normal = make();
    static QThreadPool *const lowered = make();
    return priority == TPriority::Lowered ? *lowered : *normal;
}

} // namespace

std::future<void> run(std::function<void()> work, TPriority priority)
{
    auto task = std::make_shared<std::packaged_task<void()>>([work = std::move(work), priority] {
        if (priority == TPriority::Lowered)
            ThreadPriority::lowerCurrentThread();
        work();
    });
    std::future<void> done = task->get_future();
    poolFor(priority).start([task] { (*task)(); });
    return done;
}

} // namespace WorkerThreads
