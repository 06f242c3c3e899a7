#include "math/GeoTransformDummy.h"

#include "math/Point3D.h"

#include <gtest/gtest.h>

using Tvl::Math::GeoTransformDummy;
using Tvl::Math::IGeoTransform;
using Tvl::Math::IGeoTransform_Ptr;
using Tvl::Math::Point3D;

namespace {
const Point3D samples[] = {
    Point3D(0.0, 0.0, 0.0),
    Point3D(3.0, 52.0, 10.5),
    Point3D(-179.5, -89.9, -1234.25),
    Point3D(433288.21, 5871305.62, 7.0),
};
} // namespace

TEST(GeoTransformDummyTest, DefaultPassesPointsUnchanged)
{
    const IGeoTransform_Ptr t = std::make_shared<GeoTransformDummy>();
    for (const Point3D &p : samples) {
        Point3D forward = p;
        EXPECT_TRUE(t->transform(forward));
        Point3D inverse = p;
        EXPECT_TRUE(t->inverseTransform(inverse));
        for (const Point3D &got : { forward, inverse }) {
            EXPECT_EQ(got.x, p.x);
            EXPECT_EQ(got.y, p.y);
            EXPECT_EQ(got.z, p.z);
        }
    }
    const Point3D p(1.0, 2.0, 3.0);
    EXPECT_EQ(t->gridConvergence(&p, true), 0.0);
    EXPECT_EQ(t->gridConvergence(nullptr, false), 0.0);
    double sx = 0.0;
    double sy = 0.0;
    t->scaleFactors(sx, sy, nullptr);
    EXPECT_EQ(sx, 1.0);
    EXPECT_EQ(sy, 1.0);
    EXPECT_EQ(t->scaleFactor(&p), 1.0);
    EXPECT_EQ(t->linearUnits(), 1.0);
    EXPECT_EQ(t->geodeticDistance(Point3D(0, 0), Point3D(1, 1), false), 0.0);
}

TEST(GeoTransformDummyTest, HeightOffsetRoundTrips)
{
    GeoTransformDummy t(2.5);
    for (const Point3D &p : samples) {
        Point3D q = p;
        EXPECT_TRUE(t.transform(q));
        EXPECT_EQ(q.x, p.x);
        EXPECT_EQ(q.y, p.y);
        EXPECT_DOUBLE_EQ(q.z, p.z + 2.5);
        EXPECT_TRUE(t.inverseTransform(q));
        EXPECT_EQ(q.x, p.x);
        EXPECT_EQ(q.y, p.y);
        EXPECT_DOUBLE_EQ(q.z, p.z);
    }
}

TEST(GeoTransformDummyTest, CloneKeepsTheValues)
{
    const GeoTransformDummy original(-4.0, 0.9996, 1.25);
    const std::unique_ptr<IGeoTransform> copy = original.clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(dynamic_cast<GeoTransformDummy *>(copy.get()), nullptr);
    EXPECT_EQ(copy->gridConvergence(nullptr, true), 1.25);
    EXPECT_EQ(copy->scaleFactor(nullptr), 0.9996);
    double sx = 0.0;
    double sy = 0.0;
    copy->scaleFactors(sx, sy, nullptr);
    EXPECT_EQ(sx, 0.9996);
    EXPECT_EQ(sy, 0.9996);
    Point3D p(1.0, 2.0, 10.0);
    copy->transform(p);
    EXPECT_EQ(p.z, 6.0);
}
