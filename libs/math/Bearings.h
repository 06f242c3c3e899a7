#pragma once

#include <vector>

// Plane survey geometry on a projected grid (x easting, y northing). Grid
// bearings are degrees clockwise from +y unless the name says radians; a
// signed arc radius is positive when the centre lies to the right of travel.
namespace Tvl::Math {

// Angles, degrees-minutes-seconds and sinc
double normalizeAngleSigned2Pi(double radians);
// decimals -1: the last field is not rounded.
void degreesToDms(double value, bool isLatitude, int &degrees, int &minutes, double &seconds,
    char &hemisphere, int secondsDecimals);
void degreesToDm(double value, bool isLatitude, int &degrees, double &minutes, char &hemisphere,
    int minutesDecimals);
double dmsToDegrees(int degrees, int minutes, double seconds, char hemisphere);
double sinc(double x, bool normalized);
double sincDerivative(double x, bool normalized);

// Statistics on lists
void meanAndStdDevFromSums(double &mean, double &stdDev, double sum, double sumSq, int count);
void meanAndStdDev(double &mean, double &stdDev, const std::vector<double> &values);
void meanAndStdDevOfAngles(double &mean, double &stdDev, const std::vector<double> &angles);

// Distances and bearings
double hypot2D(double a, double b);
double hypot3D(double a, double b, double c);
double offsetLength(double, double, double, double dx, double dy);
double arcDistance2D(double x1, double y1, double x2, double y2, double radius);
double chordToArcLength(double x1, double y1, double x2, double y2, double radius);
double arcDistance3D(
    double x1, double y1, double z1, double x2, double y2, double z2, double radius);
double bearingRad(double x1, double y1, double x2, double y2, double radius, bool atStart);
double bearingDeg(double x1, double y1, double x2, double y2, double radius, bool atStart);
double vectorBearingRad(double dx, double dy);
double vectorBearingDeg(double dx, double dy);
double speedFromOffset(double dx, double dy, double seconds);

// Moving points
void polarOffset(double x, double y, double distance, double bearing, double &outX, double &outY);
void polarOffset3D(double x, double y, double z, double distance, double bearing, double elevation,
    double &outX, double &outY, double &outZ);
bool polarOffsetScaled(double &x, double &y, double distance, double bearing, double scale);
bool polarOffsetPerAxis(double &x, double &y, double distance, double bearing, double unitX,
    double unitY, double scale);
void rotate2D(double &x, double &y, double angle);
void offsetByHeading(double x0, double y0, double starboard, double forward, double heading,
    double &outX, double &outY);
void relocateByHeading(double x0, double y0, double cx, double cy, double px, double py,
    double heading, double &outX, double &outY);
void rotateAnglePair(double &alpha, double &beta, double theta);

// Vectors given by length and direction
double alongDirectionDifference(double direction1, double length1, double direction2,
    double length2, double referenceDirection);
void vectorDifferenceByHeading(double x, double y, double length1, double direction1,
    double direction2, double heading, double length3, double direction3, double &outLength,
    double &outDirection, bool absolute);
void vectorDifferenceByHeadingChange(double x, double y, double length1, double direction1,
    double direction2, double heading, double length3, double &outLength, double &outDirection,
    bool absolute);
void relativeVectorDifference(double length1, double direction1, double direction2a, double heading,
    double length2, double direction2b, double &outLength, double &outDirection, bool absolute);

// Corrections interpolated between two instants: value plus A(t) minus B(t),
// or without A's first sample for the "Change" forms.
double applyInterpolatedDifference(
    double t, double value, double t1, double a1, double b1, double t2, double a2, double b2);
double applyInterpolatedDifferenceAt(
    double fraction, double value, double a1, double b1, double a2, double b2);
double applyInterpolatedChange(
    double t, double value, double t1, double a1, double b1, double t2, double a2, double b2);
double applyInterpolatedChangeAt(
    double fraction, double value, double a1, double b1, double a2, double b2);

// Ellipse measures
double ellipseArea(double a, double b);
double ellipsePerimeter(double a, double b);

} // namespace Tvl::Math
