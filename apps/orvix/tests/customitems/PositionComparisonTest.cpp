#include "data/raw/RawDataPos.h"
#include "data/results/CustomItemResult.h"
#include "modules/customitems/OperationFactory.h"
#include "modules/customitems/OperationPosCompare.h"
#include "modules/customitems/PositionBaseline.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/CustomItemSettings.h"
#include "surveyconfig/systems/SystemPositioning.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using CustomItems::PositionBaseline;
using Tvl::Math::Point3D;

TEST(PositionBaselineTest, LengthsAndBearings)
{
    const auto v = PositionBaseline::compute(Point3D(3, 4, 12), Point3D(0, 0, 0), {}, 0.0);
    EXPECT_DOUBLE_EQ(v[0], 13.0);
    EXPECT_DOUBLE_EQ(v[1], 5.0);
    EXPECT_DOUBLE_EQ(v[2], 3.0);
    EXPECT_DOUBLE_EQ(v[3], 4.0);
    EXPECT_DOUBLE_EQ(v[4], 12.0);
    for (int k = 7; k < 10; ++k)
        EXPECT_DOUBLE_EQ(v[size_t(k)], 9999.0);
    const struct
    {
        Point3D a;
        double bearing;
    } cases[] = { { Point3D(1, 0, 0), 90.0 }, { Point3D(0, -1, 0), 180.0 },
        { Point3D(0, 0, 0), 0.0 } };
    for (const auto &c : cases)
        EXPECT_NEAR(PositionBaseline::compute(c.a, Point3D(), {}, 0.0)[5], c.bearing, 1e-9);
    // True bearing adds the convergence.
    EXPECT_NEAR(PositionBaseline::compute(Point3D(0, 1, 0), Point3D(), {}, -2.0)[6], 358.0, 1e-9);
}

TEST(PositionBaselineTest, LevelShipHeadingNorthSeesGridDeltasAsAlongAndAcross)
{
    // Heading north, level: east is across (starboard), north along, up up.
    const auto v = PositionBaseline::compute(
        Point3D(1, 2, 3), Point3D(), PositionBaseline::Attitude { 0, 0, 0 }, 0.0);
    EXPECT_NEAR(v[7], 1.0, 1e-9);
    EXPECT_NEAR(v[8], 2.0, 1e-9);
    EXPECT_NEAR(v[9], 3.0, 1e-9);
}

constexpr int firstId = 2;
constexpr int secondId = 3;

Tvl::SurveyConfig::SurveyConfiguration twoReceivers()
{
    Tvl::SurveyConfig::SurveyConfiguration doc;
    Tvl::SurveyConfig::Vehicle vessel;
    vessel.setId(1);
    for (int id : { firstId, secondId }) {
        auto gnss = std::make_shared<Tvl::SurveyConfig::SystemPositioning>();
        gnss->setId(id);
        gnss->setCoordinateMode(Tvl::SurveyConfig::SystemPositioning::CoordinatesGrid);
        vessel.getSystems().append(gnss);
    }
    doc.vehicles.append(vessel);
    return doc;
}

std::shared_ptr<Tvl::Data::RawDataPos> raw(int system, double time, double x)
{
    auto p = std::make_shared<Tvl::Data::RawDataPos>();
    p->getSource() = { system, 0 };
    p->setUseTimeTag(true);
    p->setTimeTag(time);
    p->setPosition(x, 0.0, 0.0, 0);
    return p;
}

CustomItems::OperationPosCompare comparison(int refId, double period = 10.0)
{
    Tvl::SurveyConfig::CustomItemSettings settings;
    settings.type = 1;
    settings.details = { { QStringLiteral("ItemID"), firstId }, { QStringLiteral("ItemRaw"), true },
        { QStringLiteral("ItemIDRef"), refId }, { QStringLiteral("ItemRawRef"), true },
        { QStringLiteral("AveragePeriod"), period } };
    CustomItems::OperationPosCompare operation;
    operation.configure(5, settings, twoReceivers());
    return operation;
}

TEST(OperationPosCompareTest, PositionOneInterpolatedAtTheReferenceTime)
{
    auto operation = comparison(secondId);
    operation.processData(*raw(firstId, 10.0, 0.0));
    operation.processData(*raw(firstId, 11.0, 2.0));
    operation.processData(*raw(secondId, 10.5, 0.0));
    const auto result = operation.computeResult(99.0);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->entries.size(), 10u);
    EXPECT_DOUBLE_EQ(result->getTime(), 10.5);
    EXPECT_NEAR(result->entries[2].value.toDouble(), 1.0, 1e-9); // delta easting
    EXPECT_EQ(result->entries[0].unitCode, 50);
    EXPECT_EQ(result->entries[5].unitCode, 300);
    EXPECT_DOUBLE_EQ(result->entries[7].value.toDouble(), 9999.0);
    // Nothing new: no second result.
    EXPECT_FALSE(operation.computeResult(100.0));
}

TEST(OperationPosCompareTest, ReferenceNewerThanPositionOneIsSkipped)
{
    auto operation = comparison(secondId);
    operation.processData(*raw(firstId, 10.0, 0.0));
    operation.processData(*raw(firstId, 11.0, 2.0));
    operation.processData(*raw(secondId, 10.5, 0.0));
    operation.processData(*raw(secondId, 12.0, 0.0));
    const auto result = operation.computeResult(99.0);
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ(result->getTime(), 10.5);
}

