/*
 * Checks the single-beam echo sounder item, whose depth, draft, ping number, sound velocity and
 * intensity start without values. The two-way travel time is computed from depth, draft and sound
 * velocity, and the time range builds on it.
 */
#include "data/raw/RawDataSbe.h"

#include <gtest/gtest.h>

using namespace Tvl::Data;

TEST(RawDataSbeTest, FreshItemHasFiveUnfilledRecords)
{
    const RawDataSbe item;
    EXPECT_EQ(item.getKind(), 5);
    // The ping number's type, 25, sits at index 1, so the records are not in numeric order and
    // cannot be found by type minus a constant.
    const qint32 types[] = { 8, 25, 9, 10, 11 };
    const qint32 units[] = { 100, 0, 100, 200, 0 };
    ASSERT_EQ(item.values().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(item.values()[i].itemType, types[i]);
        EXPECT_EQ(item.values()[i].unitCode, units[i]);
        EXPECT_FALSE(item.values()[i].value.isValid());
    }
    EXPECT_FALSE(item.hasDepth());
    EXPECT_FALSE(item.hasDraft());
}

TEST(RawDataSbeTest, SettersFillTheirRecords)
{
    RawDataSbe item;
    item.setDepth(2.4);
    item.setDraft(0.3);
    // Above 2147483647, the largest signed 32-bit number, so it needs the unsigned variant checked
    // below.
    item.setPingNumber(4000000000u);
    item.setIntensity(-20.0);
    EXPECT_EQ(item.getDepth(), 2.4);
    EXPECT_EQ(item.getDraft(), 0.3);
    EXPECT_EQ(item.getPingNumber(), 4000000000u);
    EXPECT_EQ(item.values()[1].value.type(), QVariant::UInt);
    EXPECT_TRUE(item.hasIntensity());
    EXPECT_EQ(item.getIntensity(), -20.0);
}

// Zero fills the record but is still reported as no velocity, which keeps it out of the travel
// time division.
TEST(RawDataSbeTest, SoundVelocityOfZeroCountsAsNone)
{
    RawDataSbe item;
    item.setSoundVelocity(0.0);
    EXPECT_FALSE(item.hasSoundVelocity());
    item.setSoundVelocity(1500.0);
    EXPECT_TRUE(item.hasSoundVelocity());
}

// For 18 m depth and 12 m draft the path is 2 * 6 = 12 m, and 12 / 1500 gives 0.008 s. A draft
// greater than the depth counts as no distance, and a velocity of 0 gives 0 s instead of a
// division by zero.
TEST(RawDataSbeTest, TwoWayTravelTime)
{
    // (depth, draft, sound velocity, expected seconds): max(depth - draft, 0) * 2 / velocity.
    const struct
    {
        double depth, draft, velocity, seconds;
    } cases[] = {
        { 10.0, 12.0, 1500.0, 0.0 },
        { 18.0, 12.0, 1500.0, 0.008 },
        { 18.0, 12.0, 0.0, 0.0 },
        { 15.0, 0.0, 1500.0, 0.02 },
    };
    for (const auto &c : cases) {
        RawDataSbe item;
        item.setDepth(c.depth);
        item.setDraft(c.draft);
        item.setSoundVelocity(c.velocity);
        EXPECT_DOUBLE_EQ(item.getTwoWayTravelTime(), c.seconds) << c.depth << " " << c.velocity;
    }
    // A velocity that was never set has to behave like one set to 0.
    RawDataSbe noVelocity;
    noVelocity.setDepth(18.0);
    EXPECT_EQ(noVelocity.getTwoWayTravelTime(), 0.0);
}

TEST(RawDataSbeTest, TimeRangeRunsToTheEchoReturn)
{
    RawDataSbe item;
    item.setDecodedTime(1000.0);
    item.setDepth(18.0);
    item.setDraft(12.0);
    item.setSoundVelocity(1500.0);
    // The argument is subtracted from the decoded time, 1000 - 100 = 900, and the 0.008 s of
    // travel time then give the end.
    const auto range = item.getTimeRange(100.0);
    EXPECT_DOUBLE_EQ(range.first, 900.0);
    EXPECT_DOUBLE_EQ(range.second, 900.008);
}
