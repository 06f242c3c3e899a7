#include "drivers/WireCranePos/WireCraneCalculator.h"

#include <cmath>

WireCraneCalculator::~WireCraneCalculator() = default;

Tvl::Math::Point3D WireCraneCalculator::wireEndOffset(
    const Tvl::Math::Point3D &top, const Tvl::Math::Point3D &cable, double wireLength) const
{
    const double dx = cable.x - top.x;
    const double dy = cable.y - top.y;
    const double dz = cable.z - top.z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(length > 0.0))
        return {};
    const double scale = wireLength / length;
    return { dx * scale, dy * scale, dz * scale };
}
