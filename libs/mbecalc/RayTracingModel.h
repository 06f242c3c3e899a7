#pragma once

#include "mbecalc/IRayTracer.h"
#include "mbecalc/RayTracingModelContainer.h"

namespace Tvl::SurveyConfig {
class SvpProfile;
}

namespace Tvl::MbeCalc {

// Ray tracing through one sound-velocity profile of constant-gradient
// layers, in closed form per layer. prepare moves the transducer boundary
// and so belongs to one thread at a time; traces of a prepared model only
// read it.
class RayTracingModel : public IRayTracer
{
public:
    RayTracingModel();
    ~RayTracingModel() override;

    std::unique_ptr<IRayTracer> clone() const override;
    // Ignores time and position: there is only one profile.
    bool prepare(double time, const Math::Point3D &position, double transducerDepth,
        double transducerVelocity) override;
    double surfaceSoundVelocity() const override;
    void traceRay(double travelTime, double launchAngle, double &horizontal, double &depth,
        bool angleInRadians) const override;

    void clearProfile();
    // Replaces the layers by the profile's, cleaned, merged, thinned and
    // extended to the surface and to 15000 m. Returns the number of
    // boundaries.
    int setSingleProfile(const SurveyConfig::SvpProfile &profile);

    const RayTracingModelContainer &container() const { return m_container; }

private:
    RayTracingModelContainer m_container;
};

} // namespace Tvl::MbeCalc
