#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"

#include <gtest/gtest.h>

#include "LineFixtures.h"

#include <cmath>
#include <initializer_list>

using namespace Tvl::Math;
using LineFixtures::lineOf;

namespace {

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

TEST(OrientedBox2DTest, AllVerticesOnOnePointGiveABoxOfSizeZeroThere)
{
    // Not the box fitted before, nor the 2 x 2 start box of the constructor.
    OrientedBox2D box;
    box.fitToLine(lineOf({ { 0, 0 }, { 20, 0 }, { 20, 4 }, { 0, 4 } }), true);
    box.fitToLine(lineOf({ { 7, 7 }, { 7, 7 }, { 7, 7 } }), true);
    expectBox(box, 7, 7, 0, 0, 0, 0.0);
    expectBox(OrientedBox2D(lineOf({ { 300, 400 }, { 300, 400 } }), false), 300, 400, 0, 0, 0, 0.0);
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

TEST(OrientedBox2DTest, SetPlacesTheCornersByHeading)
{
    const OrientedBox2D box(Point3D(0, 0), 2, 10, 90);
    const PolyLine3D corners = box.toPolyLine();
    ASSERT_EQ(corners.count(), 4u);
    // Rear left, rear right, front right, front left.
    EXPECT_NEAR(corners.at(3).x, 5, 1e-12);
    EXPECT_NEAR(corners.at(3).y, 1, 1e-12);
    EXPECT_NEAR(corners.at(2).x, 5, 1e-12);
    EXPECT_NEAR(corners.at(2).y, -1, 1e-12);
    EXPECT_NEAR(box.topLeft().x, 5, 1e-12);
    EXPECT_NEAR(box.topLeft().y, 1, 1e-12);
    EXPECT_NEAR(box.toGteBox().axis[0][1], -1, 1e-12);
    EXPECT_NEAR(box.toGteBox().axis[1][0], 1, 1e-12);
    EXPECT_GT(corners.signedArea(), 0.0);

    const OrientedBox2D turned(Point3D(1, 2), 4, 6, 400);
    EXPECT_EQ(turned.heading(), 400.0);
    const OrientedBox2D copy = turned;
    EXPECT_EQ(copy.heading(), 400.0);
    EXPECT_NEAR(OrientedBox2D(turned.toGteBox()).heading(), 40.0, 1e-9);
}

TEST(OrientedBox2DTest, DefaultBoxAndSetters)
{
    OrientedBox2D box;
    EXPECT_TRUE(box.isNull());
    EXPECT_EQ(box.toPolyLine().count(), 4u);
    EXPECT_EQ(box.toPolyLine().at(2).x, 0.0);
    box.setWidth(-4);
    box.setLength(6);
    EXPECT_EQ(box.width(), 4.0);
    EXPECT_EQ(box.length(), 6.0);
    EXPECT_FALSE(box.isNull());
    box.setCenter(Point3D(1, 2, 3));
    EXPECT_EQ(box.center().z, 0.0);
    EXPECT_EQ(box, OrientedBox2D(Point3D(1, 2), 4, 6, 0));
    EXPECT_NE(box, OrientedBox2D(Point3D(1, 2), 4, 6, 1));
    box.clear();
    EXPECT_TRUE(box.isNull());

    OrientedBox2D fromCorner;
    fromCorner.setFromTopLeft(Point3D(-2, 3), 4, 6, 0);
    expectBox(fromCorner, 0, 0, 4, 6, 0, 1e-12);
    const OrientedBox2D fromRect(Rect2D(1, 6, 5, 2));
    expectBox(fromRect, 3, 4, 4, 4, 0, 0.0);
}

TEST(OrientedBox2DTest, ContainmentAndOverlap)
{
    const OrientedBox2D box(Rect2D(0, 10, 10, 0));
    EXPECT_TRUE(box.containsPoint(Point3D(10, 10)));
    EXPECT_TRUE(box.containsRect(Rect2D(0, 10, 10, 0)));
    EXPECT_FALSE(box.containsRect(Rect2D(0, 11, 10, 0)));
    EXPECT_TRUE(box.containsLine(PolyLine3D()));
    EXPECT_FALSE(box.containsLine(lineOf({ { 5, 5 }, { 12, 5 } })));

    EXPECT_TRUE(box.intersects(OrientedBox2D(Point3D(12, 5), 4, 4, 0))); // touching
    EXPECT_FALSE(box.intersects(OrientedBox2D(Point3D(12.1, 5), 4, 4, 0)));
    // A diamond whose corner is near the box's corner but apart from it.
    EXPECT_FALSE(box.intersects(OrientedBox2D(Point3D(12, 12), 2, 2, 45)));
    EXPECT_TRUE(box.intersects(OrientedBox2D(Point3D(10.5, 10.5), 2, 2, 45)));
    EXPECT_TRUE(box.intersectsRect(Rect2D(9, 20, 20, 9)));

    const PolyLine3D same = box.intersection(box);
    EXPECT_EQ(same.count(), 4u);
    EXPECT_NEAR(same.area(), 100.0, 1e-12);
    EXPECT_GT(same.signedArea(), 0.0);
    const PolyLine3D overlap = box.intersection(OrientedBox2D(Point3D(10, 10), 10, 10, 0));
    EXPECT_NEAR(overlap.area(), 25.0, 1e-12);
    // A diamond over a corner leaves the triangle (8, 10), (10, 10), (10, 8).
    const PolyLine3D corner
        = box.intersection(OrientedBox2D(Point3D(10, 10), std::sqrt(8.0), std::sqrt(8.0), 45));
    EXPECT_NEAR(corner.area(), 2.0, 1e-9);
    EXPECT_TRUE(box.intersection(OrientedBox2D(Point3D(30, 30), 2, 2, 0)).isEmpty());
}

TEST(OrientedBox2DTest, InflateScaleMove)
{
    OrientedBox2D box(Point3D(0, 0), 4, 10, 0);
    box.inflate(-3);
    EXPECT_EQ(box.width(), 0.0);
    EXPECT_EQ(box.length(), 4.0);
    box.scale(-2);
    EXPECT_EQ(box.length(), 8.0);

    const OrientedBox2D north(Point3D(0, 0), 4, 10, 0);
    EXPECT_NEAR(north.moved(OrientedBox2D::eRight).center().x, 4, 1e-12);
    EXPECT_NEAR(north.moved(OrientedBox2D::eUp).center().y, 10, 1e-12);
    EXPECT_NEAR(north.moved(OrientedBox2D::eDown).center().y, -10, 1e-12);
    EXPECT_NEAR(north.moved(OrientedBox2D::eLeft).center().x, -4, 1e-12);
    const OrientedBox2D east(Point3D(0, 0), 4, 10, 90);
    EXPECT_NEAR(east.moved(OrientedBox2D::eRight).center().x, 10, 1e-12);
    EXPECT_NEAR(east.moved(OrientedBox2D::eUp).center().y, 4, 1e-12);
    EXPECT_EQ(east.center().x, 0.0); // the box itself stays
}

TEST(OrientedBox2DTest, SplitIntoCells)
{
    const OrientedBox2D box(Point3D(0, 0), 6, 4, 0);
    const std::vector<OrientedBox2D::Cell> cells = box.split(2, 3);
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells.front().column, 0);
    EXPECT_EQ(cells.front().row, 0);
    expectBox(cells.front().box, -2, -1, 2, 2, 0, 1e-12);
    EXPECT_EQ(cells.back().column, 2);
    EXPECT_EQ(cells.back().row, 1);
    expectBox(cells.back().box, 2, 1, 2, 2, 0, 1e-12);
    expectBox(cells[1].box, 0, -1, 2, 2, 0, 1e-12); // left to right within a row
    EXPECT_TRUE(box.split(0, 3).empty());
    EXPECT_TRUE(box.split(2, -1).empty());
}

TEST(OrientedBox2DTest, OrderSidesFoldsTheHeading)
{
    OrientedBox2D box(Point3D(0, 0), 10, 4, 30);
    box.orderSides(false);
    expectBox(box, 0, 0, 4, 10, 300, 1e-12);
    OrientedBox2D other(Point3D(0, 0), 10, 4, 200);
    other.orderSides(false);
    expectBox(other, 0, 0, 4, 10, 290, 1e-12);
}

TEST(OrientedBox2DTest, ExtendToAPoint)
{
    OrientedBox2D box;
    box.extendTo(Point3D(0, 10));
    expectBox(box, 0, 10, 0, 0, 0, 0.0);
    box.extendTo(Point3D(4, 20));
    expectBox(box, 2, 15, 4, 10, 0, 1e-12);
    box.extendTo(Point3D(3, 14)); // inside
    expectBox(box, 2, 15, 4, 10, 0, 1e-12);

    OrientedBox2D atOrigin(Point3D(0, 0), 0, 0, 0);
    atOrigin.extendTo(Point3D(5, 5));
    expectBox(atOrigin, 5, 5, 0, 0, 0, 0.0);
    OrientedBox2D turned(Point3D(0, 0), 0, 0, 45);
    turned.extendTo(Point3D(5, 5));
    expectBox(turned, 5, 5, 0, 0, 45, 0.0);
}

TEST(OrientedBox2DTest, FitToRectAndAroundTwoBoxes)
{
    OrientedBox2D box;
    box.fitToRect(Rect2D(0, 2, 4, 0), 90);
    expectBox(box, 2, 1, 2, 4, 90, 1e-12);

    const OrientedBox2D a(Point3D(0, 0), 2, 2, 0);
    const OrientedBox2D b(Point3D(10, 0), 2, 2, 0);
    const OrientedBox2D both(a.toGteBox(), b.toGteBox());
    expectBox(both, 5, 0, 12, 2, 0, 1e-9);
    const OrientedBox2D onlyB(OrientedBox2D().toGteBox(), b.toGteBox());
    EXPECT_EQ(onlyB, OrientedBox2D(b.toGteBox()));
    EXPECT_TRUE(OrientedBox2D(OrientedBox2D().toGteBox(), OrientedBox2D().toGteBox()).isNull());
}
