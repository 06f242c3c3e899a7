#include "../common/TransformTestMath.h"
#include "detection/BlockAligner.h"
#include "detection/CloudStats.h"
#include "detection/DetectionClouds.h"
#include "shape/BlockShape.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <vector>

using namespace Tvl::Gantrel;

namespace {

BlockTransform::Matrix identity()
{
    return BlockTransform().toMatrix();
}

// The block's points as the reference cloud holds them: x Stbd, y Fwd, z up.
PointList referenceOf(const BlockShape &shape)
{
    PointList points;
    for (const TemplatePoint &p : shape.templatePoints())
        points.push_back(CloudPoint{static_cast<float>(p.y), static_cast<float>(p.x), static_cast<float>(-p.z)});
    return points;
}

// The points in the block's frame placed at the angles (degrees) and the shift,
// with normal noise of sigma metres on every axis.
SurveyPointList placedInSurvey(const PointList &points, double heading, double pitch, double roll,
    const std::array<double, 3> &shift, double sigma, unsigned seed)
{
    const auto r = TransformTestMath::placement(heading, pitch, roll);
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, sigma);
    SurveyPointList survey;
    survey.reserve(points.size());
    for (const CloudPoint &p : points) {
        const auto w = TransformTestMath::apply(r, shift, {p.x, p.y, p.z});
        survey.emplace_back(w[0] + noise(random), w[1] + noise(random), w[2] + noise(random));
    }
    return survey;
}

// The top and the four sides of a box of the length (y), width (x) and height,
// its top at z = 0, on grids of the spacing; with a margin, also the flat
// seabed around it out to that distance.
PointList boxSurface(double length, double width, double height, double spacing, double seabedMargin = 0.0)
{
    using Vec = std::array<double, 3>;
    PointList points;
    // A rectangle from the corner along the two edges, one point per cell centre.
    const auto face = [&](const Vec &corner, const Vec &u, const Vec &v) {
        const int nu = static_cast<int>(std::lround(std::hypot(u[0], u[1], u[2]) / spacing));
        const int nv = static_cast<int>(std::lround(std::hypot(v[0], v[1], v[2]) / spacing));
        for (int i = 0; i < nu; ++i)
            for (int k = 0; k < nv; ++k) {
                const double a = (i + 0.5) / nu, b = (k + 0.5) / nv;
                points.push_back(CloudPoint{static_cast<float>(corner[0] + a * u[0] + b * v[0]),
                    static_cast<float>(corner[1] + a * u[1] + b * v[1]),
                    static_cast<float>(corner[2] + a * u[2] + b * v[2])});
            }
    };
    const double x = width / 2.0, y = length / 2.0, h = height;
    face({-x, -y, 0.0}, {width, 0, 0}, {0, length, 0});
    face({-x, -y, -h}, {width, 0, 0}, {0, 0, h});
    face({-x, y, -h}, {width, 0, 0}, {0, 0, h});
    face({-x, -y, -h}, {0, length, 0}, {0, 0, h});
    face({x, -y, -h}, {0, length, 0}, {0, 0, h});
    if (seabedMargin > 0.0) {
        const double m = seabedMargin;
        // Fore and aft strips of the full width, then the strips beside the box.
        face({-x - m, -y - m, -h}, {width + 2 * m, 0, 0}, {0, m, 0});
        face({-x - m, y, -h}, {width + 2 * m, 0, 0}, {0, m, 0});
        face({-x - m, -y, -h}, {m, 0, 0}, {0, length, 0});
        face({x, -y, -h}, {m, 0, 0}, {0, length, 0});
    }
    return points;
}

} // namespace

TEST(DetectionClouds, FitIsTheMeanNearestDistance)
{
    DetectionClouds clouds;
    EXPECT_FALSE(clouds.fit().has_value());
    clouds.setSurvey({{0, 0, 0}, {10, 0, 0}});
    clouds.preGrid(false, 0.02);
    clouds.setReference({{0, 0, 1}, {10, 0, -3}, {4, 0, 0}});
    clouds.placeBlock(identity());
    // Distances 1, 3 and 4: mean 8 / 3.
    ASSERT_TRUE(clouds.fit().has_value());
    EXPECT_NEAR(*clouds.fit(), 8.0 / 3.0, 1e-6);

    BlockTransform shifted;
    shifted.z = -1.0;
    EXPECT_NEAR(clouds.fitFor(shifted), (0.0 + 4.0 + std::sqrt(17.0)) / 3.0, 1e-6);
}

