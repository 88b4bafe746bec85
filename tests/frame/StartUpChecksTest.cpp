// Memory that runs out while the windows come up, past the checks made before:
// the start-up ends with the program's message and status 1, not an abort;
// once it is over, running out is no longer taken for a failed start.

#include "frame/StartUpChecks.h"

#include <csignal>
#include <gtest/gtest.h>
#include <new>

namespace {

// What an allocation that cannot be had throws (a sanitizer's allocator would
// report a real one instead).
void allocateTooMuch()
{
    throw std::bad_alloc();
}

// As in Qt's event handling, nothing catches it on the way out.
void runOutOfMemory() noexcept
{
    allocateTooMuch();
}

TEST(StartUpChecksDeathTest, MemoryRunningOutDuringStartUpEndsItWithTheMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CheckRoomForQt();
            runOutOfMemory();
        },
        testing::ExitedWithCode(1), "^Tintora cannot start: there is not enough memory\\.\n$");
    EXPECT_EXIT(
        {
            CheckRoomForQt();
            EndStartUp();
            runOutOfMemory();
        },
        testing::KilledBySignal(SIGABRT), "bad_alloc");
}

} // namespace
