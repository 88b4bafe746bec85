// The thread for long work: pieces run off the thread that hands them over, one
// at a time in the order given; Wait returns once they have all ended, and the
// thread's owner going lets what it was handed end first.

#include "core/picture/WorkThread.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(WorkThread, RunsEachPieceInTurnOffTheCallersThread)
{
    std::mutex lock;
    std::vector<int> order;
    std::atomic<int> running = 0;
    bool overlapped = false, onCaller = false;
    const std::thread::id caller = std::this_thread::get_id();
    {
        WorkThread thread;
        for (int i = 0; i < 20; ++i)
            thread.Run([&, i] {
                const bool alone = ++running == 1;
                std::this_thread::yield();
                std::lock_guard guard(lock);
                overlapped |= !alone;
                onCaller |= std::this_thread::get_id() == caller;
                order.push_back(i);
                --running;
            });
        thread.Wait();
        std::lock_guard guard(lock);
        EXPECT_EQ(order.size(), 20u);
        for (int i = 0; i < 10; ++i)
            thread.Run([&, i] {
                std::lock_guard guard(lock);
                order.push_back(20 + i);
            });
    } // the rest ends before the thread goes
    ASSERT_EQ(order.size(), 30u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(order[size_t(i)], i);
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(onCaller);
}

} // namespace
