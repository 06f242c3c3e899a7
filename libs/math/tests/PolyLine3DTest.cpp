#include "math/PolyLine3D.h"

#include <gtest/gtest.h>

#include <cmath>

using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::Math::Rect2D;

namespace {

PolyLine3D lineOf(std::initializer_list<Point3D> points)
{
    PolyLine3D line;
    for (const Point3D &p : points)
        line.addPoint(p);
    return line;
}

} // namespace

TEST(PolyLine3DTest, SetRectLeavesExactlyFourCorners)
{
    PolyLine3D line(6);
    line.setRect(Rect2D(1.0, 4.0, 3.0, 2.0));
    ASSERT_EQ(line.count(), 4u);
    EXPECT_TRUE(line.fuzzyEquals(lineOf({ { 1, 4 }, { 3, 4 }, { 3, 2 }, { 1, 2 } }), 0.0));
    EXPECT_FALSE(line.isClosed());
}

TEST(PolyLine3DTest, Close)
{
    PolyLine3D closed = lineOf({ { 0, 0 }, { 1, 0 }, { 0, 0 } });
    EXPECT_TRUE(closed.isClosed());
    EXPECT_FALSE(closed.close());
    EXPECT_EQ(closed.count(), 3u);

    PolyLine3D single = lineOf({ { 2, 3, 4 } });
    EXPECT_FALSE(single.isClosed());
    EXPECT_TRUE(single.close());
    EXPECT_EQ(single.count(), 2u);
    EXPECT_TRUE(single.isClosed());

    PolyLine3D empty;
    EXPECT_FALSE(empty.close());
    EXPECT_TRUE(empty.isEmpty());

    // z counts for closedness
    EXPECT_FALSE(lineOf({ { 0, 0, 0 }, { 1, 1, 1 }, { 0, 0, 1 } }).isClosed());
}

TEST(PolyLine3DTest, CentroidLeavesOutClosingVertex)
{
    const Point3D c = lineOf({ { 0, 0 }, { 2, 0 }, { 2, 2 }, { 0, 2 }, { 0, 0 } }).centroid();
    EXPECT_DOUBLE_EQ(c.x, 1.0);
    EXPECT_DOUBLE_EQ(c.y, 1.0);
    EXPECT_DOUBLE_EQ(c.z, 0.0);
    const Point3D e = PolyLine3D().centroid();
    EXPECT_EQ(e.x, 0.0);
    EXPECT_EQ(e.y, 0.0);
}

