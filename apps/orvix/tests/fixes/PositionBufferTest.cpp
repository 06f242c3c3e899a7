#include "modules/fixes/PositionBuffer.h"

#include <gtest/gtest.h>

namespace {

PositionBuffer::sElem entry(double x, double y, double z, double along)
{
    PositionBuffer::sElem e;
    e.x = x;
    e.y = y;
    e.z = z;
    e.along = along;
    return e;
}

// Moving east at 2 m/s and along the line at 1 m/s, one entry a second from t = 100.
PositionBuffer steadyTrack(int count)
{
    PositionBuffer buffer;
    for (int i = 0; i < count; ++i)
        buffer.add(entry(2.0 * i, 50.0, 3.0, 1.0 * i), 100.0 + i);
    return buffer;
}

} // namespace

TEST(PositionBufferTest, EmptyBufferGivesNoPosition)
{
    PositionBuffer buffer;
    EXPECT_EQ(buffer.interpolate(10.0, true).time, 0.0);
    EXPECT_EQ(buffer.alongSpeed(5.0), 0.0);
}

TEST(PositionBufferTest, OlderResultsAreDroppedOrRestartTheBuffer)
{
    PositionBuffer buffer = steadyTrack(5); // newest at 104
    // 1 s back: ignored.
    EXPECT_FALSE(buffer.add(entry(0, 0, 0, 0), 103.0));
    EXPECT_FALSE(buffer.add(entry(0, 0, 0, 0), 104.0));
    EXPECT_EQ(buffer.count(), 5);
    // 3 s back: the buffer starts again with it.
    EXPECT_TRUE(buffer.add(entry(7.0, 8.0, 9.0, 1.0), 101.0));
    ASSERT_EQ(buffer.count(), 1);
    EXPECT_EQ(buffer.at(0).x, 7.0);
    EXPECT_EQ(buffer.at(0).time, 101.0);
}

TEST(PositionBufferTest, InterpolatesInsideAndHoldsOutside)
{
    const PositionBuffer buffer = steadyTrack(5);
    struct Case
    {
        double t;
        bool extrapolate;
        double x;
    };
    // Inside: x = 2 (t - 100); before the oldest: the oldest's 0; after the
    // newest without extrapolation: the newest's 8.
    const Case cases[] = { { 101.25, false, 2.5 }, { 103.0, false, 6.0 }, { 99.0, true, 0.0 },
        { 110.0, false, 8.0 } };
    for (const Case &c : cases) {
        const PositionBuffer::sElem p = buffer.interpolate(c.t, c.extrapolate);
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.t;
        EXPECT_DOUBLE_EQ(p.y, 50.0) << c.t;
        EXPECT_DOUBLE_EQ(p.time, c.t) << c.t;
    }
}

TEST(PositionBufferTest, ExtrapolatesAlongTheLastThreeSeconds)
{
    // Straight east at 2 m/s until 104, then the last entry turns north:
    // (8, 50) at 104 -> (8, 54) at 105.
    PositionBuffer buffer = steadyTrack(5);
    buffer.add(entry(8.0, 54.0, 3.0, 5.0), 105.0);
    // At 107: the entry nearest to 104 is (8, 50) at 104; the line through it
    // and the newest gives y = 50 + 4 * 3 = 62, x stays 8.
    const PositionBuffer::sElem p = buffer.interpolate(107.0, true);
    EXPECT_DOUBLE_EQ(p.x, 8.0);
    EXPECT_DOUBLE_EQ(p.y, 62.0);
    EXPECT_DOUBLE_EQ(p.along, 7.0);
    EXPECT_DOUBLE_EQ(p.time, 107.0);
}

TEST(PositionBufferTest, KeepsTheNewestTwoHundredEntries)
{
    const PositionBuffer buffer = steadyTrack(250);
    ASSERT_EQ(buffer.count(), PositionBuffer::Capacity);
    EXPECT_EQ(buffer.at(0).time, 150.0);
    EXPECT_EQ(buffer.at(PositionBuffer::Capacity - 1).time, 349.0);
    // Binary search over the wrapped ring: x = 2 (t - 100).
    EXPECT_DOUBLE_EQ(buffer.interpolate(200.5, false).x, 201.0);
    EXPECT_DOUBLE_EQ(buffer.interpolate(349.0, false).x, 498.0);
}

TEST(PositionBufferTest, AlongSpeedOverTheLookBack)
{
    EXPECT_DOUBLE_EQ(steadyTrack(10).alongSpeed(5.0), 1.0);
    // A single entry has no speed.
    EXPECT_EQ(steadyTrack(1).alongSpeed(5.0), 0.0);
}
