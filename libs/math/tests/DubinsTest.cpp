#include "math/Dubins.h"

#include "math/PolyLine3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Tvl::Math;

namespace {

int countSamples(const double *, double, void *userData)
{
    ++*static_cast<int *>(userData);
    return 0;
}

int collectX(const double *q, double, void *userData)
{
    static_cast<std::vector<double> *>(userData)->push_back(q[0]);
    return 0;
}

int stopAtThird(const double *, double t, void *)
{
    return t >= 2.0 ? 7 : 0;
}

} // namespace

TEST(DubinsTest, StraightRunIsLSL)
{
    const double start[3] = { 0, 0, 0 };
    const double end[3] = { 10, 0, 0 };
    DubinsManoeuvre path;
    ASSERT_EQ(solveShortestManoeuvre(path, start, end, 1.0), DubinsOk);
    EXPECT_EQ(manoeuvreWord(path), LSL);
    EXPECT_NEAR(path.params[0], 0.0, 1e-12);
    EXPECT_NEAR(path.params[1], 10.0, 1e-12);
    EXPECT_NEAR(path.params[2], 0.0, 1e-12);
    EXPECT_NEAR(manoeuvreLength(path), 10.0, 1e-12);
    EXPECT_EQ(manoeuvrePieceLength(path, 3), std::numeric_limits<double>::infinity());
    EXPECT_EQ(manoeuvrePieceParameter(path, -1), std::numeric_limits<double>::infinity());

    // The four words with a straight all cost 10; the two of three arcs fail.
    for (int32_t word : { LSL, LSR, RSL, RSR }) {
        DubinsManoeuvre one;
        ASSERT_EQ(solveManoeuvre(one, start, end, 1.0, word), DubinsOk) << word;
        EXPECT_NEAR(manoeuvreLength(one), 10.0, 1e-9) << word;
    }
    for (int32_t word : { int32_t(RLR), int32_t(LRL), int32_t(6) }) {
        DubinsManoeuvre one;
        EXPECT_EQ(solveManoeuvre(one, start, end, 1.0, word), DubinsNoPath) << word;
    }
}

TEST(DubinsTest, RadiusMustBePositive)
{
    const double start[3] = { 0, 0, 0 };
    const double end[3] = { 10, 0, 0 };
    DubinsManoeuvre path;
    EXPECT_EQ(solveShortestManoeuvre(path, start, end, 0.0), DubinsBadRadius);
    EXPECT_EQ(solveManoeuvre(path, start, end, -1.0, LSL), DubinsBadRadius);
}

TEST(DubinsTest, UTurnIsAHalfCircle)
{
    // From (0, 0) heading +x to (0, 2) heading -x with radius 1: a left half circle.
    const double start[3] = { 0, 0, 0 };
    const double end[3] = { 0, 2, M_PI };
    DubinsManoeuvre path;
    ASSERT_EQ(solveShortestManoeuvre(path, start, end, 1.0), DubinsOk);
    EXPECT_NEAR(manoeuvreLength(path), M_PI, 1e-9);
    double q[3];
    ASSERT_EQ(manoeuvrePoseAt(path, M_PI / 2.0, q), DubinsOk);
    EXPECT_NEAR(q[0], 1.0, 1e-9);
    EXPECT_NEAR(q[1], 1.0, 1e-9);
    EXPECT_NEAR(q[2], M_PI / 2.0, 1e-9);
    ASSERT_EQ(manoeuvreEndPose(path, q), DubinsOk);
    EXPECT_NEAR(q[0], 0.0, 1e-6);
    EXPECT_NEAR(q[1], 2.0, 1e-6);
    EXPECT_EQ(manoeuvrePoseAt(path, manoeuvreLength(path), q), DubinsOk);
    EXPECT_EQ(manoeuvrePoseAt(path, manoeuvreLength(path) + 1e-9, q), DubinsOutsidePath);
    EXPECT_EQ(manoeuvrePoseAt(path, -1e-9, q), DubinsOutsidePath);

    DubinsManoeuvre prefix;
    ASSERT_EQ(manoeuvrePrefix(path, 1.0, prefix), DubinsOk);
    EXPECT_NEAR(manoeuvreLength(prefix), 1.0, 1e-12);
    EXPECT_EQ(manoeuvrePrefix(path, 10.0, prefix), DubinsOutsidePath);
}

TEST(DubinsTest, Sampling)
{
    const double start[3] = { 0, 0, 0 };
    const double end[3] = { 10, 0, 0 };
    DubinsManoeuvre path;
    solveShortestManoeuvre(path, start, end, 1.0);
    int count = 0;
    EXPECT_EQ(manoeuvreSampleEvery(path, 1.0, &countSamples, &count), 0);
    EXPECT_EQ(count, 10); // t = 0 .. 9
    std::vector<double> xs;
    manoeuvreSampleEvery(path, 1.0, &collectX, &xs);
    ASSERT_EQ(xs.size(), 10u);
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], double(i), 1e-12);
    EXPECT_EQ(manoeuvreSampleEvery(path, 1.0, &stopAtThird, nullptr), 7);

    // A step that would never advance is refused without a call.
    count = 0;
    EXPECT_EQ(manoeuvreSampleEvery(path, 0.0, &countSamples, &count), DubinsOutsidePath);
    EXPECT_EQ(manoeuvreSampleEvery(path, -1.0, &countSamples, &count), DubinsOutsidePath);
    EXPECT_EQ(count, 0);
}

TEST(DubinsTest, PathLine)
{
    PolyLine3D line;
    dubinsPathLine(line, Point3D(0, 0, 5), 90.0, Point3D(10, 0, 5), 90.0, 1.0, 1.0, false);
    ASSERT_EQ(line.count(), 2u);
    EXPECT_NEAR(line.at(0).x, 0.0, 1e-12);
    EXPECT_NEAR(line.at(1).x, 9.0, 1e-12);
    EXPECT_EQ(line.at(1).z, 0.0);

    dubinsPathLine(line, Point3D(0, 0), 90.0, Point3D(10, 0), 90.0, 1.0, 0.0, false);
    EXPECT_TRUE(line.isEmpty());
    dubinsPathLine(line, Point3D(0, 0), 90.0, Point3D(10, 0), 90.0, 0.0, 1.0, false);
    EXPECT_TRUE(line.isEmpty());
    dubinsPathLine(line, Point3D(3, 3), 90.0, Point3D(3, 3), 90.0, 1.0, 1.0, false);
    EXPECT_TRUE(line.isEmpty());

    // A turn onto the parallel line 2 to the north, heading back west.
    dubinsPathLine(line, Point3D(0, 0), 90.0, Point3D(0, 2), 270.0, 1.0, 0.1, true);
    ASSERT_GT(line.count(), 10u);
    EXPECT_FALSE(line.hasSelfIntersection());
    EXPECT_NEAR(line.at(line.count() - 1).y, 2.0, 0.01);
    for (const Point3D &p : line.points())
        EXPECT_LE(p.x, 1.0 + 1e-9);

    // Try-all with a radius no word accepts leaves the straight line.
    dubinsPathLine(line, Point3D(0, 0, 1), 90.0, Point3D(10, 0, 2), 90.0, -1.0, 1.0, true);
    ASSERT_EQ(line.count(), 2u);
    EXPECT_EQ(line.at(1).z, 2.0);
}
