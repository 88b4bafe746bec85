// The band splitter and its pool of threads: every row once, exceptions carried
// back to the caller, and two callers at once.

#include "core/picture/BandPool.h"
#include "core/picture/UsableCpus.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Drives InBands with small callbacks that record which rows and threads they were given. A band
// is a half-open range of rows, top up to but not including bottom, and the calling thread takes a
// share of the bands. Pools built with a second argument have their number of bands fixed, so even
// a few rows are split; without it the amount of work decides. Bands run at the same time, so what
// they count together is atomic.
TEST(InBands, CoversEveryRowOnce)
{
    struct Case {
        int rows, bands;
    } cases[] = {{0, 4}, {1, 1}, {1, 8}, {2, 2}, {7, 3}, {100, 1}, {100, 7}, {5, 64}, {1000, 64}};
    for (const Case& c : cases) {
        BandPool pool(UsableCpus(), c.bands);
        std::vector<std::atomic<int>> visits(c.rows);
        std::atomic<int> calls = 0;
        InBands(pool, c.rows, 1, [&](int top, int bottom) {
            ++calls;
            EXPECT_LT(top, bottom);
            for (int y = top; y < bottom; ++y)
                ++visits[y];
        });
        // No rows means no call at all, and 5 rows in 64 bands give 5 calls of one row each,
        // because an empty band is never handed out.
        EXPECT_EQ(calls, std::min(c.rows, c.bands)) << c.rows << " rows in " << c.bands;
        for (int y = 0; y < c.rows; ++y)
            ASSERT_EQ(visits[y], 1) << "row " << y << " of " << c.rows << " in " << c.bands;
    }
}

TEST(InBands, SmallWorkStaysOnTheCallingThread)
{
    BandPool pool(UsableCpus());
    const std::thread::id caller = std::this_thread::get_id();
    int calls = 0;
    // Ten rows of PixelsPerBand / 10 come to no more than one band's worth of pixels, as the
    // division rounds down.
    InBands(pool, 10, PixelsPerBand / 10, [&](int top, int bottom) {
        ++calls;
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_EQ(top, 0);
        EXPECT_EQ(bottom, 10);
    });
    EXPECT_EQ(calls, 1);
}

TEST(InBands, LargeWorkUsesEveryThreadOfThePool)
{
    for (int threads : {1, 2, 5, UsableCpus()}) {
        BandPool pool(threads);
        EXPECT_EQ(pool.threads(), threads);
        EXPECT_EQ(pool.bands(4096, 4096), threads);
        // Three rows of 2^30 pixels are 3221225472 in all, more than a signed 32-bit int can hold.
        EXPECT_EQ(pool.bands(3, 1 << 30), std::min(3, threads)); // never more bands than rows
    }
}

// Waits until n bands have started, so that each of them runs on a thread of its own.
void MeetAt(std::atomic<int>& started, int n)
{
    ++started;
    // The deadline turns a pool that runs both bands on one thread into a failed check instead of
    // an endless wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (started < n && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_GE(started, n) << "the pool did not take up the bands";
}

TEST(InBands, ABandThatThrowsComesBackOnceAfterEveryBandHasFinished)
{
    // Two threads even on one CPU: a band meets the other before either goes on.
    BandPool pool(2, 2);
    ASSERT_EQ(pool.threads(), 2);
    const std::thread::id caller = std::this_thread::get_id();
    for (const bool onCaller : {true, false}) {
        std::atomic<int> started = 0, finished = 0;
        int caught = 0;
        try {
            InBands(pool, 2, 1, [&](int, int) {
                MeetAt(started, 2);
                // With the two bands held on separate threads, exactly one is on the caller, so
                // onCaller picks which of them throws.
                if ((std::this_thread::get_id() == caller) == onCaller)
                    throw std::runtime_error("band");
                // The pause keeps the other band busy after the throw, so an exception passed on
                // too early would find finished still at 0.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                ++finished;
            });
        } catch (const std::runtime_error&) {
            ++caught;
            EXPECT_EQ(finished, 1) << "rethrown before the other band finished";
        }
        EXPECT_EQ(caught, 1) << (onCaller ? "thrown on the caller" : "thrown on a pool thread");
    }

    // Every band throwing: one exception, and the pool still works.
    BandPool many(UsableCpus(), 16);
    int caught = 0;
    try {
        InBands(many, 16, 1, [](int, int) { throw std::runtime_error("band"); });
    } catch (const std::runtime_error&) {
        ++caught;
    }
    EXPECT_EQ(caught, 1);
    std::atomic<int> rows = 0;
    InBands(many, 16, 1, [&](int top, int bottom) { rows += bottom - top; });
    EXPECT_EQ(rows, 16);
}

TEST(InBands, TwoCallersAtOnceEachGetTheirOwnBands)
{
    BandPool pool(UsableCpus(), 9);
    auto sumOfRows = [&pool](int rows, long long& sum) {
        for (int round = 0; round < 200; ++round) {
            // Each round has its own sum, so a band that was lost, or run for the other caller,
            // would show in the totals.
            std::atomic<long long> s = 0;
            InBands(pool, rows, 1, [&](int top, int bottom) {
                for (int y = top; y < bottom; ++y)
                    s += y;
            });
            sum += s;
        }
    };
    long long first = 0, second = 0;
    std::thread other([&] { sumOfRows(301, second); });
    sumOfRows(1000, first);
    other.join();
    // Rows 0 to 999 add up to 499500, and 200 rounds make 99900000.
    EXPECT_EQ(first, 200LL * 999 * 1000 / 2);
    EXPECT_EQ(second, 200LL * 300 * 301 / 2);
}

} // namespace
