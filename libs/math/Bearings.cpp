#include "math/Bearings.h"

#include "math/ScalarMath.h"

#include <cfloat>
#include <cmath>

namespace Tvl::Math {

namespace {
// Thresholds of the sinc series: sqrt(eps) and its square root.
constexpr double SincEpsilon = DBL_EPSILON;
constexpr double SincT2 = 1.4901161193847656e-8;
constexpr double SincT4 = 1.220703125e-4;

// Latitudes are clamped to the poles, longitudes wrapped to [-180, 180).
double prepareDegrees(double value, bool isLatitude)
{
    if (!isLatitude)
        return normalizeAngle180(value);
    if (value < -90.0)
        return -90.0;
    if (value > 90.0)
        return 90.0;
    return value;
}

char hemisphereOf(double value, bool isLatitude)
{
    if (value >= 0.0)
        return isLatitude ? 'N' : 'E';
    return isLatitude ? 'S' : 'W';
}

void lengthAndBearing(double dx, double dy, double &length, double &bearing)
{
    length = std::sqrt(dx * dx + dy * dy);
    bearing = vectorBearingDeg(dx, dy);
}
} // namespace

double normalizeAngleSigned2Pi(double radians)
{
    return wrapToRange(radians, -TwoPi, TwoPi);
}

void degreesToDms(double value, bool isLatitude, int &degrees, int &minutes, double &seconds,
    char &hemisphere, int secondsDecimals)
{
    const double v = prepareDegrees(value, isLatitude);
    degrees = 0;
    minutes = 0;
    seconds = 0.0;
    hemisphere = '\0';
    // NaN (or an infinite longitude) has no degree count.
    if (!std::isfinite(v))
        return;
    const double magnitude = std::fabs(v);
    degrees = static_cast<int>(std::floor(magnitude));
    const double m = (magnitude - degrees) * 60.0;
    minutes = static_cast<int>(std::floor(m));
    seconds = (m - minutes) * 60.0;
    hemisphere = hemisphereOf(v, isLatitude);
    if (secondsDecimals == -1)
        return;
    seconds = roundToDecimals(seconds, secondsDecimals);
    if (seconds >= 60.0) {
        seconds -= 60.0;
        ++minutes;
        if (minutes >= 60) {
            minutes = 0;
            ++degrees;
        }
    }
}

void degreesToDm(double value, bool isLatitude, int &degrees, double &minutes, char &hemisphere,
    int minutesDecimals)
{
    const double v = prepareDegrees(value, isLatitude);
    degrees = 0;
    minutes = 0.0;
    hemisphere = '\0';
    if (!std::isfinite(v))
        return;
    const double magnitude = std::fabs(v);
    degrees = static_cast<int>(std::floor(magnitude));
    minutes = (magnitude - degrees) * 60.0;
    hemisphere = hemisphereOf(v, isLatitude);
    if (minutesDecimals == -1)
        return;
    minutes = roundToDecimals(minutes, minutesDecimals);
    if (minutes >= 60.0) {
        minutes -= 60.0;
        ++degrees;
    }
}

double dmsToDegrees(int degrees, int minutes, double seconds, char hemisphere)
{
    const bool negative
        = hemisphere == 'S' || hemisphere == 's' || hemisphere == 'W' || hemisphere == 'w';
    const double sign = negative ? -1.0 : 1.0;
    return sign * ((minutes / 60.0 + degrees) + seconds / 3600.0);
}

double sinc(double x, bool normalized)
{
    const double a = normalized ? std::fabs(Pi * x) : std::fabs(x);
    if (a > SincT4)
        return std::sin(a) / a;
    if (a < SincEpsilon)
        return 1.0;
    if (a < SincT2)
        return 1.0 - a * a / 6.0;
    return 1.0 - a * a / 6.0 + a * a * a * a / 120.0;
}

double sincDerivative(double x, bool normalized)
{
    if (normalized)
        x *= Pi;
    const double q = x * x;
    if (q > SincT4)
        return std::cos(x) / x - std::sin(x) / q;
    if (q < SincEpsilon)
        return 0.0;
    if (q < SincT2)
        return -x / 3.0;
    return q * x / 30.0 - x / 3.0;
}

void meanAndStdDevFromSums(double &mean, double &stdDev, double sum, double sumSq, int count)
{
    if (count == 0) {
        mean = 0.0;
        stdDev = 0.0;
        return;
    }
    mean = sum / count;
    const double variance = sumSq / count - mean * mean;
    stdDev = variance > 0.0 ? std::sqrt(variance) : 0.0;
}

void meanAndStdDev(double &mean, double &stdDev, const std::vector<double> &values)
{
    stdDev = 0.0;
    if (values.size() < 2) {
        mean = values.empty() ? 0.0 : values.front();
        return;
    }
    double sum = 0.0;
    for (const double v : values)
        sum += v;
    const double n = static_cast<double>(values.size());
    mean = sum / n;
    double squares = 0.0;
    for (const double v : values)
        squares += (v - mean) * (v - mean);
    stdDev = std::sqrt(squares / (n - 1.0));
}

void meanAndStdDevOfAngles(double &mean, double &stdDev, const std::vector<double> &angles)
{
    if (angles.size() < 2) {
        meanAndStdDev(mean, stdDev, angles);
        return;
    }
    // Residuals about a middle element keep a cluster across 0/360 together.
    const double reference = angles[angles.size() / 2];
    std::vector<double> residuals;
    residuals.reserve(angles.size());
    for (const double a : angles)
        residuals.push_back(angleDifference(a, reference));
    double residualMean = 0.0;
    meanAndStdDev(residualMean, stdDev, residuals);
    mean = residualMean + reference;
}

double hypot2D(double a, double b)
{
    return std::sqrt(a * a + b * b);
}

double hypot3D(double a, double b, double c)
{
    return std::sqrt(a * a + b * b + c * c);
}

double offsetLength(double, double, double, double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

namespace {
double chordToArc(double chord, double radius)
{
    if (radius == 0.0)
        return chord;
    const double s = chord * 0.5 / radius;
    if (s < -1.0 || s > 1.0)
        return chord;
    return std::asin(s) * 2.0 * radius;
}
} // namespace

double arcDistance2D(double x1, double y1, double x2, double y2, double radius)
{
    return chordToArc(hypot2D(x2 - x1, y2 - y1), radius);
}

double chordToArcLength(double x1, double y1, double x2, double y2, double radius)
{
    return arcDistance2D(x1, y1, x2, y2, radius);
}

double arcDistance3D(
    double x1, double y1, double z1, double x2, double y2, double z2, double radius)
{
    return chordToArc(hypot3D(x2 - x1, y2 - y1, z2 - z1), radius);
}

double bearingRad(double x1, double y1, double x2, double y2, double radius, bool atStart)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double chordBearing = vectorBearingRad(dx, dy);
    if (radius == 0.0)
        return chordBearing;
    const double s = hypot2D(dx, dy) * 0.5 / std::fabs(radius);
    if (s < -1.0 || s > 1.0)
        return chordBearing;
    // Half the central angle.
    const double half = Pi / 2.0 - std::acos(s);
    const bool turnsRight = radius > 0.0;
    double b = (atStart == turnsRight) ? chordBearing - half : chordBearing + half;
    if (b < 0.0)
        b += TwoPi;
    else if (b >= TwoPi)
        b -= TwoPi;
    return b;
}

double bearingDeg(double x1, double y1, double x2, double y2, double radius, bool atStart)
{
    return bearingRad(x1, y1, x2, y2, radius, atStart) * RadToDeg;
}

double vectorBearingRad(double dx, double dy)
{
    if (dx == 0.0 && dy == 0.0)
        return 0.0;
    const double b = std::atan2(dx, dy);
    // + 0.0 turns a negative zero (dx = -0) into 0.
    return b < 0.0 ? b + TwoPi : b + 0.0;
}

double vectorBearingDeg(double dx, double dy)
{
    return vectorBearingRad(dx, dy) * RadToDeg;
}

double speedFromOffset(double dx, double dy, double seconds)
{
    if (seconds == 0.0)
        return 0.0;
    // An interval more than half a day backwards crossed midnight.
    if (seconds < -43200.0)
        seconds += 86400.0;
    seconds = std::fabs(seconds);
    if (seconds == 0.0)
        return 0.0;
    return hypot2D(dx, dy) / seconds;
}

void polarOffset(double x, double y, double distance, double bearing, double &outX, double &outY)
{
    const double b = bearing * DegToRad;
    outX = x + std::sin(b) * distance;
    outY = y + std::cos(b) * distance;
}

void polarOffset3D(double x, double y, double z, double distance, double bearing, double elevation,
    double &outX, double &outY, double &outZ)
{
    const double b = bearing * DegToRad;
    const double e = elevation * DegToRad;
    const double horizontal = distance * std::cos(e);
    outX = x + std::sin(b) * horizontal;
    outY = y + std::cos(b) * horizontal;
    outZ = z + std::sin(e) * distance;
}

bool polarOffsetScaled(double &x, double &y, double distance, double bearing, double scale)
{
    const double d = distance * scale;
    if (scale == 0.0 || d == 0.0)
        return false;
    const double b = bearing * DegToRad;
    x += std::sin(b) * d;
    y += std::cos(b) * d;
    return true;
}

bool polarOffsetPerAxis(
    double &x, double &y, double distance, double bearing, double unitX, double unitY, double scale)
{
    const double d = distance * scale;
    if (std::fabs(unitX) < 0.001 || std::fabs(unitY) < 0.001 || scale == 0.0 || d == 0.0)
        return false;
    const double b = bearing * DegToRad;
    x += std::sin(b) * d / unitX;
    y += std::cos(b) * d / unitY;
    return true;
}

void rotate2D(double &x, double &y, double angle)
{
    const double a = angle * DegToRad;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double rx = x * c - y * s;
    const double ry = y * c + x * s;
    x = rx;
    y = ry;
}

void offsetByHeading(double x0, double y0, double starboard, double forward, double heading,
    double &outX, double &outY)
{
    const double h = heading * DegToRad;
    const double c = std::cos(h);
    const double s = std::sin(h);
    outX = x0 + starboard * c + forward * s;
    outY = y0 + forward * c - starboard * s;
}

void relocateByHeading(double x0, double y0, double cx, double cy, double px, double py,
    double heading, double &outX, double &outY)
{
    offsetByHeading(x0, y0, px - cx, py - cy, heading, outX, outY);
}

void rotateAnglePair(double &alpha, double &beta, double theta)
{
    const double a = alpha * DegToRad;
    const double b = beta * DegToRad;
    const double phi = -theta * DegToRad;
    const double a2
        = std::asin(std::sin(a) * std::cos(phi) + std::sin(b) * std::sin(phi) * std::cos(a));
    const double b2 = std::asin((std::cos(a) * std::sin(b) - std::sin(a2) * std::sin(phi))
        / (std::cos(a2) * std::cos(phi)));
    alpha = a2 * RadToDeg;
    beta = b2 * RadToDeg;
}

double alongDirectionDifference(
    double direction1, double length1, double direction2, double length2, double referenceDirection)
{
    const double d1 = angleDifference(direction1, referenceDirection) * DegToRad;
    const double d2 = angleDifference(direction2, referenceDirection) * DegToRad;
    return length1 * std::cos(d1) - length2 * std::cos(d2);
}

void vectorDifferenceByHeading(double, double, double length1, double direction1, double direction2,
    double heading, double length3, double direction3, double &outLength, double &outDirection,
    bool absolute)
{
    // The position cancels out of the difference.
    const double a = (absolute ? direction1 : direction1 + heading) * DegToRad;
    const double r = (absolute ? direction2 - heading : direction2) * DegToRad;
    const double d = (absolute ? direction3 : direction3 + heading) * DegToRad;
    const double along = length3 * std::cos(d - r);
    const double dx = length1 * std::sin(a) - along * std::sin(r);
    const double dy = length1 * std::cos(a) - along * std::cos(r);
    lengthAndBearing(dx, dy, outLength, outDirection);
}

void vectorDifferenceByHeadingChange(double x, double y, double length1, double direction1,
    double direction2, double heading, double length3, double &outLength, double &outDirection,
    bool absolute)
{
    vectorDifferenceByHeading(x, y, length1, direction1, direction2, heading, length3,
        direction2 - heading, outLength, outDirection, absolute);
}

void relativeVectorDifference(double length1, double direction1, double direction2a, double heading,
    double length2, double direction2b, double &outLength, double &outDirection, bool absolute)
{
    const double d2
        = absolute ? (direction2a - heading) + (direction2b - heading) : direction2a + direction2b;
    const double d1 = absolute ? direction1 : direction1 + heading;
    const double dx = length2 * std::sin(d2 * DegToRad) - length1 * std::sin(d1 * DegToRad);
    const double dy = length2 * std::cos(d2 * DegToRad) - length1 * std::cos(d1 * DegToRad);
    lengthAndBearing(dx, dy, outLength, outDirection);
}

double applyInterpolatedDifference(
    double t, double value, double t1, double a1, double b1, double t2, double a2, double b2)
{
    return applyInterpolatedDifferenceAt(interpolationFraction(t1, t2, t), value, a1, b1, a2, b2);
}

double applyInterpolatedDifferenceAt(
    double fraction, double value, double a1, double b1, double a2, double b2)
{
    return value - b1 + a1 - ((b2 - b1) - (a2 - a1)) * fraction;
}

double applyInterpolatedChange(
    double t, double value, double t1, double a1, double b1, double t2, double a2, double b2)
{
    return applyInterpolatedChangeAt(interpolationFraction(t1, t2, t), value, a1, b1, a2, b2);
}

double applyInterpolatedChangeAt(
    double fraction, double value, double a1, double b1, double a2, double b2)
{
    return value - b1 - ((b2 - b1) - (a2 - a1)) * fraction;
}

double ellipseArea(double a, double b)
{
    return a * Pi * b;
}

double ellipsePerimeter(double a, double b)
{
    // A degenerate ellipse has no extent; the ratio below would be 0/0.
    if (a + b == 0.0)
        return 0.0;
    const double h = 3.0 * (a - b) * (a - b) / ((a + b) * (a + b));
    return Pi * (a + b) * (1.0 + h / (10.0 + std::sqrt(4.0 - h)));
}

} // namespace Tvl::Math
