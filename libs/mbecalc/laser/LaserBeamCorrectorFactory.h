#pragma once

#include <cstdint>
#include <memory>

namespace Tvl::SurveyConfig {
class LaserBeamCorrections;
class Vehicle;
} // namespace Tvl::SurveyConfig

namespace Tvl::MbeCalc {

class ILaserBeamCorrector;

// The corrector of the vehicle's first laser system whose scanner set-up has
// this id, configured from its beam corrections. Without such a system, with
// corrections off, mode 0, no entries or a beam table without a usable size,
// a pass-through corrector.
std::shared_ptr<ILaserBeamCorrector> createLaserBeamCorrector(
    int32_t setupId, const SurveyConfig::Vehicle &vehicle);

// The same choice for one set of corrections.
std::shared_ptr<ILaserBeamCorrector> createLaserBeamCorrector(
    const SurveyConfig::LaserBeamCorrections &corrections);

} // namespace Tvl::MbeCalc
