#include "util/PerformanceCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Tvl::Util;

TEST(PerformanceCounterTest, SecondsBetweenReadings)
{
    const qint64 f = counterFrequency();
    ASSERT_GT(f, 0);
    const qint64 a = 123456789;
    EXPECT_EQ(counterSecondsBetween(a, a), 0.0);
    EXPECT_EQ(counterSecondsBetween(a + f + f / 2, a), -1.5);
    EXPECT_EQ(counterSecondsBetween(a, a + 3 * f + f / 4), 3.25);
    // Far along the counter's line the fraction stays exact to one count.
    const qint64 late = qint64(1) << 62;
    EXPECT_EQ(counterSecondsBetween(late, late + f / 4), 0.25);
    EXPECT_EQ(counterAtSeconds(2.5), f * 2 + f / 2);
    EXPECT_EQ(counterAtSeconds(-1.0), -f);
    EXPECT_EQ(counterAtSeconds(1e300), std::numeric_limits<qint64>::max());
    EXPECT_EQ(counterAtSeconds(-1e300), std::numeric_limits<qint64>::min());
    EXPECT_EQ(counterAtSeconds(std::nan("")), 0);
}

TEST(PerformanceCounterTest, ReadingsMoveForward)
{
    const qint64 before = counterNow();
    const double startup = secondsSinceStartup();
    EXPECT_GT(startup, 0.0);
    EXPECT_GE(secondsSinceCounter(before), 0.0);
    EXPECT_GE(counterNow(), before);
    EXPECT_GE(secondsSinceStartup(), startup);
}
