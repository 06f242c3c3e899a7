#pragma once

namespace Tvl::Math {

// The geometric part of an oriented box: centre, unit axes (across, along)
// and half extents, the form the box queries work on.
struct OrientedBoxCore2D
{
    double center[2] = { 0.0, 0.0 };
    double axis[2][2] = { { 1.0, 0.0 }, { 0.0, 1.0 } };
    double extent[2] = { 0.0, 0.0 };
};

} // namespace Tvl::Math
