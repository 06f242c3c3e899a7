#include "mbecalc/engine/BeamRefraction.h"

#include "math/ScalarMath.h"

#include <algorithm>
#include <cmath>

namespace Tvl::MbeCalc {

namespace {

constexpr double minimumVelocityDifference = 0.05;

double refracted(double angle, double ratio)
{
    const double sine = std::clamp(std::sin(angle * Math::DegToRad) * ratio, -1.0, 1.0);
    return std::asin(sine) * Math::RadToDeg;
}

} // namespace

void refractBeamAngles(double &across, double &along, double sonarVelocity, double surfaceVelocity)
{
    if (sonarVelocity == 0.0 || surfaceVelocity == 0.0
        || !(std::fabs(sonarVelocity - surfaceVelocity) >= minimumVelocityDifference))
        return;
    const double ratio = surfaceVelocity / sonarVelocity;
    across = refracted(across, ratio);
    if (along != 0.0)
        along = refracted(along, ratio);
}

} // namespace Tvl::MbeCalc
