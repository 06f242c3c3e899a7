#include "mbecalc/tpu/SystemTpuTable.h"

#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/TpuVocabulary.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemSbe.h"

#include <gtest/gtest.h>

#include <cmath>

using Tvl::MbeCalc::SystemTpuParameters;
using Tvl::MbeCalc::SystemTpuTable;
using namespace Tvl::SurveyConfig;

namespace {

const double deg = M_PI / 180.0;

TpuParamGroup groupOf(
    int32_t id, bool improveOnline, std::initializer_list<std::pair<int32_t, double>> params)
{
    TpuParamGroup group;
    group.groupId = id;
    group.improveOnline = improveOnline;
    for (const auto &[paramId, value] : params)
        group.insertParameter(TpuParam { paramId, value, QString() });
    return group;
}

// One vessel from the creator: positioning (id 1, antenna at 1, 6, 10),
// motion (id 2) and a one-head multibeam (id 3, head at -3, -2, -1, mounted
// pitch 1, roll 2, heading -3 degrees).
struct Survey
{
    Survey()
    {
        Creator creator;
        config.vehicles.append(creator.createVehicleSetup(QStringLiteral("Ship")));
        config.syncComputationSettings();
        ComputationSettings &settings = config.computationSettings.front();
        settings.positioning.PositionSystemID = positioningId;
        settings.positioning.HeadingSystemID = motionId;
        settings.positioning.PitchRollSystemID = motionId;
        config.tpuSetup.calcMode = TpuSetup::CalcFull;
        config.tpuSetup.groups = {
            groupOf(multibeamId, false,
                { { TpuBeamWidthAcross, 0.5 }, { TpuBeamWidthAlong, 1.5 },
                    { TpuRangeSamplingResolution, 0.02 }, { TpuPhaseSamplingResolution, 0.03 },
                    { TpuPulseWidth, 0.25 } }),
            groupOf(0, true,
                { { TpuSvpAccuracy, 0.2 }, { TpuSurfaceSvAccuracy, 0.3 },
                    { TpuOffsetAccuracy, 0.004 } }),
            groupOf(positioningId, false,
                { { TpuPositionAccuracyXY, 0.05 }, { TpuPositionAccuracyZ, 0.07 } }),
            groupOf(motionId, true,
                { { TpuPitchAccuracy, 0.05 }, { TpuRollAccuracy, 0.04 },
                    { TpuHeadingAccuracy, 0.2 }, { TpuHeaveAccuracyFixed, 0.05 },
                    { TpuHeaveAccuracyPercentage, 5.0 }, { TpuPitchOffsetAccuracy, 0.01 },
                    { TpuRollOffsetAccuracy, 0.02 }, { TpuHeadingOffsetAccuracy, 0.03 } }),
        };
    }

    SurveyConfiguration config;
    const int32_t positioningId = 1;
    const int32_t motionId = 2;
    const int32_t multibeamId = 3;
};

TEST(SystemTpuTableTest, EmptyTableHasNoEntriesAndUnitScaleOne)
{
    const SystemTpuTable table;
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.unitScale(), 1.0);
    EXPECT_EQ(table.find(3), nullptr);
}

TEST(SystemTpuTableTest, FillsTheEntryFromTheSystemsOfItsVehicle)
{
    Survey survey;
    survey.config.computationSettings.front().height.HeightMode = 3;
    const SystemTpuTable table(survey.config);

    ASSERT_EQ(table.entries().size(), 1u);
    const SystemTpuParameters *p = table.find(survey.multibeamId);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->vehicleId, survey.config.vehicles.first().getId());
    EXPECT_EQ(p->positionSystemId, survey.positioningId);
    EXPECT_EQ(p->headingSystemId, survey.motionId);
    EXPECT_EQ(p->pitchRollSystemId, survey.motionId);
    EXPECT_FALSE(p->heightFromPositioning);
    EXPECT_FALSE(p->systemSensorErrors);
    EXPECT_FALSE(p->positionSensorErrors);
    EXPECT_TRUE(p->headingSensorErrors);
    EXPECT_TRUE(p->pitchRollSensorErrors);

    // Expected: the group values in radians where angles, squared where
    // variances, pulse width from milliseconds.
    struct Case
    {
        const char *name;
        double got;
        double expected;
    };
    const Case cases[] = {
        { "beamWidthAcross", p->beamWidthAcross, 0.5 * deg },
        { "beamWidthAlong", p->beamWidthAlong, 1.5 * deg },
        { "phaseResolution", p->phaseResolution, 0.03 },
        { "rangeResolution", p->rangeResolution, 0.02 },
        { "svpAccuracy2", p->svpAccuracy2, 0.04 },
        { "ssvAccuracy2", p->ssvAccuracy2, 0.09 },
        { "pulseWidth", p->pulseWidth, 0.00025 },
        { "rollAccuracy2", p->rollAccuracy2, std::pow(0.04 * deg, 2) },
        { "rollOffsetAccuracy2", p->rollOffsetAccuracy2, std::pow(0.02 * deg, 2) },
        // 0.05 degrees: (0.05 pi / 180)^2 = 7.615435494667714e-07.
        { "pitchAccuracy2", p->pitchAccuracy2, 7.615435494667714e-07 },
        { "pitchOffsetAccuracy2", p->pitchOffsetAccuracy2, std::pow(0.01 * deg, 2) },
        { "headingAccuracy2", p->headingAccuracy2, std::pow(0.2 * deg, 2) },
        { "headingOffsetAccuracy2", p->headingOffsetAccuracy2, std::pow(0.03 * deg, 2) },
        { "positionXYAccuracy2", p->positionXYAccuracy2, 0.0025 },
        { "reserved", p->reserved, 0.0 },
        { "positionZAccuracy2", p->positionZAccuracy2, 0.0049 },
        { "heaveAccuracy2", p->heaveAccuracy2, 0.0025 },
        { "heavePercentage2", p->heavePercentage2, 25.0 },
        { "locationAccuracy2", p->locationAccuracy2, 0.000016 },
        // Head (-3, -2, -1) minus antenna (1, 6, 10).
        { "leverArm forward", p->leverArm[0], -4.0 },
        { "leverArm starboard", p->leverArm[1], -8.0 },
        { "leverArm down", p->leverArm[2], -11.0 },
        { "mounting pitch", p->mountingAngles[0], 1.0 * deg },
        { "mounting roll", p->mountingAngles[1], 2.0 * deg },
        { "mounting heading", p->mountingAngles[2], -3.0 * deg },
    };
    for (const Case &c : cases)
        EXPECT_NEAR(c.got, c.expected, 1e-15 + 1e-12 * std::abs(c.expected)) << c.name;
}

