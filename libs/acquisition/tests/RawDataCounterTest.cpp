/*
 * Pins down how a counter adds up packets and moves its window. An update adds the packet to the
 * running total and count; when its time lies more than five seconds after the window start, the
 * window takes over the time, total and count left by the packet before, so the new packet falls
 * inside the new window.
 */
#include "acquisition/items/RawDataCounter.h"

#include <gtest/gtest.h>

using Tvl::OrvixShared::RawDataCounter;

TEST(RawDataCounterTest, FirstUpdateCountsFromAnOpenWindow)
{
    RawDataCounter counter;
    // By the five-second rule, 100 s is far past the zero start, but what stood before this packet
    // is all zeros, so the window fields read zero either way.
    counter.update(100.0, 40);
    EXPECT_EQ(counter.lastTime, 100.0);
    EXPECT_EQ(counter.total, 40);
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(counter.windowStartTime, 0.0);
    EXPECT_EQ(counter.windowStartTotal, 0);
    EXPECT_EQ(counter.windowStartCount, 0);
}

TEST(RawDataCounterTest, WindowRestartsOnlyMoreThanFiveSecondsAfterItsStart)
{
    struct Case
    {
        double t;
        bool restarts;
    };
    // A packet exactly 5 s after the start keeps the window. A restart takes 103.0, 30 and 3, not
    // the 35 and 4 reached with this packet.
    const Case cases[] = { { 105.0, false }, { 105.001, true } };
    for (const Case &c : cases) {
        RawDataCounter counter;
        counter.windowStartTime = 100.0;
        counter.windowStartTotal = 10;
        counter.windowStartCount = 1;
        counter.lastTime = 103.0;
        counter.total = 30;
        counter.count = 3;
        counter.update(c.t, 5);
        if (c.restarts) {
            EXPECT_EQ(counter.windowStartTime, 103.0) << c.t;
            EXPECT_EQ(counter.windowStartTotal, 30) << c.t;
            EXPECT_EQ(counter.windowStartCount, 3) << c.t;
        } else {
            EXPECT_EQ(counter.windowStartTime, 100.0) << c.t;
            EXPECT_EQ(counter.windowStartTotal, 10) << c.t;
            EXPECT_EQ(counter.windowStartCount, 1) << c.t;
        }
        EXPECT_EQ(counter.total, 35) << c.t;
        EXPECT_EQ(counter.count, 4) << c.t;
        EXPECT_EQ(counter.lastTime, c.t) << c.t;
    }
}

TEST(RawDataCounterTest, PacketsAtWholeSecondsMoveTheWindowEveryFiveSeconds)
{
    RawDataCounter counter;
    // Window start time after the packet at each second from 100 s on.
    const double expectedStart[]
        = { 0, 100, 100, 100, 100, 100, 105, 105, 105, 105, 105, 110, 110, 110, 110, 110 };
    for (int i = 0; i < 16; ++i) {
        counter.update(100.0 + i, 1);
        EXPECT_EQ(counter.windowStartTime, expectedStart[i]) << "packet at " << 100 + i;
        // The packet at 100 s is the first, so a window start at 105 has 105 - 99 = 6 packets
        // counted.
        const qint64 packetsBefore = expectedStart[i] == 0 ? 0 : qint64(expectedStart[i]) - 99;
        EXPECT_EQ(counter.windowStartCount, packetsBefore) << "packet at " << 100 + i;
    }
    EXPECT_EQ(counter.count, 16);
    EXPECT_EQ(counter.id, 0);
}