TEST(DetectionClouds, PreGriddingThinsToOnePointPerCell)
{
    DetectionClouds clouds;
    clouds.setSurvey({{0.001f, 0.001f, 0}, {0.002f, 0.003f, 0}, {0.5f, 0.5f, 0}});
    clouds.preGrid(true, 0.1);
    EXPECT_EQ(clouds.griddedSize(), 2u);
    clouds.preGrid(false, 0.1);
    EXPECT_EQ(clouds.griddedSize(), 3u);
}

// A dense survey of 1 cm (200 x 200 points, each 2 cm voxel holding four) with one point 300 m
// off in every axis: the box then holds more voxels than PCL numbers, and it kept all points.
// Each voxel still gets the centroid of its four points, the voxel's centre.
TEST(DetectionClouds, PreGriddingThinsADenseSurveyWithOneFarPoint)
{
    SurveyPointList survey;
    for (int j = 0; j < 200; ++j)
        for (int k = 0; k < 200; ++k)
            survey.emplace_back((k + 0.5) * 0.01, (j + 0.5) * 0.01, 0.0);
    survey.emplace_back(300.0, 300.0, -300.0);
    DetectionClouds clouds;
    clouds.setSurvey(survey);
    clouds.preGrid(true, 0.02);
    const SurveyPointList gridded = clouds.griddedPoints();
    ASSERT_EQ(gridded.size(), 100u * 100u + 1u);
    std::vector<bool> seen(100 * 100, false);
    int far = 0;
    for (const Tvl::Math::Point3D &p : gridded) {
        if (p.x > 100.0) {
            EXPECT_NEAR(p.x, 300.0, 1e-4);
            EXPECT_NEAR(p.y, 300.0, 1e-4);
            EXPECT_NEAR(p.z, -300.0, 1e-4);
            ++far;
            continue;
        }
        const int k = int(std::floor(p.x / 0.02));
        const int j = int(std::floor(p.y / 0.02));
        ASSERT_TRUE(k >= 0 && k < 100 && j >= 0 && j < 100) << p.x << " " << p.y;
        EXPECT_NEAR(p.x, 0.02 * k + 0.01, 1e-6);
        EXPECT_NEAR(p.y, 0.02 * j + 0.01, 1e-6);
        EXPECT_NEAR(p.z, 0.0, 1e-6);
        EXPECT_FALSE(seen[std::size_t(j * 100 + k)]) << k << " " << j;
        seen[std::size_t(j * 100 + k)] = true;
    }
    EXPECT_EQ(far, 1);
}

// A cloud of one point and one of equal points thin to that point. A point farther off than a
// voxel key can count in integers keeps its own voxel beside the two of the near points; one
// past the float range, and a leaf of 0 from a record without it, end without a hang.
TEST(DetectionClouds, PreGriddingOfOnePointEqualPointsAndAFarPoint)
{
    DetectionClouds clouds;
    clouds.setSurvey({ { 1.0, 2.0, 3.0 } });
    clouds.preGrid(true, 0.02);
    ASSERT_EQ(clouds.griddedSize(), 1u);
    EXPECT_NEAR(clouds.griddedPoints()[0].y, 2.0, 1e-6);

    clouds.setSurvey(SurveyPointList(1000, Tvl::Math::Point3D(-5.0, 7.0, 1.0)));
    clouds.preGrid(true, 0.02);
    ASSERT_EQ(clouds.griddedSize(), 1u);
    EXPECT_NEAR(clouds.griddedPoints()[0].x, -5.0, 1e-6);

    const SurveyPointList near { { 0.001, 0.001, 0.0 }, { 0.002, 0.003, 0.0 }, { 0.5, 0.5, 0.0 } };
    for (const double far : { 1e12, 1e30, -1e30 }) {
        SurveyPointList survey = near;
        survey.emplace_back(far, far, 0.0);
        clouds.setSurvey(survey);
        clouds.preGrid(true, 0.02);
        EXPECT_EQ(clouds.griddedSize(), 3u) << far;
    }
    for (const double far : { 1e300, -1e300 }) {
        SurveyPointList survey = near;
        survey.emplace_back(far, 0.0, 0.0);
        clouds.setSurvey(survey);
        clouds.preGrid(true, 0.02);
        EXPECT_LE(clouds.griddedSize(), 4u) << far;
    }
    clouds.setSurvey(near);
    clouds.preGrid(true, 0.0);
    EXPECT_LE(clouds.griddedSize(), 3u);
}

