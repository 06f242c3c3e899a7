#include "mbecalc/nav/NavManager.h"

#include "NavTestSupport.h"
#include "mbecalc/nav/AuxChannel.h"
#include "mbecalc/nav/NavGeometry.h"
#include "mbecalc/nav/NavMarkers.h"
#include "surveyconfig/systems/SystemSbe.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl;
using namespace Tvl::MbeCalc;
using namespace NavTest;

namespace {

// 10 m · sin(1°), hand calculation (Python: 0.17452406437283513).
constexpr double TenSinOneDegree = 0.17452406437283513;

PositionRecord track(double t, double x, double y, std::uint16_t quality = 0)
{
    PositionRecord r;
    r.time = t;
    r.x = x;
    r.y = y;
    r.qualityFlags = quality;
    r.processed = PositionRecord::Processed;
    return r;
}

TEST(NavManagerDerivationTest, InducedHeaveOfAForwardSensor)
{
    // Sensor 10 m forward, k = 1, zero measured heave. The second record
    // pitches +1° with the 20 s mean pitch at 0 ((-1 + 1) / 2): heave
    // -10·sin 1°. The first record is its own mean: no correction.
    SurveyConfig::SurveyConfiguration doc
        = vesselConfiguration(Math::Point3D(0.0, 0.0, 0.0), Math::Point3D(10.0, 0.0, 0.0));
    NavManager m(nullptr);
    m.init(1, doc, identityTransform(), false);
    m.setOptions(NavManager::OptionRemoveInducedHeave);
    m.addData(motionItem(12, 1000.0, -1.0, 0.0, 0.0, 0.0));
    m.addData(motionItem(12, 1001.0, 1.0, 0.0, 0.0, 0.0));
    ASSERT_EQ(m.attitudeRecords().size(), 2u);
    EXPECT_NEAR(m.attitudeRecords()[0].heave, 0.0, 1e-12);
    EXPECT_NEAR(m.attitudeRecords()[1].heave, -TenSinOneDegree, 1e-9);

    // A rebuild does not take the induced heave out a second time.
    m.rebuild();
    EXPECT_NEAR(m.attitudeRecords()[1].heave, -TenSinOneDegree, 1e-9);

    // Constant pitch: the arm does not move relative to the mean.
    NavManager constant(nullptr);
    constant.init(1, doc, identityTransform(), false);
    constant.setOptions(NavManager::OptionRemoveInducedHeave);
    for (double t = 1000.0; t < 1005.0; t += 1.0)
        constant.addData(motionItem(12, t, 3.0, 0.0, 0.0, 0.0));
    for (const AttitudeRecord &r : constant.attitudeRecords())
        EXPECT_NEAR(r.heave, 0.0, 1e-12);
}

TEST(NavManagerDerivationTest, RebuildRemovesInducedHeaveOverTheBufferWhenIntakeDidNot)
{
    // Without the option the rebuild corrects once with the buffer means
    // (pitch mean 0): +10·sin 1° and -10·sin 1°.
    SurveyConfig::SurveyConfiguration doc
        = vesselConfiguration(Math::Point3D(0.0, 0.0, 0.0), Math::Point3D(10.0, 0.0, 0.0));
    NavManager m(nullptr);
    m.init(1, doc, identityTransform(), false);
    m.addData(motionItem(12, 1000.0, -1.0, 0.0, 0.0, 0.0));
    m.addData(motionItem(12, 1001.0, 1.0, 0.0, 0.0, 0.0));
    EXPECT_DOUBLE_EQ(m.attitudeRecords()[1].heave, 0.0);
    m.rebuild();
    EXPECT_NEAR(m.attitudeRecords()[0].heave, TenSinOneDegree, 1e-9);
    EXPECT_NEAR(m.attitudeRecords()[1].heave, -TenSinOneDegree, 1e-9);
    m.rebuild();
    EXPECT_NEAR(m.attitudeRecords()[1].heave, -TenSinOneDegree, 1e-9);
}

TEST(NavManagerDerivationTest, LeverArmIsRotatedByTheAttitude)
{
    // Antenna 2 m forward and 10 m up, heading 90: the antenna lies 2 m east
    // of the reference point. Pitch +90 would put it elsewhere; keep it level.
    SurveyConfig::SurveyConfiguration doc = vesselConfiguration(Math::Point3D(2.0, 0.0, -10.0));
    NavManager m(nullptr);
    m.init(1, doc, identityTransform(), false);
    for (double t = 999.0; t <= 1002.0; t += 1.0)
        m.addData(motionItem(12, t, 0.0, 0.0, 90.0));
    m.addData(positionItem(11, 1000.0, 100.0, 200.0, 3.0));
    m.addData(positionItem(11, 1001.0, 100.0, 200.0, 3.0));
    m.update(30.0);
    ASSERT_EQ(m.vehiclePositions().size(), 2u);
    const PositionRecord &v = m.vehiclePositions()[0];
    EXPECT_NEAR(v.x, 98.0, 1e-9);
    EXPECT_NEAR(v.y, 200.0, 1e-9);
    EXPECT_NEAR(v.z, -7.0, 1e-9);
    // Offset position of a point 1 m to starboard: heading 90, so 1 m south.
    AttitudeRecord a;
    Math::Point3D arm(0.0, 1.0, 0.0);
    ASSERT_TRUE(m.offsetPositionAt(1000.5, a, arm));
    EXPECT_NEAR(arm.x, 98.0, 1e-9);
    EXPECT_NEAR(arm.y, 199.0, 1e-9);
    EXPECT_NEAR(a.heading, 90.0, 1e-9);
}

TEST(NavManagerDerivationTest, CourseOverGroundOfRecords)
{
    const std::vector<PositionRecord> clean
        = { track(0.0, 0.0, 0.0), track(1.0, 0.0, 10.0), track(2.0, 10.0, 10.0) };
    std::vector<PositionRecord> flagged = clean;
    flagged[1].qualityFlags = PositionRecord::HorizontalErrorTooLarge;
    std::vector<PositionRecord> unprocessed = clean;
    unprocessed[2].processed = 0;

    const struct
    {
        const char *name;
        const std::vector<PositionRecord> *records;
        double t1;
        double t2;
        bool onlyProcessed;
        double expected;
    } cases[] = {
        // Bearings 0 and 90: atan2(1, 1) = 45.
        { "two clean segments", &clean, 0.0, 2.0, false, 45.0 },
        { "bounds in either order", &clean, 2.0, 0.0, false, 45.0 },
        { "first segment only", &clean, 0.0, 1.0, false, 0.0 },
        { "no clean pair", &flagged, 0.0, 2.0, false, NoNavValue },
        { "second not processed", &unprocessed, 0.0, 2.0, true, 0.0 },
        { "one record in window", &clean, 0.5, 1.5, false, NoNavValue },
        // Whole buffer: bearing from (0, 0) to (10, 10).
        { "open window", &flagged, TimeOpenStart, TimeOpenEnd, false, 45.0 },
    };
    for (const auto &c : cases) {
        const double course = courseOverGroundOf(*c.records, c.t1, c.t2, c.onlyProcessed);
        if (c.expected == NoNavValue)
            EXPECT_EQ(course, NoNavValue) << c.name;
        else
            EXPECT_NEAR(course, c.expected, 1e-9) << c.name;
    }
}

TEST(NavManagerDerivationTest, CourseAndSpeedOverTheVehiclePositions)
{
    SurveyConfig::SurveyConfiguration doc = vesselConfiguration(Math::Point3D(0.0, 0.0, 0.0));
    NavManager m(nullptr);
    m.init(1, doc, identityTransform(), false);
    for (double t = 999.0; t <= 1003.0; t += 1.0)
        m.addData(motionItem(12, t, 0.0, 0.0, 0.0));
    m.addData(positionItem(11, 1000.0, 0.0, 0.0));
    m.addData(positionItem(11, 1001.0, 0.0, 10.0));
    m.addData(positionItem(11, 1002.0, 10.0, 10.0));
    ASSERT_EQ(m.update(30.0), 3);
    EXPECT_NEAR(m.courseOverGround(true, 1000.0, 1002.0), 45.0, 1e-9);
    // Two segments of 10 m in 1 s each.
    EXPECT_NEAR(m.speedOverGround(TimeOpenEnd), 10.0, 1e-9);
    EXPECT_NEAR(m.speedOverGround(1.0), 10.0, 1e-9);
    EXPECT_DOUBLE_EQ(m.smallestVehiclePositionStep(), 1.0);
    EXPECT_DOUBLE_EQ(NavManager::sampleRate(m.vehiclePositions()), 1.0);
}

TEST(NavManagerDerivationTest, HeadingFromCourseOverGround)
{
    // Heading -1: a heading record at each new position once two clean
    // processed positions lie within the last CMGBufferLength seconds.
    SurveyConfig::SurveyConfiguration doc = vesselConfiguration(Math::Point3D(0.0, 0.0, 0.0));
    doc.computationSettings[0].positioning.HeadingSystemID = -1;
    doc.computationSettings[0].positioning.CMGBufferLength = 3.0;
    NavManager m(nullptr);
    m.init(1, doc, identityTransform(), false);
    EXPECT_TRUE(m.isHeadingDerived());
    for (double t = 999.0; t <= 1004.0; t += 1.0)
        m.addData(motionItem(12, t, 0.0, 0.0, 0.0));
    EXPECT_TRUE(m.headingRecords().empty());
    for (int i = 0; i < 4; ++i)
        m.addData(positionItem(11, 1000.0 + i, 10.0 * i, 0.0));
    EXPECT_EQ(m.update(30.0), 3);
    ASSERT_EQ(m.headingRecords().size(), 3u);
    for (const AttitudeRecord &h : m.headingRecords())
        EXPECT_NEAR(h.heading, 90.0, 1e-9);
    EXPECT_DOUBLE_EQ(m.headingRecords().front().time, 1001.0);
}

TEST(NavManagerDerivationTest, LevelAttitudeAtEveryPosition)
{
    SurveyConfig::SurveyConfiguration doc = vesselConfiguration();
    doc.computationSettings[0].positioning.PitchRollSystemID = -4;
    NavManager m(nullptr);
    m.init(1, doc, identityTransform(), false);
    EXPECT_TRUE(m.isAttitudeDerived());
    for (double t = 999.0; t <= 1003.0; t += 1.0)
        m.addData(motionItem(12, t, 5.0, 5.0, 30.0));
    // Only the heading of the sensor is used.
    EXPECT_TRUE(m.attitudeRecords().empty());
    for (double t = 1000.0; t <= 1002.0; t += 1.0)
        m.addData(positionItem(11, t, 0.0, 0.0));
    EXPECT_EQ(m.update(30.0), 3);
    ASSERT_EQ(m.attitudeRecords().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(m.attitudeRecords()[i].time, 1000.0 + double(i));
        EXPECT_DOUBLE_EQ(m.attitudeRecords()[i].pitch, 0.0);
        EXPECT_DOUBLE_EQ(m.attitudeRecords()[i].roll, 0.0);
    }
}

TEST(NavManagerDerivationTest, WaterLevelSamplesAndMeanGpsTide)
{
    // Height from positioning with a manual draft of 2 m: water level = z +
    // draft at every clean vehicle position.
    SurveyConfig::SurveyConfiguration doc = vesselConfiguration(Math::Point3D(0.0, 0.0, -10.0));
    doc.computationSettings[0].height.ManualDraft = 2.0;
    NavManager m(nullptr);
    m.init(1, doc, identityTransform(), false);
    for (double t = 999.0; t <= 1004.0; t += 1.0)
        m.addData(motionItem(12, t, 0.0, 0.0, 0.0));
    m.addData(positionItem(11, 1000.0, 0.0, 0.0, 11.0));
    m.addData(positionItem(11, 1001.0, 0.0, 0.0, 12.0));
    m.addData(positionItem(11, 1002.0, 0.0, 0.0, 13.0));
    m.update(30.0);
    ASSERT_EQ(m.tideSamples().size(), 3u);
    // z = 11 - 10 = 1, height2 = -2: level 3.
    EXPECT_DOUBLE_EQ(m.tideSamples()[0].value, 3.0);
    EXPECT_DOUBLE_EQ(m.vehiclePositions()[0].height2, -2.0);
    EXPECT_DOUBLE_EQ(m.meanGpsTide(1000.0, 1001.0), 3.5);
    EXPECT_DOUBLE_EQ(m.meanGpsTide(TimeOpenStart, TimeOpenStart), 4.0);
    EXPECT_EQ(m.meanGpsTide(1005.0, 1010.0), NoNavValue);
}

TEST(NavManagerDerivationTest, HeightFromSensorsAddsHeaveAndTide)
{
    SurveyConfig::SurveyConfiguration doc = vesselConfiguration();
    SurveyConfig::SystemAuxiliary aux;
    aux.addObservation(SurveyConfig::ObsTide, QStringLiteral("Tide"), 0, UnitMetres, 101);
    const int tideObservation = addSystem(doc.vehicles[0], 13, aux).getObservations()[0].getId();
    SurveyConfig::HeightSettings &height = doc.computationSettings[0].height;
    height.HeightMode = 3;
    height.HeaveObsID = 120004;
    height.TideObsID = tideObservation;
    height.TideFilterEnabled = false;
    height.ManualDraft = 1.5;
    NavManager m(nullptr);
    m.init(1, doc, identityTransform(), false);
    for (double t = 999.0; t <= 1002.0; t += 1.0) {
        m.addData(motionItem(12, t, 0.0, 0.0, 0.0, 0.25));
        m.addData(auxItem(13, t, tideObservation, 0.75));
    }
    m.addData(positionItem(11, 1000.0, 0.0, 0.0, 50.0));
    m.addData(positionItem(11, 1001.0, 0.0, 0.0, 50.0));
    m.update(30.0);
    ASSERT_EQ(m.vehiclePositions().size(), 2u);
    // Heave 0.25 + tide 0.75 - draft 1.5; the antenna height plays no part.
    EXPECT_DOUBLE_EQ(m.vehiclePositions()[0].z, -0.5);
}

TEST(NavManagerDerivationTest, OffsetTracksFollowTheSoundingSystems)
{
    SurveyConfig::SurveyConfiguration doc = vesselConfiguration(Math::Point3D(0.0, 0.0, 0.0));
    addOffset(doc.vehicles[0], 104, 2.0, 3.0, 4.0);
    SurveyConfig::SystemSbe sbe;
    sbe.setOffsetId(104);
    addSystem(doc.vehicles[0], 14, sbe);
    NavManager m(nullptr);
    m.init(1, doc, identityTransform(), false);
    ASSERT_TRUE(m.maintainsOffsetTracks());
    for (double t = 999.0; t <= 1003.0; t += 1.0)
        m.addData(motionItem(12, t, 0.0, 0.0, 0.0));
    for (double t = 1000.0; t <= 1002.0; t += 1.0)
        m.addData(positionItem(11, t, 100.0, 100.0 + (t - 1000.0), 5.0));
    m.update(30.0);
    ASSERT_TRUE(m.hasOffsetTrackRecords());
    // Heading 0: forward is north, starboard is east, down lowers z.
    AttitudeRecord a;
    PositionRecord p;
    ASSERT_TRUE(m.attitudeAndTrackAt(1001.5, a, p, 104));
    EXPECT_NEAR(p.x, 103.0, 1e-9);
    EXPECT_NEAR(p.y, 103.5, 1e-9);
    EXPECT_NEAR(p.z, 1.0, 1e-9);
    EXPECT_FALSE(m.offsetTrackAt(1001.5, p, 999));
    EXPECT_FALSE(m.offsetTrackAt(1002.5, p, 104));
}

TEST(NavManagerDerivationTest, ChannelSmoothingNeedsTwoSamplesInTheWindow)
{
    SurveyConfig::SystemAuxiliary system;
    system.setId(13);
    system.addObservation(SurveyConfig::ObsTide, QStringLiteral("Tide"), 0, UnitMetres, 0);
    const std::vector<double> raw = { 0.0, 10.0, 0.0, 10.0, 0.0 };

    const struct
    {
        const char *name;
        double period;
        std::vector<double> expected;
    } cases[] = {
        // N = 5 over S = 4 s. Period 0.5 s: w = floor(0.5 / 4 · 5) = 0, which
        // would average nothing: the values stay.
        { "window of no sample", 0.5, raw },
        // Period 1 s: w = 1, a window of one neighbour: the values stay.
        { "window of one sample", 1.0, raw },
        // Period 2 s: w = 2, n = 1: the mean of the sample before and the
        // sample itself (the first alone).
        { "window of two samples", 2.0, { 0.0, 5.0, 5.0, 5.0, 5.0 } },
    };
    for (const auto &c : cases) {
        AuxChannel channel;
        channel.assign(&system, &system.getObservations()[0], false);
        for (std::size_t i = 0; i < raw.size(); ++i)
            channel.samples().push_back(AuxSample { 1000.0 + double(i), raw[i] });
        channel.smooth(c.period);
        for (std::size_t i = 0; i < raw.size(); ++i) {
            ASSERT_TRUE(std::isfinite(channel.samples()[i].value)) << c.name;
            EXPECT_DOUBLE_EQ(channel.samples()[i].value, c.expected[i]) << c.name << " " << i;
        }
    }

    // A single sample spans no time.
    AuxChannel single;
    single.assign(&system, &system.getObservations()[0], false);
    single.samples().push_back(AuxSample { 1000.0, 7.0 });
    single.smooth(30.0);
    EXPECT_DOUBLE_EQ(single.samples()[0].value, 7.0);
}

TEST(NavManagerDerivationTest, AttitudeRecordsBetweenFollowTheTimeIndex)
{
    NavManager m(nullptr);
    m.init(1, vesselConfiguration(), identityTransform(), false);
    for (double t = 1000.0; t <= 1003.0; t += 1.0)
        m.addData(motionItem(12, t, t - 1000.0, 0.0, 0.0));
    std::vector<AttitudeRecord> records;
    ASSERT_TRUE(m.attitudeRecordsBetween(1000.5, 1002.0, records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_DOUBLE_EQ(records[0].time, 1001.0);
    EXPECT_DOUBLE_EQ(records[1].pitch, 2.0);
    EXPECT_FALSE(m.attitudeRecordsBetween(1010.0, 1020.0, records));
}

} // namespace
