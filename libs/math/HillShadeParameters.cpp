#include "math/HillShadeParameters.h"

#include "math/ScalarMath.h"

#include <algorithm>
#include <cmath>

namespace Tvl::Math {

namespace {

struct Gradient
{
    double x = 0.0;
    double y = 0.0;
};

Gradient hornGradient(const HillShadeParameters &p, const HillShadeParameters::Window &w)
{
    return { ((w[0] + 2.0 * w[3] + w[6]) - (w[2] + 2.0 * w[5] + w[8])) / p.ewRes,
        ((w[6] + 2.0 * w[7] + w[8]) - (w[0] + 2.0 * w[1] + w[2])) / p.nsRes };
}

Gradient zevenbergenThorneGradient(
    const HillShadeParameters &p, const HillShadeParameters::Window &w)
{
    return { (w[3] - w[5]) / p.ewRes, (w[7] - w[1]) / p.nsRes };
}

// The cosine between the light and the surface normal, before clamping.
double lightCosine(const HillShadeParameters &p, const Gradient &g, double slopeTerm)
{
    const double s = g.x * g.x + g.y * g.y;
    const double aspect = std::atan2(g.y, g.x);
    return (p.sinAlt - std::sin(aspect - p.azimuth) * std::sqrt(s) * p.cosAltZ)
        / std::sqrt(1.0 + slopeTerm);
}

double plainShade(const HillShadeParameters &p, const Gradient &g)
{
    const double f = lightCosine(p, g, p.zScaledSquare * (g.x * g.x + g.y * g.y));
    return f < 0.0 ? 0.0 : f;
}

double combinedShade(const HillShadeParameters &p, const Gradient &g)
{
    const double slope = (g.x * g.x + g.y * g.y) * p.zScaledSquare;
    // Rounding can carry the cosine just past 1, where acos has no value.
    const double c = std::acos(std::clamp(lightCosine(p, g, slope), -1.0, 1.0));
    const double f = 1.0 - c * std::atan(std::sqrt(slope)) / p.halfPiSquare;
    return f < 0.0 ? 0.0 : f;
}

double fastKernel(const HillShadeParameters &p, const HillShadeParameters::Window &w)
{
    // The light keeps its last normal, so each call shades on its own copy.
    ShadingLight light = p.light;
    return light.shade(w[1], w[5], w[7], w[3]);
}

double hornKernel(const HillShadeParameters &p, const HillShadeParameters::Window &w)
{
    return plainShade(p, hornGradient(p, w));
}

double hornCombinedKernel(const HillShadeParameters &p, const HillShadeParameters::Window &w)
{
    return combinedShade(p, hornGradient(p, w));
}

double zevenbergenThorneKernel(const HillShadeParameters &p, const HillShadeParameters::Window &w)
{
    return plainShade(p, zevenbergenThorneGradient(p, w));
}

double zevenbergenThorneCombinedKernel(
    const HillShadeParameters &p, const HillShadeParameters::Window &w)
{
    return combinedShade(p, zevenbergenThorneGradient(p, w));
}

} // namespace

HillShadeParameters::HillShadeParameters(
    int shaderType, double exaggeration, double size, double azimuthDeg, double elevationDeg)
    : type(shaderType)
{
    // The window's rows run north to south while nsRes stays positive; turning the azimuth
    // to 180° - a undoes that flip of the y gradient.
    const double lightAzimuth = normalizeAngle360(180.0 - azimuthDeg);
    const double elevation = elevationDeg * DegToRad;
    if (type == 1) {
        light.directionFromAngles(lightAzimuth, elevationDeg, false);
        light.setZFactor(exaggeration);
        light.setSpacing(size);
        zFactor = light.zFactor();
        cellSize = size;
        kernel = fastKernel;
        return;
    }
    if (type < 2 || type > 5)
        return;
    nsRes = size;
    ewRes = size;
    const double zScaled = exaggeration / (type <= 3 ? 8.0 : 2.0);
    sinAlt = std::sin(elevation);
    cosAltZ = std::cos(elevation) * zScaled;
    azimuth = lightAzimuth * DegToRad;
    zScaledSquare = zScaled * zScaled;
    halfPiSquare = Pi * Pi / 4.0;
    switch (type) {
    case 2: kernel = hornKernel; break;
    case 3: kernel = hornCombinedKernel; break;
    case 4: kernel = zevenbergenThorneKernel; break;
    default: kernel = zevenbergenThorneCombinedKernel; break;
    }
}

} // namespace Tvl::Math
