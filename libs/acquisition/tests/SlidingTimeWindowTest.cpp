/*
 * Checks a window that keeps timed values no older than its length, measured from the newest one,
 * and gives their count, sum, mean and time span. Values are added in time order, and adding is
 * what drops the old ones.
 */
#include "acquisition/timing/SlidingTimeWindow.h"

#include <gtest/gtest.h>

using Tvl::OrvixShared::SlidingTimeWindow;

TEST(SlidingTimeWindowTest, EmptyWindow)
{
    const SlidingTimeWindow window(5.0);
    EXPECT_EQ(window.count(), 0);
    // With no values the mean is 0, not the result of a division by zero.
    EXPECT_EQ(window.mean(), 0.0);
    EXPECT_EQ(window.span(), 0.0);
}

TEST(SlidingTimeWindowTest, KeepsValuesWithinTheLengthOfTheNewest)
{
    SlidingTimeWindow window(5.0);
    for (int t = 0; t <= 6; ++t)
        window.add(t * 2.0, 100.0 + t);
    // The value at time 100 lies more than 5 s before 106.
    EXPECT_EQ(window.count(), 6);
    // The value at 101 is exactly 5 s old and stays: sum 42, mean 42 / 6 = 7, span 106 - 101 = 5.
    EXPECT_DOUBLE_EQ(window.sum(), 2.0 + 4.0 + 6.0 + 8.0 + 10.0 + 12.0);
    EXPECT_DOUBLE_EQ(window.mean(), 7.0);
    EXPECT_DOUBLE_EQ(window.span(), 5.0);

    window.clear();
    EXPECT_EQ(window.count(), 0);
    EXPECT_EQ(window.sum(), 0.0);
}

TEST(SlidingTimeWindowTest, TicksFurtherApartThanTheLengthNeverMeet)
{
    // Ticks of a 10 s timer: the window never holds two.
    SlidingTimeWindow tenSeconds(5.0);
    tenSeconds.add(5.0, 100.0);
    tenSeconds.add(5.0, 110.0);
    EXPECT_EQ(tenSeconds.count(), 1);
    EXPECT_EQ(tenSeconds.span(), 0.0);

    // Ticks of a 4 s timer: two of them span 4 s.
    SlidingTimeWindow fourSeconds(5.0);
    fourSeconds.add(5.0, 100.0);
    fourSeconds.add(4.0, 104.0);
    EXPECT_EQ(fourSeconds.count(), 2);
    EXPECT_DOUBLE_EQ(fourSeconds.span(), 4.0);
    EXPECT_DOUBLE_EQ(fourSeconds.mean(), 4.5);
}

TEST(SlidingTimeWindowTest, ZeroLengthKeepsOnlyTheNewest)
{
    SlidingTimeWindow window(0.0);
    window.add(1.0, 100.0);
    // Same time, so the age is 0 and not above the length; the older value must go all the same.
    window.add(3.0, 100.0);
    EXPECT_EQ(window.count(), 1);
    EXPECT_EQ(window.sum(), 3.0);
}
