#include "math/PolyLine3D.h"

#include <gtest/gtest.h>

#include "LineFixtures.h"

#include <cmath>
#include <limits>

using LineFixtures::lineOf;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::Math::Rect2D;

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

TEST(PolyLine3DTest, ExtendStartAndEnd)
{
    const PolyLine3D straight = lineOf({ { 0, 0 }, { 2, 0 }, { 4, 0 } });
    struct Case
    {
        double distance;
        PolyLine3D expected;
    };
    const Case cases[] = {
        { -3, lineOf({ { 3, 0 }, { 4, 0 } }) },
        { -5, lineOf({ { 5, 0 }, { 4, 0 } }) },
        { -2, lineOf({ { 2, 0 }, { 2, 0 }, { 4, 0 } }) }, // lands on the second vertex
        { 1, lineOf({ { -1, 0 }, { 0, 0 }, { 2, 0 }, { 4, 0 } }) },
    };
    for (const Case &c : cases) {
        PolyLine3D line = straight;
        EXPECT_TRUE(line.extendStart(c.distance));
        EXPECT_TRUE(line.fuzzyEquals(c.expected, 1e-12)) << c.distance;
    }

    PolyLine3D atEnd = straight;
    EXPECT_TRUE(atEnd.extendEnd(1.5));
    EXPECT_TRUE(atEnd.fuzzyEquals(lineOf({ { 0, 0 }, { 2, 0 }, { 4, 0 }, { 5.5, 0 } }), 1e-12));
    atEnd = straight;
    EXPECT_TRUE(atEnd.extendEnd(-3));
    EXPECT_TRUE(atEnd.fuzzyEquals(lineOf({ { 0, 0 }, { 1, 0 } }), 1e-12));

    PolyLine3D unchanged = straight;
    EXPECT_FALSE(unchanged.extendStart(0.0));
    PolyLine3D closed = lineOf({ { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 0 } });
    EXPECT_FALSE(closed.extendEnd(2.0));
    EXPECT_FALSE(closed.appendPolar(2.0, 90.0));
    PolyLine3D single = lineOf({ { 1, 1 } });
    EXPECT_FALSE(single.prependPolar(2.0, 90.0));
    EXPECT_TRUE(unchanged.fuzzyEquals(straight, 0.0));
}

TEST(PolyLine3DTest, PolarEndsKeepZ)
{
    PolyLine3D line = lineOf({ { 0, 0, 5 }, { 10, 0, 6 } });
    EXPECT_TRUE(line.prependPolar(-2.0, 0.0)); // the absolute distance
    EXPECT_TRUE(line.appendPolar(3.0, 180.0));
    EXPECT_TRUE(
        line.fuzzyEquals(lineOf({ { 0, 2, 5 }, { 0, 0, 5 }, { 10, 0, 6 }, { 10, -3, 6 } }), 1e-12));
}

TEST(PolyLine3DTest, EditingVertices)
{
    PolyLine3D line = lineOf({ { 0, 0 }, { 1, 0 }, { 2, 0 } });
    line.removeRange(1, 2); // would reach the last vertex
    EXPECT_EQ(line.count(), 3u);
    line.removeRange(0, 0);
    EXPECT_EQ(line.count(), 3u);
    line.removeRange(0, 2);
    EXPECT_TRUE(line.fuzzyEquals(lineOf({ { 2, 0 } }), 0.0));

    line.insertPoint(0, { 7, 7 });
    line.insertPoint(2, { 8, 8 }); // the count appends
    line.insertPoints(1, lineOf({ { 1, 1 }, { 2, 2 } }));
    EXPECT_TRUE(
        line.fuzzyEquals(lineOf({ { 7, 7 }, { 1, 1 }, { 2, 2 }, { 2, 0 }, { 8, 8 } }), 0.0));
    EXPECT_TRUE(line.setPoint(4, 9, 9, 9));
    EXPECT_FALSE(line.setPoint(5, 9, 9, 9));
    EXPECT_EQ(line.at(4).z, 9.0);
    line.removeFirst();
    line.removeAt(1);
    line.removeAt(10);
    EXPECT_TRUE(line.fuzzyEquals(lineOf({ { 1, 1 }, { 2, 0 }, { 9, 9, 9 } }), 0.0));

    PolyLine3D empty;
    empty.removeFirst();
    EXPECT_TRUE(empty.isEmpty());
    line.clearAndRelease();
    EXPECT_TRUE(line.isEmpty());
    EXPECT_EQ(line.points().capacity(), 0u);
}