TEST(SystemTpuTableTest, DisabledSetupGivesNoEntries)
{
    Survey survey;
    survey.config.tpuSetup.calcMode = TpuSetup::CalcNotUsed;
    const SystemTpuTable table(survey.config);
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.find(survey.multibeamId), nullptr);

    Survey withoutGroups;
    withoutGroups.config.tpuSetup.groups.clear();
    EXPECT_TRUE(SystemTpuTable(withoutGroups.config).isEmpty());
}

TEST(SystemTpuTableTest, BuildReplacesEarlierEntries)
{
    Survey survey;
    SystemTpuTable table(survey.config);
    ASSERT_NE(table.find(survey.multibeamId), nullptr);
    survey.config.getSystem(survey.multibeamId)->setEnabled(false);
    table.build(survey.config);
    EXPECT_TRUE(table.isEmpty());
}

TEST(SystemTpuTableTest, SingleBeamGetsAnEntryLaserAndUnlocatedSystemsNone)
{
    Survey survey;
    Vehicle &vehicle = survey.config.vehicles.first();
    SystemLaser laser;
    laser.setId(20);
    laser.setOffsetId(vehicle.getOffsets().first().getId());
    laser.renumberObservations();
    vehicle.getSystems().append(laser.clone());
    SystemMultibeam unlocated(MbeManufacturerGeneric, MbeModelGenericCombined);
    unlocated.setId(21);
    unlocated.getTransducer(0).setOffsetId(999);
    unlocated.renumberObservations();
    vehicle.getSystems().append(unlocated.clone());
    SystemSbe singleBeam;
    singleBeam.setId(22);
    singleBeam.setOffsetId(vehicle.getOffsets().last().getId());
    vehicle.getSystems().append(singleBeam.clone());
    survey.config.tpuSetup.groups.push_back(groupOf(20, true, { { TpuBeamWidthAcross, 1.0 } }));

    const SystemTpuTable table(survey.config);
    EXPECT_NE(table.find(survey.multibeamId), nullptr);
    EXPECT_EQ(table.find(20), nullptr);
    EXPECT_EQ(table.find(21), nullptr);
    ASSERT_NE(table.find(22), nullptr);
    EXPECT_EQ(table.find(22)->leverArm, table.find(survey.multibeamId)->leverArm);
}

TEST(SystemTpuTableTest, MissingPitchRollEntryLeavesZerosAndSensorFlag)
{
    Survey survey;
    // Heading from a system of its own with an entry; the motion system has none.
    survey.config.computationSettings.front().positioning.HeadingSystemID = 7;
    survey.config.tpuSetup.groups.pop_back();
    survey.config.tpuSetup.groups.push_back(
        groupOf(7, false, { { TpuHeadingAccuracy, 0.1 }, { TpuHeadingOffsetAccuracy, 0.05 } }));

    const SystemTpuTable table(survey.config);
    const SystemTpuParameters *p = table.find(survey.multibeamId);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->headingSensorErrors);
    EXPECT_NEAR(p->headingAccuracy2, std::pow(0.1 * deg, 2), 1e-18);
    EXPECT_NEAR(p->headingOffsetAccuracy2, std::pow(0.05 * deg, 2), 1e-18);
    EXPECT_TRUE(p->pitchRollSensorErrors);
    EXPECT_EQ(p->pitchAccuracy2, 0.0);
    EXPECT_EQ(p->rollAccuracy2, 0.0);
    EXPECT_EQ(p->pitchOffsetAccuracy2, 0.0);
    EXPECT_EQ(p->rollOffsetAccuracy2, 0.0);
    EXPECT_EQ(p->heaveAccuracy2, 0.0);
}

TEST(SystemTpuTableTest, MissingPositioningSystemGivesZeroLeverArm)
{
    Survey survey;
    survey.config.computationSettings.front().positioning.PositionSystemID = 55;
    const SystemTpuTable table(survey.config);
    const SystemTpuParameters *p = table.find(survey.multibeamId);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->leverArm, (std::array<double, 3> { 0.0, 0.0, 0.0 }));
    EXPECT_TRUE(p->positionSensorErrors);
    EXPECT_EQ(p->positionXYAccuracy2, 0.0);
}

TEST(SystemTpuTableTest, UnitScaleFollowsTheProjectionsLinearUnit)
{
    Survey survey;
    EXPECT_EQ(SystemTpuTable(survey.config).unitScale(), 1.0);

    // NAD83 / New York Long Island in US survey feet: 1 ftUS = 1200 / 3937 m.
    survey.config.geodeticSettings.mode = Tvl::Math::CRSDef::KindEpsg;
    survey.config.geodeticSettings.definition = L"2263";
    EXPECT_NEAR(SystemTpuTable(survey.config).unitScale(), 3937.0 / 1200.0, 1e-9);
}

} // namespace
