#include "mbecalc/engine/FootprintEngine.h"

#include "TestSurvey.h"
#include "data/results/PingResult.h"
#include "math/GeoTransformDummy.h"
#include "mbecalc/RayTracingModel.h"
#include "mbecalc/engine/PingResultFromRecord.h"
#include "mbecalc/launch/LaunchAngleCalcLaser.h"
#include "mbecalc/launch/LaunchAngleCalcReson7K.h"
#include "mbecalc/ping/PingRecord.h"
#include "mbecalc/tpu/SystemTpuTable.h"
#include "surveyconfig/svp/SvpProfile.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemSbe.h"
#include "util/IProgress.h"

#include <gtest/gtest.h>

#include <cmath>

using EngineTest::SurveyPlan;
using EngineTest::TestSurvey;
using Tvl::Math::GeoTransformDummy;
using Tvl::Math::Point3D;
using Tvl::MbeCalc::BeamEntry;
using Tvl::MbeCalc::FootprintEngine;
using Tvl::MbeCalc::PingRecord;
using Tvl::MbeCalc::RayTracingModel;

namespace {

class RecordingProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override
    {
        values.push_back(percent);
        return false;
    }
    void setText(const QString &value) override { text = value; }
    bool isCancelled() override { return false; }

    std::vector<int> values;
    QString text;
};

// A ping of the given observation with level attitude at heading 0 and its
// transmitter and receiver at (1000, 2000, 0).
PingRecord pingOf(
    int observationId, const std::vector<std::pair<float, double>> &beams, double velocity = 1500.0)
{
    PingRecord ping;
    ping.observationId = observationId;
    ping.soundVelocity = velocity;
    ping.resizeBeams(static_cast<int>(beams.size()));
    for (size_t i = 0; i < beams.size(); ++i) {
        BeamEntry &beam = ping.beams[i];
        beam.beamNumber = static_cast<std::uint16_t>(i + 1);
        beam.beamAngle = beams[i].first;
        beam.oneWayTravelTime = beams[i].second;
        beam.txTime = 100.0;
        beam.txPosition = beam.rxPosition = Point3D(1000.0, 2000.0, 0.0);
    }
    return ping;
}

TestSurvey straightSurvey()
{
    SurveyPlan plan;
    plan.withSbeAndLaser = true;
    TestSurvey survey = EngineTest::makeSurvey(plan);
    for (int id : { TestSurvey::multibeamId, TestSurvey::sbeId, TestSurvey::laserId })
        survey.settings(id).SvpUsage = 0;
    return survey;
}

} // namespace

TEST(FootprintEngineTest, EntriesKeyedByTheObservationIdsOfThePings)
{
    TestSurvey survey = straightSurvey();
    // Heads whose set-up ids differ from the observation ids the pings carry.
    auto *sbe
        = dynamic_cast<Tvl::SurveyConfig::SystemSbe *>(survey.config.getSystem(TestSurvey::sbeId));
    auto *laser = dynamic_cast<Tvl::SurveyConfig::SystemLaser *>(
        survey.config.getSystem(TestSurvey::laserId));
    sbe->getTransducer().setId(777);
    laser->getHead().setId(888);

    RayTracingModel tracer;
    GeoTransformDummy transform;
    FootprintEngine engine(
        survey.config.vehicles, tracer, survey.config.esProcessingSettings, transform);
    const FootprintEngine::EntryMap &entries = engine.entries();
    ASSERT_EQ(3u, entries.size());
    ASSERT_EQ(1u, entries.count(survey.bathymetryId));
    ASSERT_EQ(1u, entries.count(survey.sbeDepthId));
    ASSERT_EQ(1u, entries.count(survey.laserObservationId));
    EXPECT_EQ(&survey.head(), entries.at(survey.bathymetryId).transducerSetup);
    EXPECT_EQ(&sbe->getTransducer(), entries.at(survey.sbeDepthId).transducerSetup);
    EXPECT_EQ(1, entries.at(survey.laserObservationId).isLaser);
    EXPECT_EQ(TestSurvey::laserId, entries.at(survey.laserObservationId).settings->getId());
    EXPECT_NE(nullptr,
        dynamic_cast<Tvl::MbeCalc::LaunchAngleCalcLaser *>(
            entries.at(survey.laserObservationId).launchAngleCalc.get()));
    EXPECT_NE(nullptr,
        dynamic_cast<Tvl::MbeCalc::LaunchAngleCalcReson7K *>(
            entries.at(survey.bathymetryId).launchAngleCalc.get()));

    // A laser point 1 m forward, 2 m starboard, 3 m down of a level scanner
    // heading north: east 2, north 1, up -3, horizontal parts scaled by 0.9996.
    GeoTransformDummy scaled(0.0, 0.9996);
    FootprintEngine scaledEngine(
        survey.config.vehicles, tracer, survey.config.esProcessingSettings, scaled);
    PingRecord points = pingOf(survey.laserObservationId, { { 2.0f, 3.0 } });
    points.soundVelocity = PingRecord::LaserVelocity;
    points.beams[0].tiltAngle = 1.0f;
    points.beams[0].cartesian = 1;
    PingRecord sounding = pingOf(survey.sbeDepthId, { { 0.0f, 0.01 } });
    scaledEngine.compute({ &points, &sounding });
    EXPECT_EQ(1, points.valid);
    EXPECT_NEAR(2.0 * 0.9996, points.beams[0].offsetE, 1e-5);
    EXPECT_NEAR(0.9996, points.beams[0].offsetN, 1e-5);
    EXPECT_NEAR(-3.0, points.beams[0].offsetU, 1e-5);
    // 0.01 s at 1500 m/s straight down.
    EXPECT_EQ(1, sounding.valid);
    EXPECT_NEAR(-15.0, sounding.beams[0].offsetU, 1e-4);
}

