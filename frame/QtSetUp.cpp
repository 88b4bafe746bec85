#include "frame/QtSetUp.h"

#include <QThreadPool>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

// A thread that has started takes up its piece within milliseconds; one whose
// piece has not run after this long never started.
static constexpr auto StartDeadline = std::chrono::seconds(5);

namespace {
// Where the first pieces meet; shared with them, so that a piece that runs
// late still finds it.
struct Meeting {
    std::mutex mutex;
    std::condition_variable changed;
    int arrived = 0;
    bool released = false;
};
} // namespace

static bool startPoolThreads()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1); // an idle thread waits for work for good instead of ending
    pool->setStackSize(PoolStackBytes);
    pool->setMaxThreadCount(qMin(PoolThreads, pool->maxThreadCount()));
    const int threads = pool->maxThreadCount();
    // Each piece holds its thread until all have arrived, so each takes a new one.
    const auto meeting = std::make_shared<Meeting>();
    for (int i = 0; i < threads; ++i)
        pool->start([meeting] {
            std::unique_lock lock(meeting->mutex);
            ++meeting->arrived;
            meeting->changed.notify_all();
            meeting->changed.wait(lock, [&] { return meeting->released; });
        });
    std::unique_lock lock(meeting->mutex);
    const bool all =
        meeting->changed.wait_for(lock, StartDeadline, [&] { return meeting->arrived == threads; });
    meeting->released = true;
    meeting->changed.notify_all();
    return all;
}

void PrepareQt()
{
    if (!startPoolThreads()) {
        std::fputs("Tintora cannot start: there is not enough memory for its threads.\n", stderr);
        std::_Exit(1);
    }
}
