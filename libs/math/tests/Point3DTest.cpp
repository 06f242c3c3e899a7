#include "math/Point3D.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <cmath>

using Tvl::Math::Point3D;

TEST(Point3DTest, DefaultIsOrigin)
{
    const Point3D p;
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(p.z, 0.0);
}

TEST(Point3DTest, Arithmetic)
{
    const Point3D a(1.0, 2.0, 3.0);
    const Point3D b(10.0, 20.0, 30.0);
    const Point3D sum = a + b;
    const Point3D diff = a - b;
    const Point3D half = b / 4.0;
    EXPECT_DOUBLE_EQ(sum.x, 11.0);
    EXPECT_DOUBLE_EQ(sum.y, 22.0);
    EXPECT_DOUBLE_EQ(sum.z, 33.0);
    EXPECT_DOUBLE_EQ(diff.x, -9.0);
    EXPECT_DOUBLE_EQ(diff.y, -18.0);
    EXPECT_DOUBLE_EQ(diff.z, -27.0);
    EXPECT_DOUBLE_EQ(half.x, 2.5);
    EXPECT_DOUBLE_EQ(half.y, 5.0);
    EXPECT_DOUBLE_EQ(half.z, 7.5);
}

TEST(Point3DTest, DistanceIgnoresHeight)
{
    const Point3D a(0.0, 0.0, 100.0);
    const Point3D b(3.0, 4.0, -50.0);
    EXPECT_DOUBLE_EQ(a.distanceTo(b), 5.0);
    // A radius turns the chord into an arc: a semicircle of radius 2.5.
    EXPECT_DOUBLE_EQ(a.distanceTo(b, 2.5), 2.5 * 3.141592653589793);
    EXPECT_DOUBLE_EQ(a.distanceTo(b, -2.5), 2.5 * 3.141592653589793);
}

TEST(Point3DTest, BearingTo)
{
    const Point3D o(10.0, 10.0, 0.0);
    const struct
    {
        Point3D to;
        double bearing;
    } cases[] = {
        { Point3D(10.0, 20.0), 0.0 },
        { Point3D(20.0, 10.0), 90.0 },
        { Point3D(10.0, 0.0), 180.0 },
        { Point3D(0.0, 10.0), 270.0 },
        { Point3D(20.0, 20.0), 45.0 },
        { Point3D(10.0, 10.0, 5.0), 0.0 },
    };
    for (const auto &c : cases)
        EXPECT_NEAR(o.bearingTo(c.to), c.bearing, 1e-12) << c.to.x << ", " << c.to.y;
}

TEST(Point3DTest, PolarPoints)
{
    const Point3D start(100.0, 200.0, 7.0);
    const Point3D p = Point3D::polarPoint(start, 10.0, 30.0);
    EXPECT_NEAR(p.x, 105.0, 1e-12);
    EXPECT_NEAR(p.y, 208.660254037844387, 1e-12);
    EXPECT_EQ(p.z, 7.0);

    const Point3D q = Point3D::polarPoint3D(start, 10.0, 90.0, 30.0);
    EXPECT_NEAR(q.x, 108.660254037844387, 1e-12);
    EXPECT_NEAR(q.y, 200.0, 1e-12);
    EXPECT_NEAR(q.z, 12.0, 1e-12);
}

TEST(Point3DTest, RegisteredMetaTypeTravelsInVariant)
{
    EXPECT_NE(QMetaType::type("Tvl::Math::Point3D"), int(QMetaType::UnknownType));
    const QVariant v = QVariant::fromValue(Point3D(1.0, 2.0, 3.0));
    const Point3D back = v.value<Point3D>();
    EXPECT_EQ(back.x, 1.0);
    EXPECT_EQ(back.y, 2.0);
    EXPECT_EQ(back.z, 3.0);
}
