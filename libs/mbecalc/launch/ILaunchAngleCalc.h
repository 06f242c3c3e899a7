#pragma once

namespace Tvl::SurveyConfig {
class TransducerSetup;
class Vehicle;
} // namespace Tvl::SurveyConfig

namespace Tvl::MbeCalc {

struct BeamEntry;

// Turns a beam's reported angles, the attitude at transmit and receive and
// the mounting of the arrays into the direction the sound (or light) left
// the transducer: azimuth clockwise from grid north and launch angle from
// the downward vertical, both degrees.
class ILaunchAngleCalc
{
public:
    virtual ~ILaunchAngleCalc();
    // True when computeBeam also fills the footprint offsets (in metres).
    virtual bool computesOffsets() const;
    // unitScale: coordinate units per metre (1 / the projection's linear
    // units). May be called again with another set-up.
    virtual void setup(const SurveyConfig::Vehicle &vehicle,
        const SurveyConfig::TransducerSetup &transducerSetup, double unitScale)
        = 0;
    // A compensated angle is taken as 0 wherever the attitude is used.
    virtual void computeBeam(
        double soundVelocity, BeamEntry &beam, bool pitchCompensated, bool rollCompensated)
        = 0;
    // After the footprint offset is known; true when it changed the beam.
    virtual bool correctForReceiver(BeamEntry &beam);
};

} // namespace Tvl::MbeCalc
