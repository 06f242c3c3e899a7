#pragma once

#include <cstdint>
#include <memory>

namespace Tvl::SurveyConfig {
class EsProcessingSettings;
class Vehicle;
} // namespace Tvl::SurveyConfig

namespace Tvl::MbeCalc {

class ILaunchAngleCalc;

// The calculator the settings' "LaunchAngleCalculator" names (2 Omg, 3 Tvl,
// 4 Reson7K, 5 laser); any other value chooses from the system on the
// vehicle: Tvl for a multibeam with a head whose arrays are not aligned or
// that carries its own array geometry, the laser calculator for a laser,
// Reson7K otherwise. Not yet set up.
std::unique_ptr<ILaunchAngleCalc> createLaunchAngleCalc(int32_t systemId,
    const SurveyConfig::Vehicle &vehicle, const SurveyConfig::EsProcessingSettings &settings);

} // namespace Tvl::MbeCalc
