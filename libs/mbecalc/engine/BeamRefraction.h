#pragma once

namespace Tvl::MbeCalc {

// Snell's law from the sound velocity the sonar steered with to the
// profile's velocity at the transducer; angles in degrees. Nothing changes
// when either velocity is 0 or they differ by less than 0.05 m/s. The along
// angle is left alone when it is 0.
void refractBeamAngles(double &across, double &along, double sonarVelocity, double surfaceVelocity);

} // namespace Tvl::MbeCalc
