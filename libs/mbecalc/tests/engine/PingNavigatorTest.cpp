#include "mbecalc/engine/PingNavigator.h"

#include "NavFeed.h"
#include "TestSurvey.h"
#include "math/GeoTransformDummy.h"
#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/NavManagerCollection.h"
#include "mbecalc/ping/PingRecord.h"

#include <gtest/gtest.h>

using EngineTest::SurveyPlan;
using EngineTest::TestSurvey;
using Tvl::Math::Point3D;
using Tvl::MbeCalc::BeamEntry;
using Tvl::MbeCalc::NavManagerCollection;
using Tvl::MbeCalc::PingNavigator;
using Tvl::MbeCalc::PingRecord;

namespace {

// Antenna 1 m forward, 1 m to port and 10 m up; transducer 2 m forward, 1 m
// to starboard, 3 m down; manual draft 0.5 m.
SurveyPlan navigationPlan()
{
    SurveyPlan plan;
    plan.antenna = { 1.0, -1.0, -10.0 };
    plan.transducer = { 2.0, 1.0, 3.0 };
    plan.draft = 0.5;
    plan.withSbeAndLaser = true;
    return plan;
}

// The antenna moves north at 1 m/s from (1000, 2000, 10) at t = 100 s to
// t = 110 s, level, heading north. With that attitude forward is north and
// starboard east, so the transducer is 2 m east, 1 m north and 13 m below
// the antenna: (1002, 2001 + (t - 100), -3).
class NavigatedSurvey
{
public:
    explicit NavigatedSurvey(TestSurvey s, int fixMode = 4,
        Tvl::Math::IGeoTransform_Ptr transform = std::make_shared<Tvl::Math::GeoTransformDummy>())
        : survey(std::move(s))
    {
        navigation.init(survey.config, transform, false);
        for (int i = 0; i <= 10; ++i)
            navigation.addData(EngineTest::gridFix(100.0 + i, 1000.0, 2000.0 + i, 10.0, fixMode));
        navigation.addDataList(EngineTest::steadyMotion(100.0, 110.0, 10.0, 0.0, 0.0, 0.0));
        for (auto &entry : navigation.entries())
            entry.manager->update(30.0);
    }

    static Point3D transducerAt(double t) { return Point3D(1002.0, 2001.0 + (t - 100.0), -3.0); }

    TestSurvey survey;
    NavManagerCollection navigation;
};

PingRecord pingOf(int observationId, int count, double txTime, double oneWayTime)
{
    PingRecord ping;
    ping.observationId = observationId;
    ping.resizeBeams(count);
    for (BeamEntry &beam : ping.beams) {
        beam.txTime = txTime;
        beam.oneWayTravelTime = oneWayTime;
    }
    return ping;
}

void expectNear(const Point3D &expected, const Point3D &actual, const char *what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-6) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-6) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-6) << what;
}

// A grid in international feet.
class FeetTransform : public Tvl::Math::GeoTransformDummy
{
public:
    double linearUnits() const override { return 0.3048; }
};

} // namespace

