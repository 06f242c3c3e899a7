#pragma once

// Ellipsoid formulas behind the scale factors and distances of GeoTransform. An ellipsoid is
// given by its semi-major axis a (metres) and inverse flattening; 0 means a sphere of radius a.
// Latitudes and longitudes are in degrees.

namespace Tvl {
namespace GDALWrapper {

// Vincenty's inverse formula; 0 for equal points.
double ellipsoidDistanceOf(
    double lat1, double lon1, double lat2, double lon2, double semiMajor, double inverseFlattening);

// Grid distance of the two x, y points over the ellipsoid distance of the two geographic ones;
// 1 when the latter is 0.
double gridToEllipsoidScale(double lat1, double lon1, double x1, double y1, double lat2,
    double lon2, double x2, double y2, double semiMajor, double inverseFlattening);

// A small latitude and longitude difference at a latitude as metres east and north.
void degreeStepToMetres(double latitude, double dLat, double dLon, double &east, double &north,
    double semiMajor, double inverseFlattening);

} // namespace GDALWrapper
} // namespace Tvl
