#pragma once

#include <QString>

#include <cstdint>

// The texts of observation types and unit codes: one vocabulary for the
// configuration files, manual-input sentences and raw-data display lines.
namespace Tvl::SurveyConfig {

enum eObsType : int32_t
{
    ObsUnknown = 0,
    ObsPitch = 1,
    ObsRoll = 2,
    ObsHeading = 3,
    ObsHeave = 4,
    ObsSoundVelocity = 5,
    ObsDraft = 6,
    ObsTide = 7,
    ObsSbeDepth = 8,
    ObsSbeUsedDraft = 9,
    ObsSbeUsedSV = 10,
    ObsSbeIntensity = 11,
    ObsSbeTrace = 12,
    ObsPositionX = 13,
    ObsPositionY = 14,
    ObsPositionZ = 15,
    ObsPositionMode = 16,
    ObsPositionXError = 17,
    ObsPositionYError = 18,
    ObsPositionZError = 19,
    ObsMbeBathymetry = 20,
    ObsLogControlFileName = 21,
    ObsLogControlRecStatus = 22,
    ObsGeneric1 = 23,
    ObsFixNumber = 24,
    ObsPingNumber = 25,
    ObsRange = 26,
    ObsPitchError = 27,
    ObsRollError = 28,
    ObsHeaveError = 29,
    ObsHeadingError = 30,
    ObsTimeSecSinceStart = 31,
    ObsTimeInfo = 32,
    ObsUsblStbd = 33,
    ObsUsblFwd = 34,
    ObsUsblDwn = 35,
    ObsUsblError = 36,
    ObsUsblStatus = 37,
    // A laser scanner head; it has no text of its own.
    ObsLaser = 38,
    ObsGeneric2 = 39,
    ObsGeneric3 = 40,
    ObsGeneric4 = 41,
    ObsGeneric5 = 42,
    ObsDelayedHeave = 43,
    ObsRealTimeHeave = 44,
    ObsDelayedHeaveLatency = 45,
    ObsDeltaPitch = 46,
    ObsDeltaRoll = 47,
    ObsDeltaHeading = 48,
    ObsGeneric6 = 49,
    ObsGeneric7 = 50,
    ObsGeneric8 = 51,
    ObsGeneric9 = 52,
    ObsGeneric10 = 53,
    ObsGeneric11 = 54,
    ObsGeneric12 = 55,
    ObsGeneric13 = 56,
    ObsGeneric14 = 57,
    ObsGeneric15 = 58,
    ObsGeneric16 = 59,
    ObsGeneric17 = 60,
    ObsGeneric18 = 61,
    ObsGeneric19 = 62,
    ObsGeneric20 = 63,
    ObsUsblRefBearing = 64,
    ObsMbeBackscatter = 65,
    ObsPositionDiffAge = 66,
    ObsTargets = 1207
};

// "???" for a number outside the table, and for the laser type.
QString obsTypeToString(int32_t obsType);
// Type 0 and false for a text outside the table; "Generic" reads as Generic1.
int32_t obsTypeFromString(const QString &text, bool *ok = nullptr);

// "???" for a code outside the table (there is no code 103).
QString unitCodeToString(int32_t unitCode);
// 0 for any text outside the table.
int32_t unitCodeFromString(const QString &text);

// Single-beam depth, multibeam bathymetry and laser: the types that yield soundings.
bool isDepthType(int32_t obsType);
// Generic1 to Generic20.
bool isGeneric(int32_t obsType);

} // namespace Tvl::SurveyConfig