TEST(PolyLine3DTest, SetRectXYKeepsZ)
{
    PolyLine3D line = lineOf({ { 0, 0, 5 }, { 0, 0, 5 }, { 0, 0, 5 }, { 0, 0, 5 }, { 1, 1, 1 } });
    line.setRectXY(1, 2, 3, 4);
    EXPECT_TRUE(
        line.fuzzyEquals(lineOf({ { 1, 2, 5 }, { 3, 2, 5 }, { 3, 4, 5 }, { 1, 4, 5 } }), 0.0));
    PolyLine3D shortLine = lineOf({ { 0, 0, 5 } });
    shortLine.setRectXY(1, 2, 3, 4);
    EXPECT_TRUE(
        shortLine.fuzzyEquals(lineOf({ { 1, 2, 5 }, { 3, 2, 0 }, { 3, 4, 0 }, { 1, 4, 0 } }), 0.0));
    const PolyLine3D fromRect = PolyLine3D::fromRect(Rect2D(1, 4, 3, 2));
    EXPECT_TRUE(fromRect.fuzzyEquals(lineOf({ { 1, 4 }, { 3, 4 }, { 3, 2 }, { 1, 2 } }), 0.0));
}

TEST(PolyLine3DTest, SwapAxesAndSorts)
{
    struct Case
    {
        char a1, a2;
        bool n1, n2;
        Point3D expected;
    };
    const Case cases[] = {
        { 'x', 'Z', false, true, { 3, 2, -1 } },
        { 'Y', 'x', true, false, { 2, -1, 3 } },
        { 'q', 'z', false, false, { 3, 2, 1 } }, // anything else names x
        { 'z', 'Z', true, true, { 1, 2, 3 } }, // same axis negated twice
        { 'y', 'y', true, false, { 1, -2, 3 } },
    };
    for (const Case &c : cases) {
        PolyLine3D line = lineOf({ { 1, 2, 3 } });
        line.swapAxes(c.a1, c.a2, c.n1, c.n2);
        EXPECT_TRUE(line.fuzzyEquals(lineOf({ c.expected }), 0.0)) << c.a1 << c.a2;
    }

    PolyLine3D line = lineOf({ { 3, 1, 2 }, { 1, 2, 3 }, { 2, 3, 1 } });
    line.sortVertices();
    EXPECT_EQ(line.at(0).x, 1.0);
    EXPECT_EQ(line.at(2).x, 3.0);
    line.sortVerticesByY();
    EXPECT_EQ(line.at(0).y, 1.0);
    line.sortVerticesByZ();
    EXPECT_EQ(line.at(0).z, 1.0);
    EXPECT_EQ(line.at(2).z, 3.0);
}

