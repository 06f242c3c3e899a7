#include "decode/decoders/LidarRevolution.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;

TEST(LidarRevolutionTest, FallingAzimuthClosesTheRevolution)
{
    LidarRevolution revolution;
    LidarPoint point;
    for (const double azimuth : { 0.0, 100.0, 35900.0, 20.0, 40.0 })
        revolution.addFiring(point, azimuth);
    const auto closed = revolution.takeClosed();
    ASSERT_EQ(closed.size(), 1U);
    EXPECT_EQ(closed[0].size(), 3U);
    EXPECT_EQ(revolution.current().size(), 2U);
    EXPECT_TRUE(revolution.takeClosed().empty());
}

TEST(LidarRevolutionTest, RevolutionThatNeverTurnsOverIsClosedAtItsLimit)
{
    LidarRevolution revolution;
    LidarPoint point;
    for (std::size_t i = 0; i <= LidarRevolution::maximumPoints; ++i)
        revolution.addFiring(point, 500.0);
    const auto closed = revolution.takeClosed();
    ASSERT_EQ(closed.size(), 1U);
    EXPECT_EQ(closed[0].size(), LidarRevolution::maximumPoints);
    EXPECT_EQ(revolution.current().size(), 1U);
}
