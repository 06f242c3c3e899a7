#include "modules/customitems/PositionBaseline.h"

#include "math/RotationMatrix3.h"
#include "math/ScalarMath.h"

#include <cmath>

namespace CustomItems {

std::array<double, 10> PositionBaseline::compute(const Tvl::Math::Point3D &a,
    const Tvl::Math::Point3D &b, const std::optional<Attitude> &attitude, double convergence)
{
    const Tvl::Math::Point3D d = a - b;
    double along = noLocalDelta;
    double across = noLocalDelta;
    double up = noLocalDelta;
    if (attitude) {
        const Tvl::Math::RotationMatrix3 rotation(
            attitude->pitch, attitude->roll, attitude->gridHeading, 0);
        along = d.x;
        across = d.y;
        up = d.z;
        rotation.rotateFromEnu(along, across, up);
        up = -up;
    }
    const double gridBearing = Tvl::Math::Point3D(0.0, 0.0, 0.0).bearingTo(d);
    return { std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), std::sqrt(d.x * d.x + d.y * d.y), d.x,
        d.y, d.z, gridBearing, Tvl::Math::normalizeAngle360(gridBearing + convergence), across,
        along, up };
}

} // namespace CustomItems
