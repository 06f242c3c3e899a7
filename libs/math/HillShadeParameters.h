#pragma once

#include "math/ShadingLight.h"

#include <array>

namespace Tvl::Math {

// The light factor of a grid cell from its 3 x 3 neighbourhood, for one set of shading
// settings. Types: 1 fast normal-vector shading, 2 Horn hill shade, 3 Horn combined,
// 4 Zevenbergen-Thorne hill shade, 5 Zevenbergen-Thorne combined; any other type has no kernel.
// Types 2 to 5 give the raw factor of GDAL's DEM tool instead of its byte.
class HillShadeParameters
{
public:
    // The window in row order, north row first, each row west to east; w[4] is the cell.
    using Window = std::array<double, 9>;
    using Kernel = double (*)(const HillShadeParameters &, const Window &);

    // Azimuth clockwise from north, elevation above the horizon, both in degrees.
    HillShadeParameters(
        int type, double exaggeration, double cellSize, double azimuthDeg, double elevationDeg);

    // Only for a record with a kernel.
    double evaluate(const Window &window) const { return kernel(*this, window); }
    bool isGradientType() const { return type != 1; }
    bool hasKernel() const { return kernel != nullptr; }

    int type = 0;
    // Type 1.
    ShadingLight light { 0.0, 0.0, 1.0 };
    double zFactor = 0.0;
    double cellSize = 0.0;
    // Types 2 to 5.
    double nsRes = 0.0;
    double ewRes = 0.0;
    double sinAlt = 0.0;
    double cosAltZ = 0.0;
    double azimuth = 0.0; // radians
    double zScaledSquare = 0.0;
    double halfPiSquare = 0.0;
    Kernel kernel = nullptr;
};

} // namespace Tvl::Math