// Scattered points over 2 m with one 300 m off, cut into parts: every voxel of 2 cm gives the
// mean of its points, each voxel once, as grouping the points by voxel gives.
TEST(DetectionClouds, PreGriddingInPartsGivesTheMeanOfEachVoxel)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> along(0.0, 2.0);
    SurveyPointList survey;
    for (int i = 0; i < 20000; ++i)
        survey.emplace_back(along(random), along(random), 0.1 * along(random));
    survey.emplace_back(300.0, -300.0, 300.0);
    const float inverse = 1.0f / 0.02f;
    std::map<std::array<long, 3>, std::array<double, 4>> voxels;
    for (const Tvl::Math::Point3D &p : survey) {
        const std::array<float, 3> local { float(p.x), float(p.y), float(p.z) };
        std::array<long, 3> key {};
        for (std::size_t a = 0; a < 3; ++a)
            key[a] = long(std::floor(local[a] * inverse));
        std::array<double, 4> &sum = voxels[key];
        sum[0] += local[0];
        sum[1] += local[1];
        sum[2] += local[2];
        sum[3] += 1.0;
    }
    DetectionClouds clouds;
    clouds.setSurvey(survey);
    clouds.preGrid(true, 0.02);
    const SurveyPointList gridded = clouds.griddedPoints();
    ASSERT_EQ(gridded.size(), voxels.size());
    std::set<std::array<long, 3>> seen;
    for (const Tvl::Math::Point3D &p : gridded) {
        // A mean lies in its voxel.
        const std::array<double, 3> mean { p.x, p.y, p.z };
        std::array<long, 3> key {};
        for (std::size_t a = 0; a < 3; ++a)
            key[a] = long(std::floor(float(mean[a]) * inverse));
        const auto voxel = voxels.find(key);
        ASSERT_NE(voxel, voxels.end()) << p.x << " " << p.y << " " << p.z;
        EXPECT_TRUE(seen.insert(key).second) << p.x << " " << p.y << " " << p.z;
        const std::array<double, 4> &sum = voxel->second;
        for (std::size_t a = 0; a < 3; ++a)
            EXPECT_NEAR(mean[a], sum[a] / sum[3], 1e-4) << p.x << " " << p.y << " " << p.z;
    }
}

TEST(DetectionClouds, ClippingKeepsPointsStrictlyNearerThanTheDistance)
{
    DetectionClouds clouds;
    clouds.setSurvey({{0, 0, 0}, {0.25f, 0, 0}, {0.5f, 0, 0}, {2, 0, 0}});
    clouds.preGrid(false, 0.02);
    clouds.setReference({{0, 0, 0}});
    clouds.placeBlock(identity());
    EXPECT_FALSE(clouds.clipSurvey(0.0));
    EXPECT_EQ(clouds.surveySize(), 4u);
    EXPECT_TRUE(clouds.clipSurvey(0.5));
    EXPECT_EQ(clouds.surveySize(), 2u);

    DetectionClouds empty;
    EXPECT_FALSE(empty.clipSurvey(1.0));
}

TEST(DetectionClouds, StatsOfACloud)
{
    const CloudStats none = computeCloudStats({});
    EXPECT_EQ(none.count, 0);
    EXPECT_GT(none.minX, 1e300);
    EXPECT_LT(none.maxZ, -1e300);
    const CloudStats s = computeCloudStats({{1, 2, 3}, {3, -2, 5}});
    EXPECT_EQ(s.count, 2);
    EXPECT_DOUBLE_EQ(s.meanX, 2.0);
    EXPECT_DOUBLE_EQ(s.meanY, 0.0);
    EXPECT_DOUBLE_EQ(s.maxZ, 5.0);
    EXPECT_DOUBLE_EQ(s.minY, -2.0);
}

