#include "decode/files/PingSegmenter.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using Tvl::Data::PingBeam;
using Tvl::Decode::PingSegmenter;

namespace {

PingBeam point(double time, double x, double y = 0.0, int system = 0)
{
    PingBeam beam;
    beam.time = time;
    beam.easting = x;
    beam.northing = y;
    beam.systemId = system;
    return beam;
}

// Feeds the points the way the point reader does and gives the index of each new ping.
std::vector<int> splits(PingSegmenter &segmenter, const std::vector<PingBeam> &points)
{
    std::vector<int> result;
    for (int i = 0; i < int(points.size()); ++i) {
        if (segmenter.isNewPing(points[size_t(i)])) {
            result.push_back(i);
            segmenter.start(points[size_t(i)]);
        }
    }
    return result;
}

} // namespace

TEST(PingSegmenterTest, TimeGapSplitsPointsOneHundredthApart)
{
    PingSegmenter segmenter;
    segmenter.setTimeMode(false, 0.0095);
    std::vector<PingBeam> points;
    for (int i = 0; i < 5; ++i)
        points.push_back(point(1000.0 + 0.01 * i, i));
    EXPECT_EQ((std::vector<int> { 1, 2, 3, 4 }), splits(segmenter, points));
}

TEST(PingSegmenterTest, EqualTimesStayTogetherUntilTheLimit)
{
    PingSegmenter segmenter;
    segmenter.setTimeMode(false, 0.0095);
    std::vector<PingBeam> points(4100, point(1000.0, 1.0));
    // The ping holds 4096 points, the 4097th opens the next.
    EXPECT_EQ((std::vector<int> { 4096 }), splits(segmenter, points));
}

TEST(PingSegmenterTest, AlternatingSystemsSplitAtEveryPoint)
{
    PingSegmenter segmenter;
    segmenter.setTimeMode(true, 10.0);
    std::vector<PingBeam> points;
    for (int i = 0; i < 4; ++i)
        points.push_back(point(1000.0, i, 0.0, i % 2 ? 66 : 65));
    EXPECT_EQ((std::vector<int> { 1, 2, 3 }), splits(segmenter, points));
}

TEST(PingSegmenterTest, FirstPointWithoutTimeSwitchesToSpacing)
{
    PingSegmenter segmenter;
    segmenter.setTimeMode(false, 0.0095);
    EXPECT_FALSE(segmenter.isNewPing(point(0.0, 0.0)));
    EXPECT_EQ(PingSegmenter::Spacing, segmenter.mode());
    // Far apart in time, but spacing now decides.
    EXPECT_FALSE(segmenter.isNewPing(point(5000.0, 1.0)));

    segmenter.setTimeMode(false, 0.0095);
    EXPECT_EQ(PingSegmenter::Time, segmenter.mode());
    EXPECT_FALSE(segmenter.isNewPing(point(1.0, 0.0)));
    EXPECT_EQ(PingSegmenter::Time, segmenter.mode());
}

TEST(PingSegmenterTest, SpacingSplitsNothingBeforeFiftyOneDistances)
{
    PingSegmenter segmenter;
    segmenter.setSpacingMode(1, 4095);
    EXPECT_EQ(std::numeric_limits<double>::max(), segmenter.meanSpacing());
    // Points 1 m apart, then a jump of 100 m after every tenth point: the jumps before the
    // 51st distance are summed like any other.
    std::vector<PingBeam> points;
    double x = 0.0;
    for (int i = 0; i < 45; ++i) {
        x += (i % 10 == 9) ? 100.0 : 1.0;
        points.push_back(point(0.0, x));
    }
    EXPECT_TRUE(splits(segmenter, points).empty());
    EXPECT_EQ(44, segmenter.spacingCount());
}

TEST(PingSegmenterTest, SpacingSplitsOnAJumpAfterWarmUp)
{
    PingSegmenter segmenter;
    segmenter.setSpacingMode(1, 4095);
    std::vector<PingBeam> points;
    for (int i = 0; i < 60; ++i)
        points.push_back(point(0.0, i));
    points.push_back(point(0.0, 59.0 + 10.5)); // more than ten mean spacings
    points.push_back(point(0.0, 59.0 + 11.5));
    EXPECT_EQ((std::vector<int> { 60 }), splits(segmenter, points));
    EXPECT_DOUBLE_EQ(1.0, segmenter.meanSpacing());

    // A jump of exactly ten spacings is no split.
    segmenter.setSpacingMode(1, 4095);
    points.resize(60);
    points.push_back(point(0.0, 69.0));
    EXPECT_TRUE(splits(segmenter, points).empty());
}

TEST(PingSegmenterTest, CountModeSplitsAtTheLimit)
{
    PingSegmenter segmenter;
    segmenter.setCountMode(3);
    std::vector<PingBeam> points(8, point(1.0, 1.0));
    // start does nothing outside time mode: the point that opens a ping is not counted.
    EXPECT_EQ((std::vector<int> { 3, 7 }), splits(segmenter, points));
}