TEST(OperationPosCompareTest, RunningMeanOfTheEarlierSamples)
{
    auto operation = comparison(0, 2.0);
    const double xs[] = { 0.0, 1.0, 3.0, 10.0 };
    for (int i = 0; i < 4; ++i)
        operation.processData(*raw(firstId, double(i), xs[i]));
    const auto result = operation.computeResult(99.0);
    ASSERT_TRUE(result);
    // Mean of the samples at 1 and 2 s is x 2; the newest is x 10.
    EXPECT_NEAR(result->entries[2].value.toDouble(), 8.0, 1e-9);
    EXPECT_FALSE(operation.computeResult(100.0));
}

// The shipped simulated survey: one GNSS reporting degrees, projected to UTM zone 31 north.
Tvl::SurveyConfig::SurveyConfiguration sampleSurvey()
{
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    configuration.loadFromFile(QDir::cleanPath(
        QStringLiteral(TVL_TEST_DATA_DIR "/../../../samples/simulated-survey.xml")));
    return configuration;
}

std::shared_ptr<Tvl::Data::RawDataPos> fix(double time, double x, double y)
{
    auto p = std::make_shared<Tvl::Data::RawDataPos>();
    p->getSource() = { 1, 0 };
    p->setUseTimeTag(true);
    p->setTimeTag(time);
    p->setPosition(x, y, 0.0, 300);
    return p;
}

// A running mean over the sample survey's GNSS: three fixes at 4.999 E 52 N, then one at
// 5 E 52 N, given in degrees as the GNSS reports them or already in the grid.
TEST(OperationPosCompareTest, RunningMeanOfRawPositionsInTheSampleSurvey)
{
    // cs2cs +proj=longlat +datum=WGS84 +to +proj=utm +zone=31 +datum=WGS84.
    const Point3D reference(637225.725436, 5762924.924540, 0.0); // 4.999 52
    const Point3D newest(637294.365894, 5762926.812914, 0.0); // 5 52
    for (const bool grid : { true, false }) {
        auto configuration = sampleSurvey();
        auto *gnss
            = dynamic_cast<Tvl::SurveyConfig::SystemPositioning *>(configuration.getSystem(1));
        ASSERT_NE(gnss, nullptr);
        ASSERT_FALSE(gnss->isGridCoordinates());
        if (grid)
            gnss->setCoordinateMode(Tvl::SurveyConfig::SystemPositioning::CoordinatesGrid);

        Tvl::SurveyConfig::CustomItemSettings settings;
        settings.type = 1;
        settings.details = { { QStringLiteral("ItemID"), 1 }, { QStringLiteral("ItemRaw"), true },
            { QStringLiteral("ItemIDRef"), 0 }, { QStringLiteral("ItemRawRef"), true },
            { QStringLiteral("AveragePeriod"), 10.0 } };
        CustomItems::OperationPosCompare operation;
        operation.initDefaults(configuration);
        ASSERT_TRUE(operation.configure(5, settings, configuration));
        for (double t : { 1.0, 2.0, 3.0 }) {
            EXPECT_TRUE(operation.processData(
                grid ? *fix(t, reference.x, reference.y) : *fix(t, 4.999, 52.0)))
                << grid;
        }
        EXPECT_TRUE(
            operation.processData(grid ? *fix(4.0, newest.x, newest.y) : *fix(4.0, 5.0, 52.0)));
        const auto result = operation.computeResult(99.0);
        ASSERT_TRUE(result) << grid;
        ASSERT_EQ(result->entries.size(), 10u);
        EXPECT_DOUBLE_EQ(result->getTime(), 4.0);
        EXPECT_NEAR(result->entries[2].value.toDouble(), 68.640458, 1e-5) << grid; // easting
        EXPECT_NEAR(result->entries[3].value.toDouble(), 1.888374, 1e-5) << grid; // northing
        EXPECT_NEAR(result->entries[1].value.toDouble(), 68.666429, 1e-5) << grid; // 2-D
        const double gridBearing = result->entries[5].value.toDouble();
        EXPECT_NEAR(gridBearing, 88.424128, 1e-5) << grid;
        // The convergence at 5 E 52 N: proj -V +proj=utm +zone=31 +datum=WGS84 gives
        // 1.57626600; the grid bearing of the point 100 m north (0.000898315284 degrees of
        // latitude on the WGS 84 semi-major axis, 637291.616873 5763026.711417 by cs2cs)
        // gives 1.57627549.
        const double convergence = result->entries[6].value.toDouble() - gridBearing;
        EXPECT_NEAR(convergence, 1.57627549, 1e-6) << grid;
        EXPECT_NEAR(convergence, 1.57626600, 2e-5) << grid;
    }
}

TEST(OperationPosCompareTest, FactoryAndDefaults)
{
    EXPECT_FALSE(CustomItems::typeHasSingleOutput(1));
    EXPECT_EQ(CustomItems::operationTypes(), (std::vector<int> { 1, 2, 3 }));
    CustomItems::OperationPosCompare operation;
    EXPECT_FALSE(operation.initDefaults(Tvl::SurveyConfig::SurveyConfiguration()));
    ASSERT_TRUE(operation.initDefaults(twoReceivers()));
    EXPECT_EQ(operation.itemId, firstId);
    EXPECT_EQ(operation.itemIdRef, secondId);
}

} // namespace
