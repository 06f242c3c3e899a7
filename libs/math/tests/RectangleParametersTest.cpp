#include "math/PlotXY.h"
#include "math/PolyLine3D.h"

#include <gtest/gtest.h>

#include "LineFixtures.h"

using namespace Tvl::Math;
using LineFixtures::lineOf;

TEST(RectangleParametersTest, FewerThanThreeVerticesGiveZeros)
{
    double cx = 1.0, cy = 1.0, s1 = 1.0, s2 = 1.0, h = 1.0;
    EXPECT_FALSE(lineOf({ Point3D(5, 5), Point3D(8, 9) }).rectangleParameters(cx, cy, s1, s2, h));
    EXPECT_EQ(cx, 0.0);
    EXPECT_EQ(cy, 0.0);
    EXPECT_EQ(s1, 0.0);
    EXPECT_EQ(s2, 0.0);
    EXPECT_EQ(h, 0.0);
}

TEST(RectangleParametersTest, TurnedRectangleFoldsHeadingBelowSouth)
{
    // 10 by 5, p2 at the origin, p1 10 m away on bearing 250, p0 and p3 5 m
    // further on bearing 340 (coordinates worked out by hand).
    const PolyLine3D line = lineOf({ Point3D(-11.107026924487428, 1.2782616706728573),
        Point3D(-9.396926207859085, -3.4202014332566852), Point3D(0, 0),
        Point3D(-1.710100716628343, 4.698463103929543) });
    double cx = 0, cy = 0, s1 = 0, s2 = 0, h = 0;
    ASSERT_TRUE(line.rectangleParameters(cx, cy, s1, s2, h));
    EXPECT_NEAR(cx, -5.553513462243714, 1e-9);
    EXPECT_NEAR(cy, 0.6391308353364287, 1e-9);
    EXPECT_NEAR(s1, 5.0, 1e-9);
    EXPECT_NEAR(s2, 10.0, 1e-9);
    EXPECT_DOUBLE_EQ(h, 70.0);
}

TEST(RectangleParametersTest, HeadingsUpToSouthStayAndAreRoundedToOneDecimal)
{
    struct Case
    {
        Point3D p1;
        double heading;
    };
    // p2 is the origin; the bearing from it to p1 is the heading before folding.
    const Case cases[] = {
        { Point3D(0, -10), 180.0 },
        { Point3D(10, 0), 90.0 },
        { Point3D(0, 10), 0.0 },
        { Point3D(-10, 0), 90.0 },
        // atan2(1, 100) = 0.5729 degrees
        { Point3D(1, 100), 0.6 },
    };
    for (const Case &c : cases) {
        double cx = 0, cy = 0, s1 = 0, s2 = 0, h = 0;
        ASSERT_TRUE(
            lineOf({ Point3D(c.p1.x + 1, c.p1.y + 1), c.p1, Point3D(0, 0) })
                .rectangleParameters(cx, cy, s1, s2, h));
        EXPECT_DOUBLE_EQ(h, c.heading) << c.p1.x << ", " << c.p1.y;
    }
}

TEST(PlotXYTest, SplitsVerticesAndClosesOnRequest)
{
    const PolyLine3D line = lineOf({ Point3D(1, 2, 9), Point3D(3, 4, 9), Point3D(5, 6, 9) });
    PlotXY xy;
    xy.setFromPolyLine(line, false);
    EXPECT_EQ(xy.x, QVector<double>({ 1, 3, 5 }));
    EXPECT_EQ(xy.y, QVector<double>({ 2, 4, 6 }));
    xy.setFromPolyLine(line, true);
    EXPECT_EQ(xy.x, QVector<double>({ 1, 3, 5, 1 }));
    EXPECT_EQ(xy.y, QVector<double>({ 2, 4, 6, 2 }));
    xy.setFromPolyLine(PolyLine3D(), true);
    EXPECT_TRUE(xy.x.isEmpty());
    EXPECT_TRUE(xy.y.isEmpty());
}
