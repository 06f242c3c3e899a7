#include "modules/heave/RealTimeHeaveBuffer.h"

#include <gtest/gtest.h>

TEST(RealTimeHeaveBuffer, LooksUpBetweenCloseNeighbours)
{
    RealTimeHeaveBuffer buffer;
    buffer.add(99.5, 0.10, 0.0);
    buffer.add(100.5, 0.30, 0.0);
    buffer.add(102.0, 0.60, 0.0);
    struct Case
    {
        double time;
        double expected;
    };
    const double none = RealTimeHeaveBuffer::noValue;
    const Case cases[] = {
        { 100.0, 0.20 }, // half way between 0.1 and 0.3
        { 99.5, 0.10 }, // the first pair serves as both neighbours
        { 100.5, none }, // on a later pair, whose earlier neighbour is 1.0 s back
        { 99.0, none }, // before the first pair
        { 102.5, none }, // after the last pair
        { 101.5, none }, // 1.0 s from the earlier neighbour
        { 101.4, 0.48 }, // 0.9 s and 0.6 s away: 0.3 + 0.9 / 1.5 * 0.3
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time);
        if (c.expected == none)
            EXPECT_EQ(buffer.valueAt(c.time), none);
        else
            EXPECT_NEAR(buffer.valueAt(c.time), c.expected, 1e-12);
    }
    EXPECT_EQ(RealTimeHeaveBuffer().valueAt(1.0), none);
}

TEST(RealTimeHeaveBuffer, OutOfOrderPairEmptiesTheBuffer)
{
    RealTimeHeaveBuffer buffer;
    buffer.add(10.0, 1.0, 0.0);
    buffer.add(11.0, 2.0, 0.0);
    buffer.add(10.5, 3.0, 0.0);
    EXPECT_EQ(buffer.size(), 1);
    EXPECT_DOUBLE_EQ(buffer.firstTime(), 10.5);
}

TEST(RealTimeHeaveBuffer, KeepsTwentySecondsBehindTheDelayedValueAndOneBefore)
{
    RealTimeHeaveBuffer buffer;
    for (int t = 0; t <= 40; ++t)
        buffer.add(t, 0.0, 0.0);
    EXPECT_EQ(buffer.size(), 41);
    // Limit 30.5 - 20 = 10.5: pairs from 11 on stay, and 10 as the last one before it.
    buffer.add(41.0, 0.0, 30.5);
    EXPECT_DOUBLE_EQ(buffer.firstTime(), 10.0);
    buffer.add(42.0, 0.0, 30.0);
    EXPECT_DOUBLE_EQ(buffer.firstTime(), 10.0);
    buffer.add(43.0, 0.0, 31.0);
    EXPECT_DOUBLE_EQ(buffer.firstTime(), 10.0);
    buffer.add(44.0, 0.0, 31.5);
    EXPECT_DOUBLE_EQ(buffer.firstTime(), 11.0);
}
