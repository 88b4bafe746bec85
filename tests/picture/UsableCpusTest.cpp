// The CPUs a band pool is worth: the affinity mask, lowered by a control
// group's CPU quota.

#include "core/picture/UsableCpus.h"

#include <sched.h>

#include <gtest/gtest.h>

namespace {

TEST(UsableCpus, QuotaTexts)
{
    struct Case {
        const char* quota;
        const char* period;
        int cpus;
    } cases[] = {
        {"max", "100000", 0}, {"-1", "100000\n", 0}, {"200000", "100000", 2}, {"150000", "100000\n", 2},
        {"50000\n", "100000\n", 1}, {"100000", "100000", 1}, {"1500000", "100000", 15},
        {"", "", 0}, // the file is missing
    };
    for (const Case& c : cases)
        EXPECT_EQ(CpusOfQuota(c.quota, c.period), c.cpus) << c.quota << " / " << c.period;
}

TEST(UsableCpus, FollowTheAffinityMask)
{
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_GE(UsableCpus(), 1);
    EXPECT_LE(UsableCpus(), CPU_COUNT(&all));

    int first = 0;
    while (!CPU_ISSET(first, &all))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int usable = UsableCpus();
    sched_setaffinity(0, sizeof all, &all);
    EXPECT_EQ(usable, 1);
}

} // namespace

