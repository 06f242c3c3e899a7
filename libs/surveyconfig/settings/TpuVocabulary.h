#pragma once

#include <QString>

#include <cstdint>

// Group types and parameter ids of the uncertainty set-up, with their texts.
namespace Tvl::SurveyConfig {

// The system kinds' groups share the kinds' numbers.
enum eTpuGroupType : int32_t
{
    TpuGroupUnknown = 0,
    TpuGroupPositioning = 1,
    TpuGroupMotionSensors = 2,
    TpuGroupMultibeam = 4,
    TpuGroupSingleBeam = 5,
    TpuGroupUsbl = 7,
    TpuGroupOperational = 100
};

enum eTpuParameter : int32_t
{
    TpuBeamWidthAcross = 100,
    TpuBeamWidthAlong = 101,
    TpuRangeSamplingResolution = 102,
    TpuPhaseSamplingResolution = 103,
    TpuBeamSteeringStart = 104,
    TpuPulseWidth = 105,
    TpuTimeLag = 106,
    TpuSvpAccuracy = 200,
    TpuSurfaceSvAccuracy = 201,
    TpuOffsetAccuracy = 202,
    TpuPositionAccuracyXY = 300,
    TpuPositionAccuracyZ = 301,
    TpuPositionTimeLag = 302,
    TpuPitchAccuracy = 400,
    TpuRollAccuracy = 401,
    TpuHeadingAccuracy = 402,
    TpuHeaveAccuracyFixed = 403,
    TpuHeaveAccuracyPercentage = 404,
    TpuPitchOffsetAccuracy = 405,
    TpuRollOffsetAccuracy = 406,
    TpuHeadingOffsetAccuracy = 407,
    TpuUsblAccuracyXY = 500,
    TpuUsblAccuracyZ = 501
};

// "???" for 0, empty for an unknown id.
QString tpuParameterToString(int32_t id);
QString tpuParameterUnit(int32_t id);
QString tpuGroupTypeToString(int32_t type);
// False for the installation parameters, which presets neither carry nor
// overwrite.
bool isPresetParameter(int32_t id);

} // namespace Tvl::SurveyConfig
