#include "math/Intersections.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::Math;

namespace {

constexpr double tolerance = 1e-9;

} // namespace

TEST(IntersectionsTest, SidesOfADirectedLine)
{
    // Eastward line: north of it is left.
    EXPECT_EQ(sideOfLine(0, 0, 1, 0, 0, 1), 1);
    EXPECT_EQ(sideOfLine(0, 0, 1, 0, 0, -1), -1);
    EXPECT_EQ(sideOfLine(0, 0, 1, 0, 2, 0), 0);
    // The tolerant test counts the other way round and ignores tiny offsets.
    EXPECT_EQ(sideOfLineTolerant(0, 0, 1, 0, 0, 1), -1);
    EXPECT_EQ(sideOfLineTolerant(0, 0, 1, 0, 0, -1), 1);
    EXPECT_EQ(sideOfLineTolerant(0, 0, 1, 0, 0.5, 1e-11), 0);
    EXPECT_EQ(sideOfLine(0, 0, 1, 0, 0.5, 1e-11), 1);
}

TEST(IntersectionsTest, ProjectionParameter)
{
    const struct
    {
        double x1, y1, x2, y2, px, py, expected;
    } cases[] = {
        { 0, 0, 10, 0, 5, 3, 0.5 }, { 0, 0, 10, 0, -5, 0, -0.5 }, { 0, 0, 10, 0, 15, -2, 1.5 },
        { 0, 0, 10, 0, 1e-10, 0, 0.0 }, // snapped to the ends
        { 0, 0, 10, 0, 10 - 1e-10, 0, 1.0 },
        { 2, 2, 2, 2, 3, 4, 0.0 }, // no line: the undivided product, which is 0
    };
    for (const auto &c : cases)
        EXPECT_EQ(projectionParameter(c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.expected);
}

TEST(IntersectionsTest, SignedOffsetIsPositiveToTheRight)
{
    const struct
    {
        double x1, y1, x2, y2, px, py, expected;
    } cases[] = {
        { 0, 0, 0, 10, 3, 5, 3.0 },
        { 0, 0, 0, 10, -3, 5, -3.0 },
        { 0, 0, 0, 10, 3, -4, 3.0 }, // from the line, not the segment
        { 0, 0, 0, 10, 0, 5, 0.0 },
        { 0, 0, 0, 10, 0, 0, 0.0 },
        { 1, 1, 1, 1, 5, 5, 0.0 },
        { 0, 0, 10, 10, 10, 0, std::sqrt(50.0) },
        // On the line far from the origin the cosine rounds past 1; no NaN.
        { 500000, 6000000, 500010, 6000010, 500005, 6000005, 0.0 },
    };
    for (const auto &c : cases) {
        const double offset = signedOffsetFromLine(c.x1, c.y1, c.x2, c.y2, c.px, c.py);
        EXPECT_NEAR(offset, c.expected, 1e-6) << c.px << "," << c.py;
    }
}

TEST(IntersectionsTest, PointInTriangle)
{
    const struct
    {
        double px, py;
        bool loose, strict;
    } cases[] = {
        { 1, 1, true, true },
        { 2, 0, true, false }, // edge
        { 2, 2, true, false }, // hypotenuse
        { 0, 0, true, false }, // vertex
        { 3, 3, false, false },
        { 5, 0, false, false }, // on the extension of an edge
        { -1, 1, false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        // Either winding gives the same answers.
        EXPECT_EQ(isPointInTriangle(c.px, c.py, 0, 0, 4, 0, 0, 4, false), c.loose);
        EXPECT_EQ(isPointInTriangle(c.px, c.py, 0, 0, 4, 0, 0, 4, true), c.strict);
        EXPECT_EQ(isPointInTriangle(c.px, c.py, 0, 0, 0, 4, 4, 0, false), c.loose);
        EXPECT_EQ(isPointInTriangle(c.px, c.py, 0, 0, 0, 4, 4, 0, true), c.strict);
    }
    // A triangle collapsed to a point holds everything.
    EXPECT_TRUE(isPointInTriangle(7, 8, 1, 1, 1, 1, 1, 1, true));
}

TEST(IntersectionsTest, AnglesBetweenAndInSectors)
{
    const struct
    {
        double reference, angle1, angle2;
        bool expected;
    } between[] = {
        { 10, 350, 30, true }, { 5, 10, 0, true },
        { 180, 350, 30, false }, // outside the smaller angle
        { 0, 0, 30, false }, // on an edge
        { 100, 10, 190, false }, // a half turn has no smaller side
    };
    for (const auto &c : between)
        EXPECT_EQ(isAngleBetween(c.reference, c.angle1, c.angle2), c.expected) << c.reference;

    const struct
    {
        double angle, centre, width;
        bool expected;
    } sectors[] = {
        { 10, 0, 90, true },
        { 350, 0, 40, true },
        { 45, 0, 90, false }, // edge
        { -45, 0, 90, false },
        { 0, 0, 180, false },
        { 0, 0, 200, false },
        { 181, 0, 10, false },
        { 0, 0, 0, false },
    };
    for (const auto &c : sectors)
        EXPECT_EQ(isAngleInSector(c.angle, c.centre, c.width), c.expected) << c.angle;
}

TEST(IntersectionsTest, IntersectBearings)
{
    const struct
    {
        double x1, y1, b1, x2, y2, b2;
        bool ok;
        double x, y;
    } cases[] = {
        { 0, 0, 45, 10, 0, 315, true, 5, 5 },
        { 1, 1, 30, 4, 1, 330, true, 2.5, 1 + 1.5 * std::sqrt(3.0) },
        { 0, 0, 0, 5, 5, 90, true, 0, 5 }, // first north-south
        { 5, 5, 270, 0, 0, 180, true, 0, 5 }, // second north-south
        { 3, 0, 360, 0, 7, 90, true, 3, 7 }, // a whole turn is still north-south
        { 0, 0, 10, 5, 0, 190, false, 0, 0 }, // opposite
        { 0, 0, 10, 5, 0, 10, false, 0, 0 },
        { 0, 0, 10, 5, 0, 370, false, 0, 0 }, // parallel a turn apart
        { 0, 0, 0, 5, 0, 360, false, 0, 0 },
        // Near north-south on grid coordinates the northing must not suffer.
        { 500000, 6000000, 1e-6, 499000, 6001000, 90, true,
            500000 + 1000 * std::tan(1e-6 * M_PI / 180), 6001000 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.b1 << " / " << c.b2);
        double x = 99.0;
        double y = 99.0;
        EXPECT_EQ(intersectBearings(c.x1, c.y1, c.b1, c.x2, c.y2, c.b2, x, y), c.ok);
        EXPECT_NEAR(x, c.x, 1e-6);
        EXPECT_NEAR(y, c.y, 1e-6);
    }
}

TEST(IntersectionsTest, IntersectLines)
{
    const struct
    {
        double x1, y1, x2, y2, x3, y3, x4, y4;
        bool ok;
        double x, y;
    } cases[] = {
        { 0, 0, 2, 2, 0, 2, 2, 0, true, 1, 1 },
        { 0, 0, 1, 1, 3, 0, 3, 1, true, 3, 3 }, // beyond both point pairs
        { 0, 0, 1, 0, 0, 1, 1, 1, false, 0, 0 },
        { 0, 0, 1, 0, 0, 1, 1, 1 + 1e-7, false, 0, 0 }, // nearly parallel
    };
    for (const auto &c : cases) {
        double x = 99.0;
        double y = 99.0;
        EXPECT_EQ(intersectLines(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, x, y), c.ok);
        EXPECT_NEAR(x, c.x, tolerance);
        EXPECT_NEAR(y, c.y, tolerance);

        double px = 99.0;
        double py = 99.0;
        const bool through
            = intersectLinesThroughPoints(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &px, &py);
        if (c.ok) {
            EXPECT_TRUE(through);
            EXPECT_NEAR(px, c.x, tolerance);
            EXPECT_NEAR(py, c.y, tolerance);
        }
    }
    // Without outputs, and with a pair of equal points that gives no line.
    EXPECT_TRUE(intersectLinesThroughPoints(0, 0, 2, 2, 0, 2, 2, 0));
    double x = 99.0;
    EXPECT_FALSE(intersectLinesThroughPoints(1, 1, 1, 1, 0, 2, 2, 0, &x));
    EXPECT_EQ(x, 0.0);
}

TEST(IntersectionsTest, IntersectSegmentsOnlyStrictlyInside)
{
    const struct
    {
        double x1, y1, x2, y2, x3, y3, x4, y4;
        bool ok;
        double x, y;
    } cases[] = {
        { 0, 0, 2, 2, 0, 2, 2, 0, true, 1, 1 }, { 0, 0, 4, 2, 1, 3, 3, -1, true, 2, 1 },
        { 0, 1, 4, 1, 2, 0, 2, 3, true, 2, 1 }, // axis-parallel segments count too
        { 0, 0, 2, 2, 2, 2, 4, 0, false, 0, 0 }, // shared end point
        { 0, 0, 4, 4, 2, 2, 4, 0, false, 0, 0 }, // end of one inside the other
        { 0, 1, 4, 1, 4, 0, 4, 3, false, 0, 0 }, // end of a horizontal segment
        { 0, 0, 1, 1, 0, 4, 4, 0, false, 0, 0 }, // the lines meet beyond the first
        { 0, 0, 1, 0, 0, 1, 1, 1, false, 0, 0 }, // parallel
        { 0, 0, 0, 0, 0, 1, 1, -1, false, 0, 0 }, // a point is no segment
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x3 << "," << c.y3 << " " << c.x4 << "," << c.y4);
        double x = 99.0;
        double y = 99.0;
        EXPECT_EQ(intersectSegments(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &x, &y), c.ok);
        EXPECT_NEAR(x, c.x, tolerance);
        EXPECT_NEAR(y, c.y, tolerance);
        // The order of the segments does not matter.
        EXPECT_EQ(intersectSegments(c.x3, c.y3, c.x4, c.y4, c.x1, c.y1, c.x2, c.y2), c.ok);
    }
}

TEST(IntersectionsTest, IntersectLineWithSegment)
{
    const struct
    {
        double x1, y1, x2, y2, x3, y3, x4, y4;
        bool ok;
        double x, y;
        bool eastward;
    } cases[] = {
        { 0, 0, 4, 0, 2, -1, 2, 1, true, 2, 0, true },
        { 4, 0, 0, 0, 2, -1, 2, 1, true, 2, 0, false },
        { 0, 0, 4, 0, 4, -1, 4, 1, true, 4, 0, true }, // the ends belong to the segment
        { 0, 0, 4, 0, 6, -1, 6, 1, false, 0, 0, true },
        { 0, 0, 0, 4, -1, 2, 1, 2, true, 0, 2, true }, // a north-running segment
        { 0, 4, 0, 0, -1, 2, 1, 2, true, 0, 2, true }, // bearing 180 counts as eastward
        { 0, 0, 0, 4, -1, 10, 1, 10, false, 0, 0, true }, // beyond its north end
        { 0, 0, 4, 0, 0, 1, 4, 1, false, 0, 0, true }, // parallel
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2
                                        << " / " << c.x3 << "," << c.y3);
        double x = 99.0;
        double y = 99.0;
        bool eastward = false;
        EXPECT_EQ(intersectLineWithSegment(
                      c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, x, y, eastward),
            c.ok);
        EXPECT_NEAR(x, c.x, tolerance);
        EXPECT_NEAR(y, c.y, tolerance);
        EXPECT_EQ(eastward, c.eastward);
    }
}

