#pragma once

// Small geodetic tasks that need no full coordinate transformation. An ellipsoid is given by its
// semi-major axis a (metres) and inverse flattening; 0 means a sphere of radius a. Latitudes and
// longitudes are degrees, north and east positive; lengths are metres.
namespace Tvl::Math {

// Meridian radius M and prime-vertical radius N at a latitude.
void radiiOfCurvature(double latitude, double &meridian, double &primeVertical, double semiMajor,
    double inverseFlattening);

// A small latitude and longitude difference at a latitude as metres east and north.
void degreesToMetres(double latitude, double dLat, double dLon, double &east, double &north,
    double semiMajor, double inverseFlattening);
// The same with given radii, at a height above the ellipsoid.
void degreesToMetresWithRadii(double latitude, double dLat, double dLon, double &east,
    double &north, double meridian, double primeVertical, double height);
// The inverse of degreesToMetresWithRadii.
void metresToDegrees(double latitude, double east, double north, double &dLat, double &dLon,
    double meridian, double primeVertical, double height);

// Geodesic distance by Vincenty's inverse formula; exactly 0 for equal points.
double ellipsoidDistance(
    double lat1, double lon1, double lat2, double lon2, double semiMajor, double inverseFlattening);

// Flat-earth distance with 111120 m to the degree; longitudes are not wrapped.
double approxDistance(double lat1, double lon1, double lat2, double lon2);
double approxDistanceSquared(double lat1, double lon1, double lat2, double lon2);

// For a pair of points known both geographically and on the grid: the grid distance over the
// ellipsoid distance (1 when the latter is 0), and the convergence in degrees clockwise from
// true to grid north (not normalised).
void gridScaleFactor(double lat1, double lon1, double x1, double y1, double lat2, double lon2,
    double x2, double y2, double &scaleFactor, double &convergence, double semiMajor,
    double inverseFlattening);

} // namespace Tvl::Math