TEST(PolyLine3DTest, SignedAreaAndOrientation)
{
    PolyLine3D square = lineOf({ { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
    EXPECT_DOUBLE_EQ(square.signedArea(), 1.0);
    EXPECT_FALSE(square.isClockwise());
    PolyLine3D closedSquare = square;
    closedSquare.close();
    EXPECT_DOUBLE_EQ(closedSquare.signedArea(), 1.0);
    square.reverse();
    EXPECT_DOUBLE_EQ(square.signedArea(), -1.0);
    EXPECT_TRUE(square.isClockwise());
    EXPECT_DOUBLE_EQ(square.area(), 1.0);
    EXPECT_EQ(lineOf({ { 0, 0 }, { 1, 1 } }).area(), 0.0);
}

TEST(PolyLine3DTest, BoundsAndFuzzyEquality)
{
    double a = 7, b = 7, c = 7, d = 7;
    EXPECT_FALSE(PolyLine3D().bounds(a, b, c, d));
    EXPECT_EQ(a, 7.0);
    EXPECT_TRUE(PolyLine3D().boundingRect().isNull());

    const PolyLine3D line = lineOf({ { -1, 5 }, { 3, -2 }, { 0, 1 } });
    const Rect2D r = line.boundingRect();
    EXPECT_EQ(r.left, -1.0);
    EXPECT_EQ(r.top, 5.0);
    EXPECT_EQ(r.right, 3.0);
    EXPECT_EQ(r.bottom, -2.0);

    EXPECT_TRUE(line.fuzzyEquals(lineOf({ { -1.00005, 5 }, { 3, -2 }, { 0, 1.0001 } }), 0.0001));
    EXPECT_FALSE(line.fuzzyEquals(lineOf({ { -1.0002, 5 }, { 3, -2 }, { 0, 1 } }), 0.0001));
    EXPECT_FALSE(line.fuzzyEquals(lineOf({ { -1, 5 }, { 3, -2 } }), 0.0001));
}

TEST(PolyLine3DTest, SwapXY)
{
    PolyLine3D line = lineOf({ { 1, 2, 3 } });
    line.swapXY(true);
    EXPECT_TRUE(line.fuzzyEquals(lineOf({ { 2, 1, -3 } }), 0.0));
    line.swapXY(false);
    EXPECT_TRUE(line.fuzzyEquals(lineOf({ { 1, 2, -3 } }), 0.0));
}

TEST(PolyLine3DTest, SmoothingAveragesBlocks)
{
    PolyLine3D line;
    for (int i = 0; i < 100; ++i)
        line.addPoint(Point3D(i, 0, 0));
    PolyLine3D smoothed = line;
    smoothed.smooth(10);
    // Blocks of 11: ten vertices, the first at the mean of 0..10.
    ASSERT_EQ(smoothed.count(), 10u);
    EXPECT_DOUBLE_EQ(smoothed.at(0).x, 5.0);
    // Last block holds 99 alone.
    EXPECT_DOUBLE_EQ(smoothed.at(9).x, 99.0);

    PolyLine3D percent = line;
    percent.smoothPercent(10); // d = 10, blocks of 11
    EXPECT_TRUE(percent.fuzzyEquals(smoothed, 0.0));

    for (int p : { 0, 100, -5 }) {
        PolyLine3D unchanged = line;
        unchanged.smoothPercent(p);
        EXPECT_EQ(unchanged.count(), 100u) << p;
    }
    PolyLine3D halves = lineOf({ { 0, 0 }, { 2, 0 }, { 4, 0 } });
    halves.smooth(3); // blocks of 2
    EXPECT_TRUE(halves.fuzzyEquals(lineOf({ { 1, 0 }, { 4, 0 } }), 1e-12));
}

TEST(PolyLine3DTest, RemoveLast)
{
    PolyLine3D line = lineOf({ { 0, 0 }, { 1, 0 }, { 2, 0 } });
    line.removeLast();
    EXPECT_TRUE(line.fuzzyEquals(lineOf({ { 0, 0 }, { 1, 0 } }), 0.0));
    PolyLine3D empty;
    empty.removeLast();
    EXPECT_TRUE(empty.isEmpty());
}

TEST(PolyLine3DTest, AxisAlignedRectangle)
{
    const struct
    {
        PolyLine3D line;
        bool expected;
    } cases[] = {
        { lineOf({ { 0, 0 }, { 4, 0 }, { 4, 2 }, { 0, 2 } }), true },
        { lineOf({ { 4, 2 }, { 0, 0 }, { 0, 2 }, { 4, 0 } }), true }, // any order
        { lineOf({ { 0, 0, 1 }, { 4, 0, 2 }, { 4, 2, 3 }, { 0, 2, 4 } }), true }, // z plays no part
        { lineOf({ { 0, 0 }, { 4, 0 }, { 4, 2 }, { 0, 2 }, { 0, 0 } }),
            false }, // closed: five vertices
        { lineOf({ { 0, 1 }, { 1, 0 }, { 2, 1 }, { 1, 2 } }), false }, // rotated square
        { lineOf({ { 0, 0 }, { 4, 0 }, { 4, 2 }, { 4, 2 } }), false }, // a corner missing
        { lineOf({ { 0, 0 }, { 4, 0 }, { 4, 2 } }), false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.line.isAxisAlignedRectangle(), c.expected) << c.line.count();
}

TEST(PolyLine3DTest, RemoveDuplicatePoints)
{
    const double nan = std::nan("");
    const struct
    {
        PolyLine3D line;
        int32_t decimals;
        PolyLine3D expected;
    } cases[] = {
        // A closed line loses its closing vertex.
        { lineOf({ { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 }, { 0, 0 } }), -1,
            lineOf({ { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } }) },
        // Repeats anywhere go, the first occurrence stays; z is not compared.
        { lineOf({ { 0, 0 }, { 5, 5, 1 }, { 10, 0 }, { 5, 5, 2 }, { 0, 10 } }), -1,
            lineOf({ { 0, 0 }, { 5, 5, 1 }, { 10, 0 }, { 0, 10 } }) },
        { lineOf({ { 1.04, 2 }, { 0.96, 2 }, { 1.2, 2 } }), 1,
            lineOf({ { 1.04, 2 }, { 1.2, 2 } }) },
        { lineOf({ { 1.04, 2 }, { 0.96, 2 } }), -1, lineOf({ { 1.04, 2 }, { 0.96, 2 } }) },
        // A vertex with NaN repeats nothing.
        { lineOf({ { 1, 1 }, { nan, nan }, { 2, 2 } }), -1,
            lineOf({ { 1, 1 }, { nan, nan }, { 2, 2 } }) },
    };
    for (const auto &c : cases) {
        PolyLine3D line = c.line;
        line.removeDuplicatePoints(c.decimals);
        ASSERT_EQ(line.count(), c.expected.count());
        for (uint32_t i = 0; i < line.count(); ++i) {
            const Point3D &got = line.at(i);
            const Point3D &want = c.expected.at(i);
            EXPECT_TRUE((got.x == want.x || (std::isnan(got.x) && std::isnan(want.x)))
                && (got.y == want.y || (std::isnan(got.y) && std::isnan(want.y)))
                && got.z == want.z)
                << i;
        }
    }
}
