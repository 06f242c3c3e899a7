#include "math/AcrossCalculator.h"

#include <gtest/gtest.h>

using Tvl::Math::AcrossCalculator;

TEST(AcrossCalculatorTest, SectionBearingsOfTheViewPoints)
{
    struct Case
    {
        double angle;
        double east;
        double north;
        double across;
    };
    // Reference heading 0: aft view bearing 0, starboard -90, port +90.
    const Case cases[] = {
        { 0.0, 10.0, 0.0, 10.0 },
        { -90.0, 0.0, 10.0, 10.0 },
        { 90.0, 0.0, 10.0, -10.0 },
        { 180.0, 10.0, 0.0, -10.0 },
    };
    for (const Case &c : cases) {
        const AcrossCalculator frame(1000.0, 2000.0, c.angle);
        EXPECT_NEAR(frame.across(1000.0 + c.east, 2000.0 + c.north), c.across, 1e-9) << c.angle;
    }
}

TEST(AcrossCalculatorTest, PointAtLiesAtItsAcross)
{
    const AcrossCalculator frame(500.0, -300.0, 37.0);
    for (double a : { -12.5, 0.0, 3.0, 250.0 }) {
        const auto p = frame.pointAt(a, 0.0);
        EXPECT_NEAR(frame.across(p.x, p.y), a, 1e-9);
        EXPECT_EQ(p.z, 0.0);
    }
    // Along the bearing the across stays.
    const auto q = frame.pointAt(4.0, 100.0);
    EXPECT_NEAR(frame.across(q.x, q.y), 4.0, 1e-9);
    // Bearing 0: 10 m across is 10 m east.
    const auto east = AcrossCalculator(0.0, 0.0, 0.0).pointAt(10.0, 0.0);
    EXPECT_NEAR(east.x, 10.0, 1e-12);
    EXPECT_NEAR(east.y, 0.0, 1e-12);
}
