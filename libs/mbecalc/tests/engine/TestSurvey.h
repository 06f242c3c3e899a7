#pragma once

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"

namespace EngineTest {

// Forward, starboard, down in metres.
struct Lever
{
    double forward = 0.0;
    double starboard = 0.0;
    double down = 0.0;
};

struct SurveyPlan
{
    Lever antenna;
    Lever transducer;
    Tvl::SurveyConfig::sMountingAngles mounting;
    // Positions delivered as latitude and longitude rather than grid.
    bool geographic = false;
    double draft = 0.0;
    // Also a single-beam and a laser system on the transducer's location.
    bool withSbeAndLaser = false;
};

// One vessel: reference point with the motion sensor, an antenna with its
// positioning system and a one-head combined multibeam (and, when asked, a
// single-beam and a laser); computation settings positioning from the
// antenna, height from positioning only, manual draft; processing settings
// for every sounding system with all blocking off and no ping reduction.
struct TestSurvey
{
    static constexpr int vehicleId = 1;
    static constexpr int positioningId = 2;
    static constexpr int motionId = 3;
    static constexpr int multibeamId = 4;
    static constexpr int sbeId = 5;
    static constexpr int laserId = 6;
    static constexpr int referenceOffsetId = 10;
    static constexpr int antennaOffsetId = 11;
    static constexpr int transducerOffsetId = 12;

    Tvl::SurveyConfig::SurveyConfiguration config;
    // Observation ids of the sounding systems.
    int bathymetryId = 0;
    int sbeDepthId = 0;
    int laserObservationId = 0;

    Tvl::SurveyConfig::EsProcessingSettings &settings(int systemId);
    Tvl::SurveyConfig::TransducerSetup &head();
};

TestSurvey makeSurvey(const SurveyPlan &plan);

} // namespace EngineTest