TEST(FootprintEngineTest, PingWithoutEntryGivesNoSoundings)
{
    TestSurvey survey = straightSurvey();
    RayTracingModel tracer;
    GeoTransformDummy transform;
    FootprintEngine engine(
        survey.config.vehicles, tracer, survey.config.esProcessingSettings, transform);
    PingRecord stray = pingOf(424242, { { 0.0f, 0.01 }, { 10.0f, 0.01 } });
    PingRecord empty;
    empty.observationId = survey.bathymetryId;
    engine.compute({ &stray, &empty });
    EXPECT_EQ(0, stray.valid);
    EXPECT_EQ(0, empty.valid);
    Tvl::Data::PingResult result;
    EXPECT_FALSE(Tvl::MbeCalc::pingResultFromPingRecord(result, stray, 0, 4, 1));
    EXPECT_TRUE(result.beams.empty());
}

TEST(FootprintEngineTest, NoProcessingSettingsTakesDefaults)
{
    SurveyPlan plan;
    plan.withSbeAndLaser = true;
    TestSurvey survey = EngineTest::makeSurvey(plan);
    RayTracingModel tracer;
    GeoTransformDummy transform;
    const std::vector<Tvl::SurveyConfig::EsProcessingSettings> none;
    FootprintEngine engine(survey.config.vehicles, tracer, none, transform);
    for (const auto &[key, entry] : engine.entries()) {
        ASSERT_NE(nullptr, entry.settings) << key;
        EXPECT_EQ(entry.systemId, entry.settings->getId());
        EXPECT_NE(nullptr, entry.launchAngleCalc) << key;
    }
    // Defaults trace through the profile, except for the laser.
    EXPECT_EQ(1, engine.entries().at(survey.bathymetryId).settings->SvpUsage);
    EXPECT_EQ(0, engine.entries().at(survey.laserObservationId).settings->SvpUsage);

    // The profile cannot be prepared (there is none), so the ping is invalid,
    // but nothing breaks.
    PingRecord ping = pingOf(survey.bathymetryId, { { 0.0f, 0.01 } });
    engine.compute({ &ping });
    EXPECT_EQ(0, ping.valid);
}

TEST(FootprintEngineTest, StraightRaysAndProgress)
{
    TestSurvey survey = straightSurvey();
    RayTracingModel tracer;
    GeoTransformDummy transform(0.0, 0.9996);
    FootprintEngine engine(
        survey.config.vehicles, tracer, survey.config.esProcessingSettings, transform);

    // Combined head, level, heading north. By hand: 0.1 s at 1500 m/s is
    // 150 m; at +30 (to port) 75 m west, scaled by 0.9996 to 74.97, and
    // 150 cos 30 = 129.904 down. A NaN travel time came in as 0 with flag
    // 0x0008 and stays at the transmitter.
    PingRecord ping = pingOf(survey.bathymetryId, { { 30.0f, 0.1 }, { 0.0f, 0.0 } });
    ping.beams[1].flags = BeamEntry::NoDetection;
    RecordingProgress progress;
    engine.compute({ &ping }, &progress);

    ASSERT_EQ(1, ping.valid);
    const BeamEntry &port = ping.beams[0];
    EXPECT_NEAR(30.0, port.launchAngle, 1e-4);
    EXPECT_NEAR(270.0, port.azimuth, 1e-4);
    EXPECT_EQ(1, port.portSide);
    EXPECT_NEAR(-74.97, port.offsetE, 1e-4);
    EXPECT_NEAR(0.0, port.offsetN, 1e-4);
    EXPECT_NEAR(-129.9038, port.offsetU, 1e-4);
    const BeamEntry &none = ping.beams[1];
    EXPECT_EQ(0.0f, none.offsetE);
    EXPECT_EQ(0.0f, none.offsetU);
    EXPECT_FALSE(none.isValidSounding());
    EXPECT_TRUE(port.isValidSounding());

    EXPECT_EQ(QStringLiteral("Calculating Footprints"), progress.text);
    EXPECT_EQ(std::vector<int>({ 0, 0 }), progress.values);
}