TEST(PolyLine3DTest, Measures)
{
    const PolyLine3D line = lineOf({ { 0, 0, 0 }, { 3, 4, 0 }, { 3, 4, 12 }, { 6, 8, 1 } });
    EXPECT_DOUBLE_EQ(line.length2D(), 10.0);
    EXPECT_DOUBLE_EQ(line.length3D(), 5.0 + 12.0 + std::sqrt(25.0 + 121.0));
    EXPECT_NEAR(line.overallBearing(), std::atan2(6.0, 8.0) * 180.0 / M_PI, 1e-12);
    double minZ = 0.0;
    double maxZ = 0.0;
    EXPECT_DOUBLE_EQ(line.zRange(minZ, maxZ), 12.0);
    EXPECT_EQ(minZ, 0.0);
    EXPECT_EQ(maxZ, 12.0);
    EXPECT_DOUBLE_EQ(line.maxDistanceFrom({ 0, 0, 0 }), 13.0);
    EXPECT_EQ(line.nearestVertexIndex({ 3.1, 4.1, 100 }), 1); // z plays no part
    EXPECT_EQ(PolyLine3D().nearestVertexIndex({ 0, 0 }), -1);
    EXPECT_EQ(PolyLine3D().length2D(), 0.0);
    EXPECT_EQ(lineOf({ { 1, 1 } }).overallBearing(), 0.0);
    EXPECT_EQ(PolyLine3D().zRange(minZ, maxZ), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(minZ, std::numeric_limits<double>::max());

    // Centroid (3, 4, 3.25): the vertex (3, 4, 0) is nearer than (3, 4, 12).
    const Point3D nearest = line.nearestVertexToCentroid();
    EXPECT_EQ(nearest.z, 0.0);
    EXPECT_EQ(nearest.x, 3.0);
    double cx = 0.0, cy = 0.0, cz = 0.0;
    line.centroid(cx, cy, cz);
    EXPECT_DOUBLE_EQ(cz, 13.0 / 4.0);
}

TEST(PolyLine3DTest, SegmentTests)
{
    // End points count; parallel and collinear ones never meet.
    EXPECT_TRUE(PolyLine3D::segmentsIntersect(0, 0, 1, 1, 1, 1, 2, 0));
    EXPECT_FALSE(PolyLine3D::segmentsIntersect(0, 0, 2, 0, 1, 0, 3, 0));
    EXPECT_TRUE(PolyLine3D::segmentsIntersectPoints(0, 0, 2, 2, 0, 2, 2, 0));
    EXPECT_FALSE(PolyLine3D::segmentsIntersect(0, 0, 1, 0, 2, -1, 2, 1));

    const PolyLine3D line = lineOf({ { -1, 5 }, { 1, 5 } });
    EXPECT_TRUE(line.crossesSegment(0, 0, 0, 10));
    EXPECT_FALSE(lineOf({ { 0, 0 } }).crossesSegment(0, 0, 0, 10));
    EXPECT_TRUE(line.crossesRectEdges(Rect2D(0, 10, 10, 0)));
    EXPECT_FALSE(lineOf({ { 2, 2 }, { 3, 3 } }).crossesRectEdges(Rect2D(0, 10, 10, 0)));
}

TEST(PolyLine3DTest, ContainsAnyVertexOf)
{
    const PolyLine3D square = lineOf({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
    EXPECT_TRUE(square.containsAnyVertexOf(lineOf({ { 20, 20 }, { 5, 5 } })));
    EXPECT_FALSE(square.containsAnyVertexOf(lineOf({ { 20, 20 }, { -5, 5 } })));
    EXPECT_FALSE(square.containsAnyVertexOf(square));
    EXPECT_FALSE(lineOf({ { 0, 0 }, { 10, 10 } }).containsAnyVertexOf(lineOf({ { 5, 5 } })));
    // Even-odd: the bottom edge is inside, the top one outside.
    EXPECT_TRUE(square.containsAnyVertexOf(lineOf({ { 5, 0 } })));
    EXPECT_FALSE(square.containsAnyVertexOf(lineOf({ { 5, 10 } })));
}

TEST(PolyLine3DTest, PseudoAngle)
{
    const Point3D o(1, 1);
    EXPECT_EQ(Tvl::Math::pseudoAngle(o, { 2, 1 }), 0.0);
    EXPECT_EQ(Tvl::Math::pseudoAngle(o, { 1, 2 }), 90.0);
    EXPECT_EQ(Tvl::Math::pseudoAngle(o, { 0, 1 }), 180.0);
    EXPECT_EQ(Tvl::Math::pseudoAngle(o, { 1, 0 }), 270.0);
    EXPECT_EQ(Tvl::Math::pseudoAngle(o, { 2, 2 }), 45.0);
    EXPECT_EQ(Tvl::Math::pseudoAngle(o, { 2, 0 }), 315.0);
    EXPECT_EQ(Tvl::Math::pseudoAngle(o, o), 0.0);
    // Grows with the angle, without being equal to it.
    EXPECT_NEAR(Tvl::Math::pseudoAngle(o, { 3, 2 }), 30.0, 1e-12); // atan(0.5) = 26.6 degrees
}
