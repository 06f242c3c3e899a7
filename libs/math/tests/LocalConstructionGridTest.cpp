#include "math/LocalConstructionGrid.h"

#include "math/Point3D.h"

#include <gtest/gtest.h>

#include <cmath>

using Tvl::Math::IGeoTransform;
using Tvl::Math::LocalConstructionGrid;
using Tvl::Math::Point3D;

namespace {
const Point3D sourceA(10000.0, 20000.0, 0.0);
const Point3D targetA(433288.21, 5871305.62, 0.0);
const Point3D sourceB(12350.21, 20000.0, 0.0);
const Point3D targetB(435618.19, 5871607.03, 0.0);

void expectPoint(const Point3D &got, const Point3D &expected, double tolerance)
{
    EXPECT_NEAR(got.x, expected.x, tolerance);
    EXPECT_NEAR(got.y, expected.y, tolerance);
    EXPECT_NEAR(got.z, expected.z, tolerance);
}

Point3D forward(LocalConstructionGrid &grid, Point3D p)
{
    EXPECT_TRUE(grid.transform(p));
    return p;
}

Point3D inverse(LocalConstructionGrid &grid, Point3D p)
{
    EXPECT_TRUE(grid.inverseTransform(p));
    return p;
}
} // namespace

TEST(LocalConstructionGridTest, DefaultIsUndefined)
{
    LocalConstructionGrid grid;
    EXPECT_FALSE(grid.isDefined());
    double sx = 0.0;
    double sy = 0.0;
    grid.scaleFactors(sx, sy, nullptr);
    EXPECT_EQ(sx, 1.0);
    EXPECT_EQ(sy, 1.0);
    EXPECT_EQ(grid.gridConvergence(nullptr, true), 0.0);
    EXPECT_EQ(grid.scaleFactor(nullptr), 1.4142135623730951);
    EXPECT_EQ(grid.linearUnits(), 1.0);
    EXPECT_EQ(grid.geodeticDistance(sourceA, sourceB, true), 0.0);
}

TEST(LocalConstructionGridTest, FromPointPairs)
{
    LocalConstructionGrid grid(sourceA, targetA, sourceB, targetB);
    ASSERT_TRUE(grid.isDefined());
    EXPECT_NEAR(grid.gridConvergence(nullptr, false), 7.370940892893927, 1e-12);
    double sx = 0.0;
    double sy = 0.0;
    grid.scaleFactors(sx, sy, nullptr);
    EXPECT_NEAR(sx, 0.9996530343499248, 1e-15);
    EXPECT_NEAR(sy, 0.9996530343499248, 1e-15);
    EXPECT_NEAR(grid.scaleFactor(nullptr), 0.9996530343499248 * std::sqrt(2.0), 1e-15);

    // The origin lands on the translation.
    expectPoint(
        forward(grid, Point3D()), Point3D(425939.24969432654, 5850195.293688734, 0.0), 1e-8);

    const struct
    {
        Point3D source;
        Point3D target;
    } pairs[] = {
        { sourceA, targetA },
        { sourceB, targetB },
        { Point3D(11000.0, 21000.0, 5.0), Point3D(434151.35414456576, 5872425.260372563, 5.0) },
    };
    for (const auto &p : pairs) {
        expectPoint(forward(grid, p.source), p.target, 1e-8);
        expectPoint(inverse(grid, p.target), p.source, 1e-8);
    }
}

TEST(LocalConstructionGridTest, SetParametersCarriesBearingsAndHeights)
{
    // Source bearing 90 becomes target bearing 0: a quarter turn to the left.
    LocalConstructionGrid grid(
        Point3D(100.0, 200.0, 1.0), Point3D(0.0, 0.0, 4.0), 90.0, 0.0, 2.0, 2.0);
    EXPECT_TRUE(grid.isDefined());
    EXPECT_EQ(grid.gridConvergence(nullptr, false), 90.0);
    expectPoint(forward(grid, Point3D(100.0, 200.0, 1.0)), Point3D(0.0, 0.0, 4.0), 1e-12);
    // One unit east of the reference: two units north of the target.
    expectPoint(forward(grid, Point3D(101.0, 200.0, 0.0)), Point3D(0.0, 2.0, 3.0), 1e-12);
    expectPoint(inverse(grid, Point3D(0.0, 2.0, 3.0)), Point3D(101.0, 200.0, 0.0), 1e-12);
}

TEST(LocalConstructionGridTest, UnequalScalesKeepTheReferencePoint)
{
    const Point3D p(10.0, 20.0, 0.0);
    const Point3D q(500.0, 700.0, 0.0);
    LocalConstructionGrid grid;
    grid.setParameters(p, q, 30.0, 0.0, 2.0, 3.0);
    expectPoint(forward(grid, p), q, 1e-9);
    expectPoint(inverse(grid, q), p, 1e-9);

    // Without rotation the scales are independent and the inverse is exact.
    grid.setParameters(p, q, 45.0, 45.0, 2.0, 3.0);
    expectPoint(forward(grid, Point3D(11.0, 21.0, 0.0)), Point3D(502.0, 703.0, 0.0), 1e-9);
    expectPoint(inverse(grid, Point3D(502.0, 703.0, 0.0)), Point3D(11.0, 21.0, 0.0), 1e-9);
}

TEST(LocalConstructionGridTest, IdenticalSourcePointsChangeNothing)
{
    LocalConstructionGrid undefined(sourceA, targetA, sourceA, targetB);
    EXPECT_FALSE(undefined.isDefined());
    EXPECT_EQ(undefined.gridConvergence(nullptr, false), 0.0);

    LocalConstructionGrid grid(sourceA, targetA, sourceB, targetB);
    // Same x, y but another height still counts as the same point.
    grid.setFromPointPairs(Point3D(1.0, 2.0, 0.0), Point3D(), Point3D(1.0, 2.0, 9.0), Point3D());
    EXPECT_TRUE(grid.isDefined());
    EXPECT_NEAR(grid.gridConvergence(nullptr, false), 7.370940892893927, 1e-12);
}

TEST(LocalConstructionGridTest, ResetRestoresDefaults)
{
    LocalConstructionGrid grid(sourceA, targetA, sourceB, targetB);
    grid.reset();
    EXPECT_FALSE(grid.isDefined());
    EXPECT_EQ(grid.gridConvergence(nullptr, false), 0.0);
    EXPECT_EQ(grid.scaleFactor(nullptr), 1.4142135623730951);
}

TEST(LocalConstructionGridTest, CloneIsIndependent)
{
    LocalConstructionGrid original(sourceA, targetA, sourceB, targetB);
    const std::unique_ptr<IGeoTransform> copy = original.clone();
    auto *grid = dynamic_cast<LocalConstructionGrid *>(copy.get());
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isDefined());
    expectPoint(forward(*grid, sourceB), targetB, 1e-8);

    grid->setParameters(Point3D(), Point3D(), 10.0, 0.0, 1.0, 1.0);
    EXPECT_EQ(grid->gridConvergence(nullptr, false), 10.0);
    EXPECT_NEAR(original.gridConvergence(nullptr, false), 7.370940892893927, 1e-12);
    expectPoint(forward(original, sourceB), targetB, 1e-8);

    LocalConstructionGrid copied = original;
    original.reset();
    EXPECT_TRUE(copied.isDefined());
    expectPoint(forward(copied, sourceB), targetB, 1e-8);
}
