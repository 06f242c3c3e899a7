#pragma once

#include "mbecalc/launch/ILaunchAngleCalc.h"

#include <cstdint>
#include <memory>

namespace Tvl::SurveyConfig {
class EsProcessingSettings;
class TransducerSetup;
class Vehicle;
} // namespace Tvl::SurveyConfig

namespace Tvl::MbeCalc {

// What the footprint engine keeps per sounding observation: the system, its
// head, its vehicle and processing settings (all borrowed) and the launch
// angle calculator it owns.
struct FootprintSensorEntry
{
    int32_t systemId = 0;
    // 1 for laser systems, else 0.
    int32_t isLaser = 0;
    std::unique_ptr<ILaunchAngleCalc> launchAngleCalc;
    const SurveyConfig::TransducerSetup *transducerSetup = nullptr;
    const SurveyConfig::Vehicle *vehicle = nullptr;
    const SurveyConfig::EsProcessingSettings *settings = nullptr;
};

} // namespace Tvl::MbeCalc