// The same block near the origin and at a UTM northing: the survey floats
// are relative to the survey's origin, so both are found alike.
TEST(DetectionClouds, KnownPlacementIsRecoveredBySearchThenClosestPoint)
{
    BlockShape shape;
    shape.createDefaultShape();
    const PointList reference = referenceOf(shape);
    ASSERT_GT(reference.size(), 1000u);

    struct Site
    {
        double east, north;
    };
    for (const Site site : {Site{10.0, 20.0}, Site{456789.30, 5800456.70}}) {
        SCOPED_TRACE(site.north);
        // The survey: the block placed at heading 30, pitch 1, roll -0.5 and
        // (E, N, -5), with 1 cm of noise on every axis.
        const SurveyPointList survey
            = placedInSurvey(reference, 30.0, 1.0, -0.5, {site.east, site.north, -5.0}, 0.01, 78);

        DetectionClouds clouds;
        clouds.setSurvey(survey, Tvl::Math::Point3D(survey.back().x, survey.back().y, 0.0));
        const SurveyPointList back = clouds.surveyPoints();
        ASSERT_EQ(back.size(), survey.size());
        for (size_t i = 0; i < survey.size(); ++i) {
            ASSERT_NEAR(back[i].x, survey[i].x, 0.001) << i;
            ASSERT_NEAR(back[i].y, survey[i].y, 0.001) << i;
            ASSERT_NEAR(back[i].z, survey[i].z, 0.001) << i;
        }
        clouds.preGrid(true, 0.02);
        clouds.setReference(reference);

        // As Quick Shift places it, with the heading set roughly by hand.
        const CloudStats stats = computeCloudStats(survey);
        BlockTransform record;
        record.x = stats.meanX;
        record.y = stats.meanY;
        record.z = stats.maxZ;
        record.heading = 26.0;

        BlockAligner aligner(record, clouds, {});
        aligner.buildSteps();
        aligner.run(nullptr);
        EXPECT_NEAR(record.heading, 30.0, 1.0);

        BlockTransform::Matrix result{};
        ASSERT_TRUE(clouds.alignIcp(record.toMatrix(), result));
        const BlockTransform found = BlockTransform::fromMatrix(result);
        EXPECT_NEAR(found.x, site.east, 0.01);
        EXPECT_NEAR(found.y, site.north, 0.01);
        EXPECT_NEAR(found.z, -5.0, 0.01);
        EXPECT_NEAR(found.heading, 30.0, 0.1);
        EXPECT_NEAR(found.pitch, 1.0, 0.1);
        EXPECT_NEAR(found.roll, -0.5, 0.1);
    }
}

// A 4 x 2 x 1.5 m box on the seabed at a UTM position, surveyed with 2 cm of
// noise, and the block put where a user puts it by a picked point and a glance:
// 12 cm east and 10 cm south of it, the heading 2.5 degrees off, level. Both
// methods bring it home from there.
TEST(DetectionClouds, RoughPlacementAtAUtmPositionIsFoundByBothMethods)
{
    const double east = 500000.0, north = 5800000.0, depth = -12.0;
    const double heading = 35.0, pitch = 0.8, roll = -0.6;
    const SurveyPointList survey
        = placedInSurvey(boxSurface(4.0, 2.0, 1.5, 0.04, 1.0), heading, pitch, roll, {east, north, depth}, 0.02, 11);

    DetectionClouds clouds;
    clouds.setSurvey(survey, Tvl::Math::Point3D(survey.back().x, survey.back().y, 0.0));
    clouds.preGrid(true, 0.02);
    clouds.setReference(boxSurface(4.0, 2.0, 1.5, 0.1));

    BlockTransform rough;
    rough.x = east + 0.12;
    rough.y = north - 0.10;
    rough.z = depth;
    rough.heading = heading + 2.5;
    const auto expectPlacedWithin = [&](const BlockTransform &found, double metres, double degrees) {
        EXPECT_NEAR(found.x, east, metres);
        EXPECT_NEAR(found.y, north, metres);
        EXPECT_NEAR(found.z, depth, metres);
        EXPECT_NEAR(found.heading, heading, degrees);
        EXPECT_NEAR(found.pitch, pitch, degrees);
        EXPECT_NEAR(found.roll, roll, degrees);
    };
    {
        SCOPED_TRACE("grid search");
        BlockTransform found = rough;
        BlockAligner aligner(found, clouds, {});
        aligner.buildSteps();
        aligner.run(nullptr);
        expectPlacedWithin(found, 0.03, 0.5);
    }
    {
        SCOPED_TRACE("point cloud method");
        BlockTransform::Matrix result{};
        ASSERT_TRUE(clouds.alignIcp(rough.toMatrix(), result));
        const BlockTransform found = BlockTransform::fromMatrix(result);
        expectPlacedWithin(found, 0.03, 0.5);
    }
}