TEST(FootprintEngineTest, BeamAnglesRefractedForTracingThenRestored)
{
    TestSurvey survey = straightSurvey();
    survey.settings(TestSurvey::multibeamId).BeamAngleCorrection = 1;
    // The velocity at the transducer is 1530 m/s; the sonar steered with 1500.
    RayTracingModel tracer;
    Tvl::SurveyConfig::SvpProfile profile;
    profile.setEntries({ { 0.0, 1530.0 }, { 100.0, 1530.0 } });
    tracer.setSingleProfile(profile);
    ASSERT_TRUE(tracer.prepare(0.0, Point3D(), 2.0, 0.0));
    GeoTransformDummy transform;
    FootprintEngine engine(
        survey.config.vehicles, tracer, survey.config.esProcessingSettings, transform);

    PingRecord ping = pingOf(survey.bathymetryId, { { 60.0f, 0.1 } });
    engine.compute({ &ping });
    // asin(sin 60 * 1530 / 1500) = 62.04865 degrees, by hand.
    EXPECT_NEAR(62.04865, ping.beams[0].launchAngle, 1e-4);
    EXPECT_EQ(60.0f, ping.beams[0].beamAngle);
}

TEST(FootprintEngineTest, ProfileThatCannotBePreparedInvalidatesPing)
{
    TestSurvey survey = straightSurvey();
    survey.settings(TestSurvey::multibeamId).SvpUsage = 1;
    RayTracingModel tracer; // no profile
    GeoTransformDummy transform;
    FootprintEngine engine(
        survey.config.vehicles, tracer, survey.config.esProcessingSettings, transform);
    PingRecord ping = pingOf(survey.bathymetryId, { { 0.0f, 0.01 } });
    engine.compute({ &ping });
    EXPECT_EQ(0, ping.valid);
}

TEST(FootprintEngineTest, SingleBeamsByHead)
{
    TestSurvey survey = straightSurvey();
    RayTracingModel tracer;
    GeoTransformDummy transform;
    FootprintEngine engine(
        survey.config.vehicles, tracer, survey.config.esProcessingSettings, transform);
    PingRecord first = pingOf(survey.bathymetryId, { { 0.0f, 0.01 } });
    PingRecord second = pingOf(survey.bathymetryId, { { 0.0f, 0.02 } });
    RecordingProgress progress;
    engine.computeSingleBeams({ &first.beams[0], &second.beams[0] }, { &first, &second },
        survey.head().getId(), &progress);
    EXPECT_NEAR(-15.0, first.beams[0].offsetU, 1e-4);
    EXPECT_NEAR(-30.0, second.beams[0].offsetU, 1e-4);
    EXPECT_EQ(QStringLiteral("Calculating Footprints"), progress.text);

    // Lists of different lengths or an unknown head: nothing is computed.
    PingRecord third = pingOf(survey.bathymetryId, { { 0.0f, 0.01 } });
    engine.computeSingleBeams({ &third.beams[0] }, {}, survey.head().getId(), nullptr);
    engine.computeSingleBeams({ &third.beams[0] }, { &third }, 99999, nullptr);
    EXPECT_EQ(0.0f, third.beams[0].offsetU);
}

TEST(FootprintEngineTest, UncertaintiesWhenATableIsGiven)
{
    TestSurvey survey = straightSurvey();
    RayTracingModel tracer;
    GeoTransformDummy transform;
    FootprintEngine engine(
        survey.config.vehicles, tracer, survey.config.esProcessingSettings, transform);
    EXPECT_EQ(3, engine.uncertaintyMode());

    // Without a table, or with an empty one, nothing is computed.
    PingRecord plain = pingOf(survey.bathymetryId, { { 0.0f, 0.01 }, { 20.0f, 0.01 } });
    Tvl::MbeCalc::SystemTpuTable table;
    engine.setUncertaintySettings(&table, 1);
    engine.compute({ &plain });
    EXPECT_EQ(0.0f, plain.beams[1].thu);

    // Pseudo uncertainties from the position quality: the square roots of the
    // variances 0.04 and 0.09, whatever the beam.
    Tvl::MbeCalc::SystemTpuParameters parameters;
    parameters.positionXYAccuracy2 = 0.04;
    parameters.positionZAccuracy2 = 0.09;
    table.setEntry(TestSurvey::multibeamId, parameters);
    PingRecord ping = pingOf(survey.bathymetryId, { { 0.0f, 0.01 }, { 20.0f, 0.01 } });
    engine.compute({ &ping });
    for (const BeamEntry &beam : ping.beams) {
        EXPECT_NEAR(0.2, beam.thu, 1e-6);
        EXPECT_NEAR(0.3, beam.tvu, 1e-6);
    }
}
