#pragma once

#include <memory>

namespace Tvl::Math {
struct Point3D;
}

namespace Tvl::MbeCalc {

// Turns a beam's launch angle and one-way travel time into the horizontal
// distance and the depth the sound reached. Angles are measured from the
// downward vertical; above 90 degrees the ray travels upward.
class IRayTracer
{
public:
    virtual ~IRayTracer();
    virtual std::unique_ptr<IRayTracer> clone() const = 0;
    // Sets the start of the following traces; false when they cannot be
    // traced. A transducer velocity of 0 takes the profile's velocity.
    virtual bool prepare(double time, const Math::Point3D &position, double transducerDepth,
        double transducerVelocity)
        = 0;
    // Velocity at the start of the traces, m/s.
    virtual double surfaceSoundVelocity() const = 0;
    // travelTime: one-way, seconds. horizontal and depth (below the
    // transducer) in metres.
    virtual void traceRay(double travelTime, double launchAngle, double &horizontal, double &depth,
        bool angleInRadians) const = 0;
};

} // namespace Tvl::MbeCalc
