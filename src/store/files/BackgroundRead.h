#pragma once

#include "store/files/WorkerThreads.h"

#include <QMetaObject>
#include <QObject>

#include <exception>
#include <functional>
#include <future>
#include <list>
#include <memory>

// Reading done on a worker thread while the window goes on. What the work returns (or
// the error it throws) is handed to `ready` on the thread of `context`, through its
// event loop, so that it is merged where everything else the window holds is changed.
//
// Starting again never waits: the read still running is left to finish on its own and
// its result is dropped. `context` must own the read (hold it as a member): the read
// waits for its workers when it goes, and a result still on its way then goes with the
// context's pending events.
template <typename T>
class TBackgroundRead
{
public:
    using TReady = std::function<void(std::shared_ptr<T> result, std::exception_ptr failure)>;

    TBackgroundRead() = default;
    ~TBackgroundRead() { Wait(); }
    TBackgroundRead(const TBackgroundRead &) = delete;
    TBackgroundRead &operator=(const TBackgroundRead &) = delete;

    void Start(std::function<T()> work, QObject *context, TReady ready)
    {
        Start([work = std::move(work)](const THandOver &) { return work(); }, context, {}, std::move(ready));
    }

    // The same for work that hands over parts of its result as it goes: each part the
    // work gives `handOver` (on its own thread) reaches `part` on the thread of
    // `context`, in the order given and before `ready`, unless the read is dropped.
    using THandOver = std::function<void(T &&part)>;
    using TPart = std::function<void(std::shared_ptr<T> part)>;
    void Start(std::function<T(const THandOver &handOver)> work, QObject *context, TPart part, TReady ready)
    {
        forgetFinished();
        const quint64 generation = ++FGeneration;
        FRunning = true;
        // The window comes first: the read takes only the time it leaves.
        FWorkers.push_back(WorkerThreads::run([this, work = std::move(work), context, part = std::move(part),
                                               ready = std::move(ready), generation] {
            const THandOver handOver = [this, context, &part, generation](T &&given) {
                if (!part)
                    return;
                auto shared = std::make_shared<T>(std::move(given));
                QMetaObject::invokeMethod(context, [this, part, generation, shared] {
                    if (generation == FGeneration)
                        part(shared);
                }, Qt::QueuedConnection);
            };
            std::shared_ptr<T> result;
            std::exception_ptr failure;
            try {
                result = std::make_shared<T>(work(handOver));
            } catch (...) {
                failure = std::current_exception();
            }
            QMetaObject::invokeMethod(context, [this, ready, generation, result, failure] {
                // A read started since, or a Wait, has made this result out of date.
                if (generation != FGeneration)
                    return;
                FRunning = false;
                ready(result, failure);
            }, Qt::QueuedConnection);
        }, WorkerThreads::TPriority::Lowered));
    }

    // Started and its result not yet handed over.
    bool Running() const { return FRunning; }

    // Drops the result of the read running now, if any, without waiting for it.
    void Drop()
    {
        ++FGeneration;
        FRunning = false;
    }

    // Waits for every worker and drops a result not yet handed over.
    void Wait()
    {
        for (std::future<void> &worker : FWorkers)
            worker.wait();
        FWorkers.clear();
        Drop();
    }

private:
    void forgetFinished()
    {
        FWorkers.remove_if([](const std::future<void> &worker) {
            return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
    }

    std::list<std::future<void>> FWorkers;
    quint64 FGeneration = 0; // read and changed on the context's thread only
    bool FRunning = false;
};
