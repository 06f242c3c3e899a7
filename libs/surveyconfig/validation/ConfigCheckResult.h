#pragma once

#include <QString>

#include <cstdint>

namespace Tvl::SurveyConfig {

class ConfigBase;

// Problem codes of the configuration check.
enum eConfigCheckCode : int32_t
{
    CheckOk = 0,
    CheckInvalidComputationSettings = 1,
    CheckMissingSurveyDatum = 2,
    CheckRepeatedAuxiliaryObservation = 3,
    CheckMissingSoundVelocityProfile = 4,
    CheckMissingCogLocation = 5,
    CheckInvalidClockSync = 6,
    CheckSharedPortWithoutSource = 7,
    CheckArrivalTimeWithoutClockSync = 8,
    CheckInvalidVehicleLink = 9,
    CheckInvalidDredging = 10,
    CheckBeamAngleCorrectionNeedsRayTracing = 11,
    CheckMissingGridShiftFile = 12,
    CheckMissingGeoidFile = 13,
    CheckSharedPort = 14,
    CheckInvalidAnchorHandling = 15
};

// The one problem a configuration check reports.
struct ConfigCheckResult
{
    int32_t code = CheckOk;
    // The record the problem belongs to; points into the checked document.
    const ConfigBase *item = nullptr;
    // Codes 8 and 14: the configuration may still be used.
    bool isWarning = false;
    QString message;
};

} // namespace Tvl::SurveyConfig