TEST(IntersectionsTest, LineAndCircle)
{
    const struct
    {
        double x1, y1, x2, y2, cx, cy, r;
        int count;
        double ax, ay, bx, by;
    } cases[] = {
        { -10, 0, 10, 0, 0, 0, 5, 2, 5, 0, -5, 0 },
        { -10, 5, 10, 5, 0, 0, 5, 1, 0, 5, 0, 0 }, // tangent
        { -10, 6, 10, 6, 0, 0, 5, 0, 0, 0, 0, 0 },
        { 1, 1, 1, 1, 0, 0, 5, 0, 0, 0, 0, 0 }, // two equal points give no line
        { 20, 0, 30, 0, 0, 0, 5, 2, 5, 0, -5, 0 }, // the line is unbounded
        // A small circle on grid coordinates.
        { 6418920.0, 11685164.0, 6418930.0, 11685164.0, 6418924.0, 11685164.0, 0.5, 2, 6418924.5,
            11685164.0, 6418923.5, 11685164.0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1);
        double ax = 99.0;
        double ay = 99.0;
        double bx = 99.0;
        double by = 99.0;
        EXPECT_EQ(intersectLineCircle(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, c.r, &ax, &ay, &bx, &by),
            c.count);
        EXPECT_NEAR(ax, c.ax, 1e-8);
        EXPECT_NEAR(ay, c.ay, 1e-8);
        EXPECT_NEAR(bx, c.bx, 1e-8);
        EXPECT_NEAR(by, c.by, 1e-8);
    }
    EXPECT_EQ(intersectLineCircle(-10, 0, 10, 0, 0, 0, 5), 2);
}

