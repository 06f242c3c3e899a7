#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

using namespace Tvl::Math;

namespace {

PolyLine3D lineOf(std::initializer_list<Point3D> points)
{
    PolyLine3D line;
    for (const Point3D &p : points)
        line.addPoint(p);
    return line;
}

// The rectangle 100 by 10 from the origin, turned 30 degrees anticlockwise.
PolyLine3D turnedRectangle()
{
    const double c = std::cos(30.0 * M_PI / 180.0);
    const double s = std::sin(30.0 * M_PI / 180.0);
    PolyLine3D line;
    for (const Point3D &p : { Point3D(0, 0), Point3D(100, 0), Point3D(100, 10), Point3D(0, 10) })
        line.addPoint(Point3D(p.x * c - p.y * s, p.x * s + p.y * c));
    return line;
}

void expectBox(const OrientedBox2D &box, double cx, double cy, double width, double length,
    double heading, double tolerance)
{
    EXPECT_NEAR(box.center().x, cx, tolerance);
    EXPECT_NEAR(box.center().y, cy, tolerance);
    EXPECT_NEAR(box.width(), width, tolerance);
    EXPECT_NEAR(box.length(), length, tolerance);
    EXPECT_NEAR(box.heading(), heading, tolerance);
}

} // namespace

TEST(OrientedBox2DTest, DefaultAndDegenerateFits)
{
    const OrientedBox2D empty;
    expectBox(empty, 0, 0, 0, 0, 0, 0.0);
    EXPECT_TRUE(empty.boundingRect().isNull());
    EXPECT_TRUE(empty.contains(0, 0));
    EXPECT_FALSE(empty.contains(0, 1e-9));

    OrientedBox2D box;
    box.fitToLine(lineOf({ { 3, 4 }, { 9, 9 } }), true);
    box.fitToLine(PolyLine3D(), true);
    expectBox(box, 0, 0, 0, 0, 0, 0.0);

    box.fitToLine(lineOf({ { 3, 4, 7 } }), false);
    expectBox(box, 3, 4, 0, 0, 0, 0.0);
}

TEST(OrientedBox2DTest, AxisAlignedRectanglesKeepTheirAxes)
{
    for (bool widthLonger : { false, true }) {
        OrientedBox2D box;
        const PolyLine3D closedSquare
            = lineOf({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 0, 0 } });
        box.fitToLine(closedSquare, widthLonger);
        expectBox(box, 5, 5, 10, 10, 0, 0.0); // equal sides: no swap
        const Rect2D bounds = box.boundingRect();
        EXPECT_EQ(bounds.left, 0.0);
        EXPECT_EQ(bounds.bottom, 0.0);
        EXPECT_EQ(bounds.right, 10.0);
        EXPECT_EQ(bounds.top, 10.0);
        EXPECT_TRUE(box.contains(0, 0)); // corners and the outline are inside
        EXPECT_TRUE(box.contains(10, 5));
        EXPECT_FALSE(box.contains(10.001, 5));
    }

    // 20 east by 4 north: the length is made the longer side by turning a quarter.
    const PolyLine3D wide = lineOf({ { 0, 0 }, { 20, 0 }, { 20, 4 }, { 0, 4 } });
    OrientedBox2D box;
    box.fitToLine(wide, true);
    expectBox(box, 10, 2, 20, 4, 0, 0.0);
    box.fitToLine(wide, false);
    expectBox(box, 10, 2, 4, 20, 90, 1e-12);
    EXPECT_TRUE(box.contains(0, 0));
    EXPECT_TRUE(box.contains(20, 4));
    EXPECT_FALSE(box.contains(20, 4.001));
}

TEST(OrientedBox2DTest, TurnedRectangleGoesToTheSpreadFit)
{
    const PolyLine3D line = turnedRectangle();
    OrientedBox2D box;
    box.fitToLine(line, true);
    // The long side runs on bearing 60; with the width the long side the
    // heading is turned a quarter and folded to 330.
    expectBox(box, 40.80127018922194, 29.33012701892219, 100, 10, 330, 1e-9);
    for (const Point3D &p : line.points())
        EXPECT_TRUE(box.contains(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_TRUE(box.contains(0, 10)); // 8.66 across from the long side
    EXPECT_FALSE(box.contains(0, 12)); // 10.39 across

    box.fitToLine(line, false);
    expectBox(box, 40.80127018922194, 29.33012701892219, 10, 100, 60, 1e-9);
    const Rect2D bounds = box.boundingRect();
    EXPECT_NEAR(bounds.left, -5.0, 1e-9);
    EXPECT_NEAR(bounds.right, 86.60254037844388, 1e-9);
    EXPECT_NEAR(bounds.bottom, 0.0, 1e-9);
    EXPECT_NEAR(bounds.top, 58.66025403784438, 1e-9);
}

TEST(OrientedBox2DTest, AllVerticesOnOnePointKeepThePreviousShape)
{
    OrientedBox2D box;
    box.fitToLine(lineOf({ { 0, 0 }, { 20, 0 }, { 20, 4 }, { 0, 4 } }), true);
    box.fitToLine(lineOf({ { 7, 7 }, { 7, 7 }, { 7, 7 } }), true);
    expectBox(box, 10, 2, 20, 4, 0, 0.0);
}

TEST(OrientedBox2DTest, OrderSidesWithoutASwapChangesNothing)
{
    OrientedBox2D box;
    box.fitToLine(lineOf({ { 0, 0 }, { 20, 0 }, { 20, 4 }, { 0, 4 } }), true);
    box.orderSides(true);
    expectBox(box, 10, 2, 20, 4, 0, 0.0);
    box.orderSides(false);
    expectBox(box, 10, 2, 4, 20, 90, 1e-12);
    box.setHeading(400);
    EXPECT_EQ(box.heading(), 400.0); // stored as given
}
