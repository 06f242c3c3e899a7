#include "math/CatenaryFit.h"

#include <gtest/gtest.h>

using namespace Tvl::Math;

TEST(CatenaryFit, NothingBeforePoints)
{
    CatenaryFit fit;
    EXPECT_FALSE(fit.fit(4, 5));
    EXPECT_EQ(fit.evaluate(50).count(), 0u);
}

TEST(CatenaryFit, CollinearPointsStayOnTheirLine)
{
    PolyLine3D points;
    for (int i = 0; i < 5; ++i)
        points.addPoint(Point3D(10.0 + 2.0 * i, 20.0 - 1.0 * i, -5.0 + 0.5 * i));
    CatenaryFit fit;
    fit.setPoints(points);
    ASSERT_TRUE(fit.fit(4, 5));
    const PolyLine3D line = fit.evaluate(50);
    ASSERT_EQ(line.count(), 50u);
    for (const Point3D &p : line.points()) {
        // Parameter along the line from x; y and z must follow.
        const double s = (p.x - 10.0) / 2.0;
        EXPECT_NEAR(p.y, 20.0 - s, 1e-9);
        EXPECT_NEAR(p.z, -5.0 + 0.5 * s, 1e-9);
    }
}

TEST(CatenaryFit, TwoSamplesAreStartAndEnd)
{
    // A sag: z = cosh-like values over x; with as many control points as samples the spline
    // interpolates, so its ends are the first and last points.
    PolyLine3D points;
    const double z[] = { 4.0, 1.5, 0.2, 0.0, 0.3, 1.4, 4.2 };
    for (int i = 0; i < 7; ++i)
        points.addPoint(Point3D(i, 0.5 * i, z[i]));
    CatenaryFit fit;
    fit.setPoints(points);
    ASSERT_TRUE(fit.fit(4, 5));
    const PolyLine3D ends = fit.evaluate(2);
    ASSERT_EQ(ends.count(), 2u);
    const PolyLine3D many = fit.evaluate(11);
    EXPECT_NEAR(ends[0].x, many[0].x, 1e-12);
    EXPECT_NEAR(ends[1].z, many[10].z, 1e-12);
    // An open uniform spline starts at its first and ends at its last control point, which a
    // least-squares fit of a symmetric sag places near the end samples.
    EXPECT_NEAR(ends[0].x, 0.0, 0.2);
    EXPECT_NEAR(ends[1].x, 6.0, 0.2);

    ASSERT_TRUE(fit.fit(4, 7));
    const PolyLine3D exact = fit.evaluate(2);
    EXPECT_NEAR(exact[0].z, 4.0, 1e-9);
    EXPECT_NEAR(exact[1].z, 4.2, 1e-9);
    EXPECT_NEAR(exact[1].y, 3.0, 1e-9);
}

TEST(CatenaryFit, RefusesCountsThatAllowNoFit)
{
    PolyLine3D points;
    for (int i = 0; i < 4; ++i)
        points.addPoint(Point3D(i, i, i));
    CatenaryFit fit;
    fit.setPoints(points);
    EXPECT_FALSE(fit.fit(4, 5));
    EXPECT_FALSE(fit.fit(0, 3));
    EXPECT_FALSE(fit.fit(3, 3));
    EXPECT_TRUE(fit.fit(3, 4));
    EXPECT_EQ(fit.evaluate(1).count(), 1u);
}
