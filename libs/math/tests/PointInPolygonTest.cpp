#include "math/PointInPolygon.h"
#include "math/PolyLine3D.h"

#include <gtest/gtest.h>

#include "LineFixtures.h"

#include <cmath>
#include <initializer_list>

using namespace Tvl::Math;
using LineFixtures::lineOf;

namespace {

PolyLine3D square()
{
    return lineOf({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
}

} // namespace

TEST(PointInPolygonTest, SquareInsideAndOnTheOutline)
{
    const struct
    {
        double x, y;
        bool inside;
    } cases[] = {
        { 5, 5, true },
        { 0, 5, false }, // left edge
        { 10, 5, true }, // right edge
        { 5, 0, false }, // bottom edge
        { 5, 10, true }, // top edge
        { 0, 0, false },
        { 10, 0, false },
        { 0, 10, false },
        { 10, 10, true },
        { 11, 5, false },
        { -1, 5, false },
        { 5, 10.5, false },
        { std::nan(""), 5, false },
    };
    PolyLine3D closed = square();
    closed.close();
    PolyLine3D reversed = square();
    reversed.reverse();
    for (const PolyLine3D &line : { square(), closed, reversed }) {
        for (bool useBox : { false, true }) {
            const PointInPolygon polygon(line, useBox);
            EXPECT_EQ(polygon.count(), 4);
            EXPECT_EQ(polygon.usesBox(), useBox);
            for (const auto &c : cases) {
                EXPECT_EQ(polygon.contains(c.x, c.y), c.inside)
                    << c.x << "," << c.y << " box " << useBox << " count " << line.count();
                EXPECT_EQ(polygon.containsPoint(Point3D(c.x, c.y, 99)), c.inside);
            }
        }
    }
}

TEST(PointInPolygonTest, NeighboursShareNoPointOfTheirCommonEdge)
{
    const PointInPolygon left(square());
    PolyLine3D rightLine = square();
    rightLine.translate(Point3D(10, 0));
    const PointInPolygon right(rightLine);
    for (double y : { 0.5, 5.0, 9.5 }) {
        EXPECT_NE(left.contains(10, y), right.contains(10, y)) << y;
    }
}

TEST(PointInPolygonTest, ALaterPassThroughTheSamePointIsDropped)
{
    // Through (5, 5) twice: without the second pass the ring is a square
    // with a notch from the right.
    const PointInPolygon polygon(
        lineOf({ { 0, 0 }, { 10, 0 }, { 5, 5 }, { 10, 10 }, { 0, 10 }, { 5, 5 } }));
    EXPECT_EQ(polygon.count(), 5);
    EXPECT_TRUE(polygon.contains(2, 5));
    EXPECT_TRUE(polygon.contains(8, 1));
    EXPECT_FALSE(polygon.contains(8, 5)); // in the notch
}

TEST(PointInPolygonTest, TooFewPointsHoldNothing)
{
    const PointInPolygon empty;
    EXPECT_EQ(empty.count(), 0);
    EXPECT_FALSE(empty.contains(0, 0));
    EXPECT_FALSE(empty.usesBox());
    EXPECT_TRUE(empty.bounds().isNull());

    const PointInPolygon two(lineOf({ { 0, 0 }, { 4, 4 }, { 0, 0 }, { 4, 4 } }));
    EXPECT_EQ(two.count(), 2);
    EXPECT_FALSE(two.contains(2, 2));
    EXPECT_FALSE(two.contains(0, 0));

    PointInPolygon cleared(square(), true);
    ASSERT_TRUE(cleared.contains(5, 5));
    cleared.clear();
    EXPECT_EQ(cleared.count(), 0);
    EXPECT_FALSE(cleared.contains(5, 5));
    EXPECT_FALSE(cleared.usesBox());
    EXPECT_TRUE(cleared.bounds().isNull());
}

TEST(PointInPolygonTest, TheFittedBoxPassesEveryInsidePoint)
{
    // A turned, thin, concave outline: the box is much tighter than the
    // axis-aligned bounds, and the two pre-checks must agree.
    const double c = std::cos(0.5);
    const double s = std::sin(0.5);
    PolyLine3D line;
    for (const Point3D &p :
        { Point3D(0, 0), Point3D(100, 0), Point3D(100, 10), Point3D(50, 3), Point3D(0, 10) })
        line.addPoint(Point3D(500000 + p.x * c - p.y * s, 6000000 + p.x * s + p.y * c));
    const PointInPolygon byRect(line, false);
    const PointInPolygon byBox(line, true);
    int inside = 0;
    // The grid never lands on the outline, where rounding may decide either way.
    for (double u = -4.9; u <= 105; u += 2.5) {
        for (double v = -4.75; v <= 15; v += 0.5) {
            const double x = 500000 + u * c - v * s;
            const double y = 6000000 + u * s + v * c;
            EXPECT_EQ(byRect.contains(x, y), byBox.contains(x, y)) << u << "," << v;
            inside += byBox.contains(x, y);
        }
    }
    EXPECT_GT(inside, 0);
    // The box's bounding rectangle holds the bounds of the vertices.
    EXPECT_TRUE(byBox.bounds().containsRect(Rect2D(byRect.bounds().left + 1e-6,
        byRect.bounds().top - 1e-6, byRect.bounds().right - 1e-6, byRect.bounds().bottom + 1e-6)));
}

TEST(PointInPolygonTest, LinesAndRectangles)
{
    const PointInPolygon polygon(square());
    EXPECT_TRUE(polygon.containsAll(PolyLine3D()));
    EXPECT_TRUE(polygon.containsAll(lineOf({ { 1, 1 }, { 9, 9 }, { 10, 10 } })));
    EXPECT_FALSE(polygon.containsAll(lineOf({ { 1, 1 }, { 11, 9 }, { 5, 5 } })));
    EXPECT_TRUE(polygon.containsRect(Rect2D(1, 9, 9, 1)));
    EXPECT_FALSE(polygon.containsRect(Rect2D(1, 9, 12, 1)));
    EXPECT_FALSE(polygon.containsRect(Rect2D(0, 10, 10, 0))); // left and bottom edges are out
}

TEST(PointInPolygonTest, Lists)
{
    PolyLine3D shifted = square();
    shifted.translate(Point3D(20, 0));
    const std::vector<PolyLine3D> lines = { square(), shifted };
    const std::vector<PointInPolygon> list = PointInPolygon::makeList(lines, true);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].contains(5, 5));
    EXPECT_FALSE(list[0].contains(25, 5));
    EXPECT_TRUE(list[1].contains(25, 5));
    EXPECT_TRUE(list[1].usesBox());

    std::vector<PointInPolygon> longer(5);
    PointInPolygon::buildList(longer, { shifted }, false);
    ASSERT_EQ(longer.size(), 1u);
    EXPECT_TRUE(longer[0].contains(25, 5));

    const PointInPolygon copy = list[1];
    EXPECT_TRUE(copy.contains(25, 5));
    EXPECT_EQ(copy.count(), 4);
}

TEST(PointInPolygonTest, TestPolygon)
{
    PointInPolygon polygon(square());
    polygon.setTestPolygon();
    EXPECT_EQ(polygon.count(), 125);
    EXPECT_FALSE(polygon.usesBox());
    const Rect2D bounds = polygon.bounds();
    EXPECT_GE(bounds.left, 6418923.95);
    EXPECT_LE(bounds.right, 6418924.94);
    EXPECT_GE(bounds.bottom, 11685164.14);
    EXPECT_LE(bounds.top, 11685165.30);
    EXPECT_GT(bounds.right - bounds.left, 0.9);
    EXPECT_TRUE(polygon.contains(6418924.445, 11685164.72));
    EXPECT_FALSE(polygon.contains(6418924.445, 11685165.35));
    EXPECT_FALSE(polygon.contains(5, 5));
}