TEST(PingNavigatorTest, OneTransmissionIsLookedUpOnce)
{
    TestSurvey survey = EngineTest::makeSurvey(navigationPlan());
    survey.config.getSystem(TestSurvey::multibeamId)->setLatency(0.1);
    NavigatedSurvey nav(std::move(survey));
    PingNavigator navigator(nav.survey.config, nav.navigation);

    PingRecord ping = pingOf(nav.survey.bathymetryId, 256, 105.0, 0.05);
    ping.beams[3].oneWayTravelTime = 0.0;
    ASSERT_TRUE(navigator.attachNavigation(ping));
    EXPECT_EQ(1, ping.valid);
    EXPECT_EQ(1, navigator.transmitLookupCount());
    EXPECT_EQ(256, navigator.receiveLookupCount());

    // Transmit at 105.0 - 0.1 latency; receive 0.1 s of two-way time later.
    for (const BeamEntry &beam : ping.beams) {
        EXPECT_FLOAT_EQ(0.1f, beam.txTimeOffset);
        expectNear(NavigatedSurvey::transducerAt(104.9), beam.txPosition, "transmit");
        if (beam.oneWayTravelTime != 0.0)
            expectNear(NavigatedSurvey::transducerAt(105.0), beam.rxPosition, "receive");
        EXPECT_EQ(0.0f, beam.txHeading);
        EXPECT_EQ(0.0f, beam.rxRoll);
    }
    EXPECT_EQ(BeamEntry::NoDetection, ping.beams[3].flags);
    EXPECT_EQ(0, ping.beams[4].flags);
    // 3 m below the reference point, which sits 0.5 m below the water line.
    EXPECT_FLOAT_EQ(3.5f, ping.transducerDepth);
    EXPECT_EQ(2.0, ping.txLeverArm[0]);
    EXPECT_EQ(3.0, ping.rxLeverArm[2]);
}

TEST(PingNavigatorTest, ReceiveAfterNewestNavigationFails)
{
    NavigatedSurvey nav(EngineTest::makeSurvey(navigationPlan()));
    PingNavigator navigator(nav.survey.config, nav.navigation);
    PingRecord ping = pingOf(nav.survey.bathymetryId, 4, 109.9, 0.5);
    EXPECT_FALSE(navigator.attachNavigation(ping));
    EXPECT_EQ(0, ping.valid);

    // An observation without geometry, and a disabled system, fail too.
    PingRecord stray = pingOf(12345, 1, 105.0, 0.01);
    EXPECT_FALSE(navigator.attachNavigation(stray));
    nav.survey.config.getSystem(TestSurvey::multibeamId)->setEnabled(false);
    PingRecord disabled = pingOf(nav.survey.bathymetryId, 1, 105.0, 0.01);
    EXPECT_FALSE(navigator.attachNavigation(disabled));
    EXPECT_EQ(0, disabled.valid);
}

TEST(PingNavigatorTest, FlaggedPositionsBlockedOnlyWhenAsked)
{
    for (bool block : { true, false }) {
        TestSurvey survey = EngineTest::makeSurvey(navigationPlan());
        // Mode 1 is not among the accepted quality indicators 4 and 5.
        auto &quality = survey.config.computationSettings.front().posQuality;
        quality.OverallEnabled = true;
        quality.CheckQI = true;
        quality.QISet = { 4, 5 };
        survey.settings(TestSurvey::multibeamId).BlockPosInvalid = block;
        NavigatedSurvey nav(std::move(survey), 1);
        PingNavigator navigator(nav.survey.config, nav.navigation);
        PingRecord ping = pingOf(nav.survey.bathymetryId, 8, 105.0, 0.05);
        ASSERT_TRUE(navigator.attachNavigation(ping));
        for (const BeamEntry &beam : ping.beams)
            EXPECT_EQ(block ? BeamEntry::NavigationFlagged : 0, beam.flags) << block;
    }
}

TEST(PingNavigatorTest, SectorLeverArms)
{
    TestSurvey survey = EngineTest::makeSurvey(navigationPlan());
    Tvl::SurveyConfig::TransducerSetup &head = survey.head();
    head.setRotateSeparately(true);
    head.setHeadPoints({ Point3D(0.0, -1.0, 0.0), Point3D(0.0, 0.0, 0.0), Point3D(0.0, 1.0, 0.0) });
    head.setHeadVector(Point3D(0.5, 0.0, 0.0));
    NavigatedSurvey nav(std::move(survey));
    PingNavigator navigator(nav.survey.config, nav.navigation);

    // Level and heading north: a sector 1 m to port lies 1 m west; the
    // receiver 0.5 m forward lies 0.5 m north. Sector 7 is beyond the three
    // sectors and takes the last one, 1 m to starboard.
    PingRecord ping = pingOf(nav.survey.bathymetryId, 2, 105.0, 0.05);
    ping.beams[0].sector = 0;
    ping.beams[1].sector = 7;
    ASSERT_TRUE(navigator.attachNavigation(ping));
    EXPECT_EQ(2, navigator.transmitLookupCount());
    const Point3D tx = NavigatedSurvey::transducerAt(105.0);
    const Point3D rx = NavigatedSurvey::transducerAt(105.1);
    expectNear(tx + Point3D(-1.0, 0.0, 0.0), ping.beams[0].txPosition, "sector 0");
    expectNear(tx + Point3D(1.0, 0.0, 0.0), ping.beams[1].txPosition, "sector 7");
    expectNear(rx + Point3D(0.0, 0.5, 0.0), ping.beams[1].rxPosition, "receiver");
}

