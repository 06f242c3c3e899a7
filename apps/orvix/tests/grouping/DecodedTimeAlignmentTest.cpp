#include "modules/status/DecodedTimeAlignment.h"

#include "data/raw/RawDataTime.h"

#include <gtest/gtest.h>

namespace {

// 2026-12-18 12:00:00 UTC.
constexpr double reference = 1797595200.0;

} // namespace

TEST(DecodedTimeAlignmentTest, DecodedTimeMovesByWholeHoursToNearTheReference)
{
    struct Case
    {
        double decoded;
        double expected;
    };
    const Case cases[] = {
        // A device clock 3 h ahead: 3 h 10 s after becomes 10 s after.
        { reference + 3 * 3600 + 10, reference + 10 },
        // Within the half hour: not moved.
        { reference - 15, reference - 15 },
        // 2 h 50 min before rounds to 3 h before: 10 min after.
        { reference - 2 * 3600 - 50 * 60, reference + 10 * 60 },
    };
    for (const Case &c : cases) {
        Tvl::Data::RawDataTime item;
        item.setTimeTag(reference + 0.25);
        item.setDecodedTime(c.decoded);
        const DecodedTimeAlignment found = alignDecodedTime(item, reference, false);
        EXPECT_TRUE(found.hasDecodedTime);
        EXPECT_DOUBLE_EQ(c.decoded, found.decoderTime);
        EXPECT_DOUBLE_EQ(c.expected, item.getDecodedTime());
        EXPECT_DOUBLE_EQ(c.expected, item.getTime());
    }
}

TEST(DecodedTimeAlignmentTest, ArrivalTimeCountsWhenAskedForOrWithoutDecodedTime)
{
    const double arrival = reference + 0.25;
    {
        Tvl::Data::RawDataTime item;
        item.setTimeTag(arrival);
        item.setDecodedTime(reference + 3600 + 2);
        const DecodedTimeAlignment found = alignDecodedTime(item, reference, true);
        EXPECT_TRUE(found.hasDecodedTime);
        EXPECT_DOUBLE_EQ(reference + 3600 + 2, found.decoderTime);
        EXPECT_DOUBLE_EQ(reference + 2, item.getDecodedTime());
        EXPECT_DOUBLE_EQ(arrival, item.getTime());
    }
    {
        Tvl::Data::RawDataTime item;
        item.setTimeTag(arrival);
        const DecodedTimeAlignment found = alignDecodedTime(item, reference, false);
        EXPECT_FALSE(found.hasDecodedTime);
        EXPECT_DOUBLE_EQ(0.0, item.getDecodedTime());
        EXPECT_DOUBLE_EQ(arrival, item.getTime());
    }
}
