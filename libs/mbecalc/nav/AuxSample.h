#pragma once

namespace Tvl::MbeCalc {

// One value of an auxiliary observation (tide, draft, range, delta angle) or
// a water level derived from the vehicle positions.
struct AuxSample
{
    double time = 0.0;
    double value = 0.0;
};

} // namespace Tvl::MbeCalc
