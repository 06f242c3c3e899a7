#include "mbecalc/nav/NavManager.h"

#include "NavTestSupport.h"
#include "mbecalc/nav/AuxChannel.h"
#include "mbecalc/nav/PosSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Tvl;
using namespace Tvl::MbeCalc;
using namespace NavTest;

namespace {

// Smallest difference between two headings in degrees.
double headingDifference(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

struct VesselManager
{
    explicit VesselManager(const SurveyConfig::SurveyConfiguration &configuration,
        const Math::IGeoTransform_Ptr &transform = identityTransform())
        : manager(nullptr)
    {
        manager.init(1, configuration, transform, false);
    }

    void level(double from, double to, double heading = 0.0)
    {
        for (double t = from; t <= to; t += 1.0)
            manager.addData(motionItem(12, t, 0.0, 0.0, heading));
    }

    NavManager manager;
};

TEST(NavManagerIntakeTest, InitFindsSourceAndSensors)
{
    VesselManager vessel(vesselConfiguration());
    EXPECT_TRUE(vessel.manager.positionSource()->isValid());
    EXPECT_EQ(vessel.manager.positionSource()->systemId(), 11);
    EXPECT_DOUBLE_EQ(vessel.manager.unitScale(), 1.0);

    NavManager missing(nullptr);
    EXPECT_FALSE(missing.init(7, vesselConfiguration(), identityTransform(), false));
    EXPECT_FALSE(missing.addData(positionItem(11, 1000.0, 0.0, 0.0)));
}

TEST(NavManagerIntakeTest, RecordOneSecondOlderIsDroppedThreeSecondsOlderResets)
{
    VesselManager vessel(vesselConfiguration());
    NavManager &m = vessel.manager;
    vessel.level(1000.0, 1002.0);
    for (double t = 1000.0; t <= 1002.0; t += 1.0)
        ASSERT_TRUE(m.addData(positionItem(11, t, t, 0.0)));

    // Equal to or 1 s before the newest: dropped, nothing else changes.
    EXPECT_FALSE(m.addData(positionItem(11, 1002.0, 0.0, 0.0)));
    EXPECT_FALSE(m.addData(positionItem(11, 1001.0, 0.0, 0.0)));
    EXPECT_EQ(m.primaryPositions().size(), 3u);
    EXPECT_EQ(m.attitudeRecords().size(), 3u);

    // 3 s before the newest: a restarted stream, every buffer is emptied and
    // the record itself is dropped.
    EXPECT_FALSE(m.addData(positionItem(11, 999.0, 0.0, 0.0)));
    EXPECT_TRUE(m.primaryPositions().empty());
    EXPECT_TRUE(m.attitudeRecords().empty());
    EXPECT_TRUE(m.headingRecords().empty());
    EXPECT_TRUE(m.timeIndex().empty());

    // The next record starts the buffers again.
    EXPECT_TRUE(m.addData(positionItem(11, 999.0, 0.0, 0.0)));
}

TEST(NavManagerIntakeTest, VehiclePositionLookUpInterpolatesInsideTheBufferOnly)
{
    // Antenna 10 m above the reference point, level: the vehicle position has
    // the antenna's x and y and lies 10 m lower.
    VesselManager vessel(vesselConfiguration(Math::Point3D(0.0, 0.0, -10.0)));
    NavManager &m = vessel.manager;
    vessel.level(999.0, 1002.0, 45.0);
    m.addData(positionItem(11, 1000.0, 0.0, 0.0, 5.0));
    m.addData(positionItem(11, 1001.0, 10.0, 20.0, 7.0));
    EXPECT_EQ(m.update(30.0), 2);

    PositionRecord p;
    ASSERT_TRUE(m.vehiclePositionAt(1000.25, p));
    EXPECT_NEAR(p.x, 2.5, 1e-9);
    EXPECT_NEAR(p.y, 5.0, 1e-9);
    EXPECT_NEAR(p.z, 5.5 - 10.0, 1e-9);
    ASSERT_TRUE(m.vehiclePositionAt(1000.0, p));
    EXPECT_NEAR(p.x, 0.0, 1e-9);
    EXPECT_NEAR(p.z, -5.0, 1e-9);
    EXPECT_FALSE(m.vehiclePositionAt(999.5, p));
    EXPECT_FALSE(m.vehiclePositionAt(1001.5, p));
}

TEST(NavManagerIntakeTest, HeadingInterpolatesAcrossNorth)
{
    VesselManager vessel(vesselConfiguration());
    NavManager &m = vessel.manager;
    m.addData(motionItem(12, 1000.0, 0.0, 0.0, 359.0));
    m.addData(motionItem(12, 1002.0, 0.0, 0.0, 1.0));

    AttitudeRecord a;
    ASSERT_TRUE(m.interpolateAt(1001.0, a));
    EXPECT_NEAR(headingDifference(a.heading, 0.0), 0.0, 1e-9);
    ASSERT_TRUE(m.interpolateAt(1001.5, a));
    EXPECT_NEAR(a.heading, 0.5, 1e-9);
    EXPECT_FALSE(m.interpolateAt(1002.5, a));
}

TEST(NavManagerIntakeTest, HeadingIsGridHeadingAndShareTheMotionLatency)
{
    // True heading 92 at a grid convergence of 2 degrees: grid heading 90.
    SurveyConfig::SurveyConfiguration doc = vesselConfiguration();
    doc.getSystem(12)->setLatency(0.5);
    VesselManager vessel(doc, identityTransform(2.0));
    NavManager &m = vessel.manager;
    m.addData(positionItem(11, 1000.0, 0.0, 0.0));
    m.addData(motionItem(12, 1000.0, 1.0, 2.0, 92.0));

    ASSERT_EQ(m.headingRecords().size(), 1u);
    ASSERT_EQ(m.attitudeRecords().size(), 1u);
    EXPECT_NEAR(m.headingRecords()[0].heading, 90.0, 1e-9);
    // Heading and attitude of one sensor item get the same latency.
    EXPECT_DOUBLE_EQ(m.headingRecords()[0].time, 999.5);
    EXPECT_DOUBLE_EQ(m.attitudeRecords()[0].time, 999.5);
}

TEST(NavManagerIntakeTest, MotionItemWithoutFiniteHeadingKeepsItsAttitude)
{
    VesselManager vessel(vesselConfiguration());
    NavManager &m = vessel.manager;
    EXPECT_TRUE(
        m.addData(motionItem(12, 1000.0, 1.0, 2.0, std::numeric_limits<double>::quiet_NaN(), 0.5)));
    EXPECT_TRUE(m.headingRecords().empty());
    ASSERT_EQ(m.attitudeRecords().size(), 1u);
    EXPECT_DOUBLE_EQ(m.attitudeRecords()[0].pitch, 1.0);
    EXPECT_DOUBLE_EQ(m.attitudeRecords()[0].roll, 2.0);
    EXPECT_DOUBLE_EQ(m.attitudeRecords()[0].heave, 0.5);
}

TEST(NavManagerIntakeTest, PositionErrorsAndQualityFlags)
{
    struct Case
    {
        const char *name;
        Math::IGeoTransform_Ptr transform;
        double expectedErrorH;
    };
    // errorH = hypot(0.03, 0.04) = 0.05 m; in feet 0.05 / 0.3048.
    const Case cases[] = {
        { "metres", identityTransform(), 0.05 },
        { "feet", std::make_shared<FeetTransform>(), 0.05 / 0.3048 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SurveyConfig::SurveyConfiguration doc = vesselConfiguration();
        SurveyConfig::PosQualitySettings &quality = doc.computationSettings[0].posQuality;
        quality.OverallEnabled = true;
        quality.CheckErrorXY = true;
        quality.MaxErrorXY = 0.035;
        quality.CheckErrorZ = true;
        quality.MaxErrorZ = 0.05;
        quality.CheckQI = false;
        VesselManager vessel(doc, c.transform);
        ASSERT_TRUE(
            vessel.manager.addData(positionItemWithErrors(11, 1000.0, 0.0, 0.0, 0.03, 0.04, 0.02)));
        const PositionRecord &r = vessel.manager.primaryPositions().at(0);
        EXPECT_NEAR(r.errorH, c.expectedErrorH, 1e-6);
        EXPECT_NEAR(r.errorV, 0.02 * vessel.manager.unitScale(), 1e-6);
        // The larger of the two errors (0.04) exceeds 0.035; Z is within.
        EXPECT_EQ(r.qualityFlags, PositionRecord::HorizontalErrorTooLarge);
    }
}

TEST(NavManagerIntakeTest, QualityIndicatorOutsideTheAcceptedSet)
{
    SurveyConfig::SurveyConfiguration doc = vesselConfiguration();
    SurveyConfig::PosQualitySettings &quality = doc.computationSettings[0].posQuality;
    quality.OverallEnabled = true;
    quality.CheckQI = true;
    quality.QISet = { 4, 5 };
    VesselManager vessel(doc);
    vessel.manager.addData(positionItem(11, 1000.0, 0.0, 0.0, 0.0, 4));
    vessel.manager.addData(positionItem(11, 1001.0, 0.0, 0.0, 0.0, 2));
    EXPECT_EQ(vessel.manager.primaryPositions()[0].qualityFlags, 0);
    EXPECT_EQ(vessel.manager.primaryPositions()[1].qualityFlags,
        PositionRecord::QualityIndicatorRejected);
}

TEST(NavManagerIntakeTest, ManualDraftHoldsAtEveryTime)
{
    const struct
    {
        Math::IGeoTransform_Ptr transform;
        double expected;
    } cases[]
        = { { identityTransform(), 2.5 }, { std::make_shared<FeetTransform>(), 2.5 / 0.3048 } };
    for (const auto &c : cases) {
        SurveyConfig::SurveyConfiguration doc = vesselConfiguration();
        doc.computationSettings[0].height.DraftMode = 1;
        doc.computationSettings[0].height.ManualDraft = 2.5;
        VesselManager vessel(doc, c.transform);
        for (double t : { 0.0, 1000.0, 1e9 }) {
            double draft = 0.0;
            ASSERT_TRUE(vessel.manager.draftAt(t, draft, nullptr));
            EXPECT_NEAR(draft, c.expected, 1e-12);
        }
    }
}

TEST(NavManagerIntakeTest, TideChannelHoldsItsEndsAndIsScaled)
{
    SurveyConfig::SurveyConfiguration doc = vesselConfiguration();
    SurveyConfig::SystemAuxiliary aux;
    aux.addObservation(SurveyConfig::ObsTide, QStringLiteral("Tide"), 0, UnitMetres, 101);
    SurveyConfig::SystemAuxiliary &tideSystem = addSystem(doc.vehicles[0], 13, aux);
    tideSystem.getObservations()[0].setCMinusO(0.5);
    tideSystem.setLatency(1.0);
    const int tideObservation = tideSystem.getObservations()[0].getId();
    doc.computationSettings[0].height.TideObsID = tideObservation;

    VesselManager vessel(doc);
    NavManager &m = vessel.manager;
    // Samples at 1000 and 1002 after the latency: (1.0 + 0.5) and (2.0 + 0.5).
    EXPECT_TRUE(m.addData(auxItem(13, 1001.0, tideObservation, 1.0)));
    EXPECT_TRUE(m.addData(auxItem(13, 1003.0, tideObservation, 2.0)));
    EXPECT_FALSE(m.addData(auxItem(13, 1004.0, tideObservation + 1, 9.0)));

    double tide = 0.0;
    ASSERT_TRUE(m.tideAt(1001.0, tide));
    EXPECT_DOUBLE_EQ(tide, 2.0);
    ASSERT_TRUE(m.tideAt(990.0, tide));
    EXPECT_DOUBLE_EQ(tide, 1.5);
    ASSERT_TRUE(m.tideAt(2000.0, tide));
    EXPECT_DOUBLE_EQ(tide, 2.5);
    EXPECT_EQ(m.tideChannelSampleCount(), 2);
}

TEST(NavManagerIntakeTest, PruningWaitsForTheMarginThenKeepsOneRecordBeforeTheCut)
{
    VesselManager vessel(vesselConfiguration());
    NavManager &m = vessel.manager;
    for (double t = 1000.0; t <= 1032.0; t += 1.0) {
        m.addData(motionItem(12, t, 0.0, 0.0, 0.0));
        m.addData(positionItem(11, t, t, 0.0));
    }
    // The index spans 32 s: within 30 s + 2.5 s, nothing goes.
    m.update(30.0);
    EXPECT_EQ(m.primaryPositions().size(), 33u);
    EXPECT_DOUBLE_EQ(*m.timeIndex().begin(), 1000.0);

    m.addData(motionItem(12, 1033.0, 0.0, 0.0, 0.0));
    m.addData(positionItem(11, 1033.0, 1033.0, 0.0));
    m.update(30.0);
    // Cut at 1033 - 30 = 1003: the index starts there, the buffers keep the
    // record at 1002 for interpolation across the cut.
    EXPECT_DOUBLE_EQ(*m.timeIndex().begin(), 1003.0);
    EXPECT_DOUBLE_EQ(m.primaryPositions().front().time, 1002.0);
    EXPECT_DOUBLE_EQ(m.attitudeRecords().front().time, 1002.0);
    EXPECT_DOUBLE_EQ(m.vehiclePositions().front().time, 1002.0);
    EXPECT_DOUBLE_EQ(m.vehiclePositions().back().time, 1033.0);
}

TEST(NavManagerIntakeTest, LookUpCachesBelongToTheirManager)
{
    // Two managers looked up in turn: each answers from its own buffers.
    VesselManager first(vesselConfiguration());
    VesselManager second(vesselConfiguration());
    for (double t = 1000.0; t <= 1002.0; t += 1.0)
        first.manager.addData(motionItem(12, t, (t - 1000.0) * 10.0, 0.0, 0.0));
    second.manager.addData(motionItem(12, 1000.0, 0.0, 0.0, 0.0));
    second.manager.addData(motionItem(12, 1010.0, 100.0, 0.0, 0.0));

    const struct
    {
        NavManager *manager;
        double t;
        double pitch;
    } steps[] = {
        { &first.manager, 1000.5, 5.0 },
        { &second.manager, 1000.5, 5.0 },
        { &first.manager, 1001.5, 15.0 },
        { &second.manager, 1005.0, 50.0 },
        { &first.manager, 1000.5, 5.0 },
        { &second.manager, 1009.0, 90.0 },
        { &first.manager, 1001.75, 17.5 },
    };
    for (const auto &step : steps) {
        AttitudeRecord a;
        ASSERT_TRUE(step.manager->interpolateAt(step.t, a));
        EXPECT_NEAR(a.pitch, step.pitch, 1e-9) << "at " << step.t;
    }
}

TEST(NavManagerIntakeTest, MisalignedSensorTiltIsTurnedIntoTheVehicleFrame)
{
    // Expected values from the closed form asin(sin p cos a + sin r sin a
    // cos p) and asin((cos p sin r - sin p' sin a) / (cos p' cos a)) with a =
    // -misalignment (computed apart in Python); at 90 degrees its limit.
    const struct
    {
        double misalignment;
        double pitch;
        double roll;
        double expectedPitch;
        double expectedRoll;
    } cases[] = {
        { 30.0, 3.0, -4.0, 4.597458241927402, -1.9639324822824789 },
        { 90.0, 2.0, 0.0, 0.0, 2.0 },
    };
    for (const auto &c : cases) {
        SurveyConfig::SurveyConfiguration doc = vesselConfiguration();
        static_cast<SurveyConfig::SystemMotion *>(doc.getSystem(12))
            ->setMisAlignment(c.misalignment);
        VesselManager vessel(doc);
        ASSERT_TRUE(vessel.manager.addData(motionItem(12, 1000.0, c.pitch, c.roll, 0.0)));
        const AttitudeRecord &r = vessel.manager.attitudeRecords().at(0);
        EXPECT_NEAR(r.pitch, c.expectedPitch, 1e-9) << c.misalignment;
        EXPECT_NEAR(r.roll, c.expectedRoll, 1e-9) << c.misalignment;
    }
}

TEST(NavManagerIntakeTest, SignConventionAndCMinusO)
{
    SurveyConfig::SurveyConfiguration doc = vesselConfiguration();
    auto *motion = static_cast<SurveyConfig::SystemMotion *>(doc.getSystem(12));
    motion->setPitchCMinusO(0.5);
    motion->setHeaveCMinusO(0.1);
    motion->setSignConventions(false, true, false);
    VesselManager vessel(doc);
    vessel.manager.addData(motionItem(12, 1000.0, 2.0, 3.0, 0.0, 1.0));
    const AttitudeRecord &r = vessel.manager.attitudeRecords().at(0);
    EXPECT_DOUBLE_EQ(r.pitch, -(2.0 + 0.5));
    EXPECT_DOUBLE_EQ(r.roll, 3.0);
    EXPECT_DOUBLE_EQ(r.heave, -(1.0 + 0.1));
}

TEST(NavManagerIntakeTest, ItemsOfOtherSystemsAreIgnored)
{
    VesselManager vessel(vesselConfiguration());
    EXPECT_FALSE(vessel.manager.addData(positionItem(99, 1000.0, 0.0, 0.0)));
    EXPECT_FALSE(vessel.manager.addData(positionItem(0, 1000.0, 0.0, 0.0)));
    EXPECT_FALSE(vessel.manager.addData(motionItem(99, 1000.0, 0.0, 0.0, 0.0)));
    EXPECT_FALSE(vessel.manager.addData(Data::IData_Ptr()));
    EXPECT_TRUE(vessel.manager.primaryPositions().empty());
}

} // namespace
