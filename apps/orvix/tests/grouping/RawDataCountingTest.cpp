#include "modules/status/RawDataCounting.h"

#include "acquisition/items/RawDataStatus.h"

#include <gtest/gtest.h>

using Tvl::OrvixShared::RawDataStatus;

TEST(RawDataCountingTest, WindowStartFollowsPacketsEachSecond)
{
    // Packets of 100 bytes at whole seconds from 100 s: a packet more than 5 s
    // after the window start moves the start to the packet before it.
    struct Step
    {
        double time;
        double windowStart;
        qint64 windowStartCount;
        double rate;
    };
    // Rates by hand: at 104 s (5 - 1) packets / (104 - 100) s = 1; at 100 s the
    // window start is still unset, so 0.
    const Step steps[] = {
        { 100, 0, 0, 0.0 },
        { 101, 100, 1, 1.0 },
        { 104, 100, 1, 1.0 },
        { 105, 100, 1, 1.0 },
        { 106, 105, 6, 1.0 },
        { 110, 105, 6, 1.0 },
        { 111, 110, 11, 1.0 },
        { 116, 115, 16, 1.0 },
    };
    RawDataStatus status;
    double t = 100.0;
    for (const Step &step : steps) {
        for (; t <= step.time; t += 1.0)
            countDevicePacket(status, 3, t, 100);
        const auto &counter = status.deviceCounters.at(3);
        EXPECT_DOUBLE_EQ(step.windowStart, counter.windowStartTime) << "at " << step.time;
        EXPECT_EQ(step.windowStartCount, counter.windowStartCount) << "at " << step.time;
        EXPECT_EQ(step.windowStartCount * 100, counter.windowStartTotal) << "at " << step.time;
        EXPECT_DOUBLE_EQ(step.rate, counterRate(counter)) << "at " << step.time;
        EXPECT_DOUBLE_EQ(step.time, counter.lastTime);
        EXPECT_EQ(0, counter.id);
    }
    EXPECT_EQ(17, status.deviceCounters.at(3).count);
    EXPECT_EQ(1700, status.deviceCounters.at(3).total);
}

TEST(RawDataCountingTest, SystemItemsCountOneEachAndTheirRatesAddUp)
{
    RawDataStatus status;
    // Kind 1 at 2 items per second, kind 4 at 1 per second, from 200 s to 207 s.
    for (int i = 0; i <= 14; ++i)
        countSystemItem(status, 12, 1, 200.0 + 0.5 * i);
    for (int i = 0; i <= 7; ++i)
        countSystemItem(status, 12, 4, 200.0 + i);

    const auto &kinds = status.systemCounters.at(12);
    ASSERT_EQ(2u, kinds.size());
    EXPECT_EQ(15, kinds.at(1).total);
    EXPECT_EQ(15, kinds.at(1).count);
    EXPECT_EQ(8, kinds.at(4).total);
    // Kind 1: window start 205.0 (moved at 205.5), 11 items counted by then;
    // (15 - 11) / (207 - 205) = 2. Kind 4: start 205 at 6 items; (8 - 6) / 2 = 1.
    EXPECT_DOUBLE_EQ(2.0, counterRate(kinds.at(1)));
    EXPECT_DOUBLE_EQ(1.0, counterRate(kinds.at(4)));
    EXPECT_DOUBLE_EQ(3.0, systemItemRate(kinds));
    EXPECT_DOUBLE_EQ(0.0, systemItemRate({}));
}

TEST(RawDataCountingTest, RateIsZeroForAnEmptyWindow)
{
    Tvl::OrvixShared::RawDataCounter counter;
    EXPECT_DOUBLE_EQ(0.0, counterRate(counter));
    counter.windowStartTime = 50.0;
    counter.lastTime = 50.0;
    counter.count = 4;
    EXPECT_DOUBLE_EQ(0.0, counterRate(counter));
}
