#pragma once

namespace Tvl::SurveyConfig {
class LaserBeamCorrections;
}

namespace Tvl::MbeCalc {

struct BeamEntry;

// Calibration of a polar laser point before it becomes a footprint: the
// corrected across and along angles (degrees) and the range (metres).
class ILaserBeamCorrector
{
public:
    virtual ~ILaserBeamCorrector();
    virtual void configure(const SurveyConfig::LaserBeamCorrections &corrections) = 0;
    // Reads beamAngle, tiltAngle, oneWayTravelTime and beamNumber; velocity
    // turns the travel time into the range.
    virtual bool correct(double &across, double &along, double &range, const BeamEntry &beam,
        double velocity) const = 0;
};

} // namespace Tvl::MbeCalc
