#include "../common/TransformTestMath.h"
#include "detection/BlockAligner.h"
#include "detection/CloudStats.h"
#include "detection/DetectionClouds.h"
#include "shape/BlockShape.h"

#include <gtest/gtest.h>

#include <random>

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
        const auto r = TransformTestMath::placement(30.0, 1.0, -0.5);
        std::mt19937 random(78);
        std::normal_distribution<double> noise(0.0, 0.01);
        SurveyPointList survey;
        for (const CloudPoint &p : reference) {
            const double v[3] = {p.x, p.y, p.z};
            double w[3] = {site.east, site.north, -5.0};
            for (int i = 0; i < 3; ++i)
                for (int k = 0; k < 3; ++k)
                    w[i] += r[i][k] * v[k];
            survey.emplace_back(w[0] + noise(random), w[1] + noise(random), w[2] + noise(random));
        }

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
