#pragma once

namespace Tvl::MbeCalc {

// The uncertainty of one beam's sounding, with the terms shown beside it.
struct BeamTpu
{
    // Degrees, as in the beam.
    double acrossAngle = 0.0;
    // Metres.
    double range = 0.0;
    // Horizontal distance to the footprint; positive for a beam of negative
    // angle.
    double acrossDistance = 0.0;
    // The part of the vertical uncertainty due to sound velocity.
    double refraction = 0.0;
    // Horizontal and vertical uncertainty at the requested level, in
    // coordinate units.
    double thu = 0.0;
    double tvu = 0.0;
};

} // namespace Tvl::MbeCalc
