#include "data/raw/RawDataPos.h"
#include "data/results/CustomItemResult.h"
#include "modules/customitems/OperationFactory.h"
#include "modules/customitems/OperationPosCompare.h"
#include "modules/customitems/PositionBaseline.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/CustomItemSettings.h"
#include "surveyconfig/systems/SystemPositioning.h"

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