TEST(IntersectionsTest, Circumcircle)
{
    double cx = 99.0;
    double cy = 99.0;
    EXPECT_NEAR(circumcircle(0, 0, 2, 0, 0, 2, cx, cy), std::sqrt(2.0), tolerance);
    EXPECT_NEAR(cx, 1.0, tolerance);
    EXPECT_NEAR(cy, 1.0, tolerance);

    EXPECT_NEAR(circumcircle(500000, 6000000, 500002, 6000000, 500000, 6000002, cx, cy),
        std::sqrt(2.0), tolerance);
    EXPECT_NEAR(cx, 500001.0, tolerance);
    EXPECT_NEAR(cy, 6000001.0, tolerance);

    // Three points on the unit circle, in either order.
    EXPECT_NEAR(circumcircle(1, 0, 0, 1, -1, 0, cx, cy), 1.0, tolerance);
    EXPECT_NEAR(circumcircle(-1, 0, 0, 1, 1, 0, cx, cy), 1.0, tolerance);
    EXPECT_NEAR(cx, 0.0, tolerance);
    EXPECT_NEAR(cy, 0.0, tolerance);

    cx = 99.0;
    cy = 99.0;
    EXPECT_EQ(circumcircle(0, 0, 1, 1, 2, 2, cx, cy), -1.0);
    EXPECT_EQ(cx, 99.0);
    EXPECT_EQ(cy, 99.0);
}

