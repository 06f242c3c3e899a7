#include "math/GridPyramid.h"
#include "math/PolyLine3D.h"
#include "math/TinTriangle.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Tvl::Math;

TEST(GridPyramidTest, UnsetPyramid)
{
    GridPyramid pyramid;
    EXPECT_FALSE(pyramid.isSet());
    EXPECT_EQ(std::numeric_limits<double>::lowest(), pyramid.originX());
    EXPECT_EQ(std::numeric_limits<double>::lowest(), pyramid.firstCentreX());
    EXPECT_EQ(std::numeric_limits<double>::max(), pyramid.originY());
    EXPECT_EQ(std::numeric_limits<double>::max(), pyramid.firstCentreY());
    double size = 1.0;
    for (int level = 0; level < GridPyramid::LevelCount; ++level) {
        EXPECT_EQ(size, pyramid.cellWidth(level));
        EXPECT_EQ(size, pyramid.cellHeight(level));
        size *= 2.0;
    }
    EXPECT_EQ(524288.0, pyramid.cellWidth(19));
    EXPECT_TRUE(pyramid.cellRect(0, 0, 0).isNull());
}

TEST(GridPyramidTest, GridAroundACentre)
{
    GridPyramid pyramid(100, 200, 2, 4);
    EXPECT_TRUE(pyramid.isSet());
    EXPECT_EQ(99.0, pyramid.originX());
    EXPECT_EQ(198.0, pyramid.originY());
    EXPECT_EQ(100.0, pyramid.firstCentreX());
    EXPECT_EQ(200.0, pyramid.firstCentreY());
    EXPECT_EQ(16.0, pyramid.cellWidth(3));
    EXPECT_EQ(32.0, pyramid.cellHeight(3));
    EXPECT_EQ(1048576.0, pyramid.cellWidth(19));

    const Rect2D cell = pyramid.cellRect(-1, 2, 1);
    EXPECT_EQ(95.0, cell.left);
    EXPECT_EQ(99.0, cell.right);
    EXPECT_EQ(214.0, cell.bottom);
    EXPECT_EQ(222.0, cell.top);

    GridPyramid square(0, 0, 10);
    EXPECT_EQ(-5.0, square.originX());
    EXPECT_EQ(10.0, square.cellHeight(0));
    square.reset();
    EXPECT_FALSE(square.isSet());
    square.setGrid(0, 0, 10, 10);
    EXPECT_EQ(5.0, square.firstCentreY());
}

TEST(GridPyramidTest, CellsTouching)
{
    GridPyramid pyramid;
    pyramid.setGrid(0, 0, 10, 10);
    const std::vector<GridPyramid::CellIndex> square { { 0, 2 }, { 1, 2 }, { 2, 2 }, { 0, 1 },
        { 1, 1 }, { 2, 1 }, { 0, 0 }, { 1, 0 }, { 2, 0 } };
    EXPECT_EQ(square, pyramid.cellsTouching(Rect2D(5, 25, 25, 5), 0));
    // Level 1 cells are 20 wide.
    const std::vector<GridPyramid::CellIndex> coarse { { 0, 1 }, { 1, 1 }, { 0, 0 }, { 1, 0 } };
    EXPECT_EQ(coarse, pyramid.cellsTouching(Rect2D(5, 25, 25, 5), 1));

    // A triangle leaves out the cell its bounding box covers but it does not reach.
    PolyLine3D triangle;
    triangle.addPoint(Point3D(1, 1));
    triangle.addPoint(Point3D(19, 1));
    triangle.addPoint(Point3D(1, 19));
    const std::vector<GridPyramid::CellIndex> corner { { 0, 1 }, { 0, 0 }, { 1, 0 } };
    EXPECT_EQ(corner, pyramid.cellsTouching(triangle, 0));

    PolyLine3D segment;
    segment.addPoint(Point3D(1, 1));
    segment.addPoint(Point3D(29, 29));
    EXPECT_TRUE(pyramid.cellsTouching(segment, 0).empty());
    EXPECT_TRUE(GridPyramid().cellsTouching(triangle, 0).empty());
}

TEST(TinTriangleTest, HeightOnAPlane)
{
    // The plane z = x + 2y.
    Point3D a(0, 0, 0);
    Point3D b(10, 0, 10);
    Point3D c(0, 10, 20);
    const TinTriangle triangle(&a, &b, &c, true);
    EXPECT_EQ(0.0, interpolateInTriangle(triangle, 0, 0));
    EXPECT_DOUBLE_EQ(15.0, interpolateInTriangle(triangle, 5, 5));
    EXPECT_DOUBLE_EQ(6.0, interpolateInTriangle(triangle, 2, 2));
    // Outside by the same weights.
    EXPECT_DOUBLE_EQ(50.0, interpolateInTriangle(triangle, 20, 15));

    Point3D d(5, 5, 9);
    Point3D e(10, 10, -3);
    const TinTriangle collinear(&a, &d, &e, true);
    EXPECT_DOUBLE_EQ(2.0, interpolateInTriangle(collinear, 1, 7));
}

TEST(TinTriangleTest, OwnedAndBorrowedCorners)
{
    TinTriangle own;
    EXPECT_TRUE(own.ownsVertices());
    EXPECT_EQ(0.00001, own.tolerance());
    EXPECT_EQ(1e-10, own.fineTolerance());
    EXPECT_EQ(0.0, own.vertex(2).z);

    Point3D a(1, 2, 3);
    Point3D b(4, 5, 6);
    Point3D c(7, 8, 9);
    TinTriangle borrowed(&a, &b, &c, true);
    EXPECT_FALSE(borrowed.ownsVertices());

    // An owner copies the values; the caller's points stay apart from it.
    own = borrowed;
    EXPECT_EQ(6.0, own.vertex(1).z);
    own.vertex(1).z = 60.0;
    EXPECT_EQ(6.0, b.z);

    // A borrower takes over the other's corners.
    Point3D p, q, r;
    TinTriangle other(&p, &q, &r, true);
    other = own;
    EXPECT_EQ(&own.vertex(1), &other.vertex(1));
    const TinTriangle &itself = other;
    other = itself;
    EXPECT_EQ(60.0, other.vertex(1).z);

    // Given corners that the triangle owns are freed with it (checked by the leak sanitizer).
    TinTriangle taken(new Point3D(1, 1, 1), new Point3D(2, 2, 2), new Point3D(3, 3, 3), false);
    const TinTriangle copy(taken);
    EXPECT_NE(&copy.vertex(0), &taken.vertex(0));
    EXPECT_EQ(2.0, copy.vertex(1).x);
}
