#pragma once

#include "math/Point3D.h"

#include <array>
#include <optional>

namespace CustomItems {

// The ten values of a position comparison, in output order: baselines 3-D
// and 2-D, grid deltas, grid and true bearing, ship-frame deltas across,
// along and up (9999 each without an attitude).
struct PositionBaseline
{
    struct Attitude
    {
        double pitch = 0.0;
        double roll = 0.0;
        double gridHeading = 0.0;
    };

    static constexpr double noLocalDelta = 9999.0;

    // Position a against the reference b; convergence in degrees at a.
    static std::array<double, 10> compute(const Tvl::Math::Point3D &a, const Tvl::Math::Point3D &b,
        const std::optional<Attitude> &attitude, double convergence);
};

} // namespace CustomItems