TEST(IntersectionsTest, ClosestPointOfApproach)
{
    const struct
    {
        double x1, y1, speed1, course1, x2, y2, speed2, course2;
        double time, distance, ax, ay, bx, by;
    } cases[] = {
        // East-bound and north-bound crossing ahead.
        { 0, 0, 1, 90, 10, -5, 1, 0, 7.5, std::sqrt(12.5), 7.5, 0, 10, 2.5 },
        // Same velocity: now, at the present distance.
        { 0, 0, 2, 45, 10, 5, 2, 45, 0, std::sqrt(125.0), 0, 0, 10, 5 },
        // Moving away from a fixed object: the approach lies in the past.
        { 10, 0, 1, 90, 0, 0, 0, 0, -10, 0, 0, 0, 0, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.course1 << " / " << c.course2);
        double time = 0, distance = 0, ax = 0, ay = 0, bx = 0, by = 0;
        EXPECT_NEAR(closestPointOfApproach(c.x1, c.y1, c.speed1, c.course1, c.x2, c.y2, c.speed2,
                        c.course2, time, distance, ax, ay, bx, by),
            c.time, tolerance);
        EXPECT_NEAR(time, c.time, tolerance);
        EXPECT_NEAR(distance, c.distance, tolerance);
        EXPECT_NEAR(ax, c.ax, tolerance);
        EXPECT_NEAR(ay, c.ay, tolerance);
        EXPECT_NEAR(bx, c.bx, tolerance);
        EXPECT_NEAR(by, c.by, tolerance);
    }
}
