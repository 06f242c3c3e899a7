#include "math/Ellipsoid.h"

#include "math/Bearings.h"
#include "math/ScalarMath.h"

#include <cmath>

namespace Tvl::Math {

namespace {

constexpr double MetresPerDegree = 111120.0;

double squaredEccentricity(double inverseFlattening)
{
    if (inverseFlattening == 0.0)
        return 0.0;
    const double f = 1.0 / inverseFlattening;
    return (2.0 - f) * f;
}

} // namespace

void radiiOfCurvature(double latitude, double &meridian, double &primeVertical, double semiMajor,
    double inverseFlattening)
{
    const double e2 = squaredEccentricity(inverseFlattening);
    const double sinPhi = std::sin(latitude * DegToRad);
    const double w = std::sqrt(1.0 - e2 * sinPhi * sinPhi);
    meridian = (1.0 - e2) * semiMajor / (w * w * w);
    primeVertical = semiMajor / w;
}

void degreesToMetres(double latitude, double dLat, double dLon, double &east, double &north,
    double semiMajor, double inverseFlattening)
{
    double meridian = 0.0;
    double primeVertical = 0.0;
    radiiOfCurvature(latitude, meridian, primeVertical, semiMajor, inverseFlattening);
    degreesToMetresWithRadii(latitude, dLat, dLon, east, north, meridian, primeVertical, 0.0);
}

void degreesToMetresWithRadii(double latitude, double dLat, double dLon, double &east,
    double &north, double meridian, double primeVertical, double height)
{
    east = std::cos(latitude * DegToRad) * dLon * DegToRad * (primeVertical + height);
    north = dLat * DegToRad * (meridian + height);
}

void metresToDegrees(double latitude, double east, double north, double &dLat, double &dLon,
    double meridian, double primeVertical, double height)
{
    dLon = east / (std::cos(latitude * DegToRad) * (primeVertical + height)) * RadToDeg;
    dLat = north / (meridian + height) * RadToDeg;
}

double ellipsoidDistance(
    double lat1, double lon1, double lat2, double lon2, double semiMajor, double inverseFlattening)
{
    if (lat1 == lat2 && lon1 == lon2)
        return 0.0;

    const double f = inverseFlattening == 0.0 ? 0.0 : 1.0 / inverseFlattening;
    const double a = semiMajor;
    const double b = (1.0 - f) * a;

    const double tanU1 = (1.0 - f) * std::tan(lat1 * DegToRad);
    const double cosU1 = 1.0 / std::sqrt(1.0 + tanU1 * tanU1);
    const double sinU1 = tanU1 * cosU1;
    const double tanU2 = (1.0 - f) * std::tan(lat2 * DegToRad);
    const double cosU2 = 1.0 / std::sqrt(1.0 + tanU2 * tanU2);
    const double sinU2 = tanU2 * cosU2;

    const double L = lon2 * DegToRad - lon1 * DegToRad;
    double lambda = L;
    double sinSigma = 0.0;
    double cosSigma = 1.0;
    double sigma = 0.0;
    double cosSqAlpha = 1.0;
    double cos2SigmaM = 0.0;

    // Nearly antipodal points may not converge; the last pass is used then.
    constexpr int maxPasses = 200;
    for (int pass = 0; pass < maxPasses; ++pass) {
        const double sinLambda = std::sin(lambda);
        const double cosLambda = std::cos(lambda);
        const double t1 = cosU2 * sinLambda;
        const double t2 = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
        sinSigma = std::sqrt(t1 * t1 + t2 * t2);
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = sinSigma == 0.0 ? 0.0 : cosU1 * cosU2 * sinLambda / sinSigma;
        cosSqAlpha = 1.0 - sinAlpha * sinAlpha;
        // On the equator the line is the equatorial arc; continuing with 0 converges to a * L.
        cos2SigmaM = cosSqAlpha == 0.0 ? 0.0 : cosSigma - 2.0 * sinU1 * sinU2 / cosSqAlpha;
        const double C = f / 16.0 * cosSqAlpha * (4.0 + f * (4.0 - 3.0 * cosSqAlpha));
        const double next = L
            + (1.0 - C) * f * sinAlpha
                * (sigma
                    + C * sinSigma
                        * (cos2SigmaM + C * cosSigma * (2.0 * cos2SigmaM * cos2SigmaM - 1.0)));
        const double change = next - lambda;
        if (!std::isfinite(change) || std::fabs(change) < 1e-12)
            break;
        lambda = next;
    }

    const double uSq = cosSqAlpha * (a * a - b * b) / (b * b);
    const double A = 1.0 + uSq / 16384.0 * (4096.0 + uSq * (-768.0 + uSq * (320.0 - 175.0 * uSq)));
    const double B = uSq / 1024.0 * (256.0 + uSq * (-128.0 + uSq * (74.0 - 47.0 * uSq)));
    const double deltaSigma = B * sinSigma
        * (cos2SigmaM
            + B / 4.0
                * (cosSigma * (2.0 * cos2SigmaM * cos2SigmaM - 1.0)
                    - B / 6.0 * cos2SigmaM * (4.0 * sinSigma * sinSigma - 3.0)
                        * (4.0 * cos2SigmaM * cos2SigmaM - 3.0)));
    return b * A * (sigma - deltaSigma);
}

double approxDistanceSquared(double lat1, double lon1, double lat2, double lon2)
{
    const double dy = std::fabs(lat1 - lat2) * MetresPerDegree;
    const double dx
        = std::cos((lat1 + lat2) / 2.0 * DegToRad) * std::fabs(lon1 - lon2) * MetresPerDegree;
    return dx * dx + dy * dy;
}

double approxDistance(double lat1, double lon1, double lat2, double lon2)
{
    return std::sqrt(approxDistanceSquared(lat1, lon1, lat2, lon2));
}

void gridScaleFactor(double lat1, double lon1, double x1, double y1, double lat2, double lon2,
    double x2, double y2, double &scaleFactor, double &convergence, double semiMajor,
    double inverseFlattening)
{
    const double s = ellipsoidDistance(lat1, lon1, lat2, lon2, semiMajor, inverseFlattening);
    scaleFactor = s == 0.0 ? 1.0 : std::hypot(x2 - x1, y2 - y1) / s;

    const double gridBearing = bearingDeg(x1, y1, x2, y2, 0.0, true);
    double east = 0.0;
    double north = 0.0;
    degreesToMetres(lat1, lat2 - lat1, lon2 - lon1, east, north, semiMajor, inverseFlattening);
    convergence = vectorBearingDeg(east, north) - gridBearing;
}

} // namespace Tvl::Math