TEST(PingNavigatorTest, SectorLeverArmsAreInGridUnits)
{
    TestSurvey survey = EngineTest::makeSurvey(navigationPlan());
    survey.head().setRotateSeparately(true);
    survey.head().setHeadPoints({ Point3D(0.0, -1.0, 0.0), Point3D(0.0, 0.0, 0.0) });
    NavigatedSurvey nav(std::move(survey), 4, std::make_shared<FeetTransform>());
    PingNavigator navigator(nav.survey.config, nav.navigation);

    // Both beams at one time, level, heading north: the port sector lies
    // 1 m = 1 / 0.3048 ft west of the one without a lever arm.
    PingRecord ping = pingOf(nav.survey.bathymetryId, 2, 105.0, 0.05);
    ping.beams[0].sector = 0;
    ping.beams[1].sector = 1;
    ASSERT_TRUE(navigator.attachNavigation(ping));
    expectNear(ping.beams[1].txPosition + Point3D(-1.0 / 0.3048, 0.0, 0.0),
        ping.beams[0].txPosition, "sector 0 in feet");
}

TEST(PingNavigatorTest, SectorGeometryWithoutSectorsTransmitsFromTheLocation)
{
    TestSurvey survey = EngineTest::makeSurvey(navigationPlan());
    survey.head().setRotateSeparately(true);
    survey.head().setHeadPoints({});
    survey.head().setHeadVector(Point3D(0.5, 0.0, 0.0));
    NavigatedSurvey nav(std::move(survey));
    PingNavigator navigator(nav.survey.config, nav.navigation);
    PingRecord ping = pingOf(nav.survey.bathymetryId, 3, 105.0, 0.05);
    ASSERT_TRUE(navigator.attachNavigation(ping));
    expectNear(NavigatedSurvey::transducerAt(105.0), ping.beams[2].txPosition, "transmit");
    expectNear(NavigatedSurvey::transducerAt(105.1) + Point3D(0.0, 0.5, 0.0),
        ping.beams[2].rxPosition, "receive");
}

TEST(PingNavigatorTest, CartesianLaserPointReceivedAtTransmitTime)
{
    NavigatedSurvey nav(EngineTest::makeSurvey(navigationPlan()));
    PingNavigator navigator(nav.survey.config, nav.navigation, TestSurvey::laserId);
    ASSERT_EQ(1u, navigator.geometry().size());
    // Delta z of 30 m: read as a travel time it would reach far beyond the
    // navigation.
    PingRecord ping = pingOf(nav.survey.laserObservationId, 2, 105.0, 30.0);
    for (BeamEntry &beam : ping.beams)
        beam.cartesian = 1;
    ping.beams[1].oneWayTravelTime = 0.0;
    ASSERT_TRUE(navigator.attachNavigation(ping));
    expectNear(ping.beams[0].txPosition, ping.beams[0].rxPosition, "laser");
    EXPECT_EQ(0, ping.beams[0].flags);
    // All three deltas zero: no detection.
    EXPECT_EQ(BeamEntry::NoDetection, ping.beams[1].flags);
}
