#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

// Stateless scalar helpers: rounding, nice values, scale and offset, flags,
// small statistics, interpolation and angle handling. Rounding is half away
// from zero; every angle normalisation is half-open [lo, hi).
namespace Tvl::Math {

struct Point3D;

constexpr double Pi = 3.141592653589793;
constexpr double TwoPi = 6.283185307179586;
constexpr double DegToRad = 0.017453292519943295;
constexpr double RadToDeg = 57.29577951308232;

// Rounding and representation
// Saturates at the 64-bit limits; NaN gives 0.
qint64 roundToInt64(double value);
// A number from a file or a peer as Int, truncated towards zero as a cast would; nothing
// when it is NaN, infinite or outside Int's range, where the cast is undefined.
template <typename Int> std::optional<Int> checkedInteger(double value)
{
    static_assert(std::is_integral_v<Int> && !std::is_same_v<Int, bool>);
    // Both bounds are exact doubles: zero or a power of two.
    constexpr double lowest = double(std::numeric_limits<Int>::min());
    constexpr double aboveHighest = double(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
    const double whole = std::trunc(value);
    if (!(whole >= lowest && whole < aboveHighest))
        return std::nullopt;
    return static_cast<Int>(whole);
}
double roundScaled(double value, double factor);
double roundToStep(double value, double step);
double roundToDecimals(double value, int decimals);
double round(double value, int decimals);
double truncDecimals(double value, unsigned int decimals);
double floorToDecimals(double value, unsigned int decimals);
double ceilToDecimals(double value, unsigned int decimals);
double nextUp(double value);
double nextDown(double value);
double sqr(double x);
int pairCount(int n);

// Nice values for axis and scale-bar spacing
double niceStep(double value);
double nearestNiceValue(double value, std::vector<double> mantissas);
void niceAxisStep(double value, double &step, int &subdivisions);

// Scale and offset; scaleFirst non-zero means converted = raw * scale + offset,
// zero means converted = (raw + offset) * scale.
double scaleAndOffset(double value, double offset, double scale);
double applyScaleOffset(double value, double offset, double scale, int scaleFirst);
double removeScaleAndOffset(double value, double offset, double scale);
double removeScaleOffset(double value, double offset, double scale, int scaleFirst);
bool scaleOffsetFromTwoPoints(double &offset, double &scale, double raw1, double converted1,
    double raw2, double converted2, int scaleFirst);
bool offsetFromOnePoint(double &offset, double raw, double converted, double scale, int scaleFirst);

// Flags and bits
void setFlag(quint8 &flags, quint8 mask, bool on);
void setFlag(quint32 &flags, quint32 mask, bool on);
bool toggleFlag(quint32 &flags, quint32 mask);
int bitCount8(quint32 value);

// Statistics and small vectors
double mean(int count, const double *values);
double midpoint(double a, double b);
double difference(double a, double b);
double weightedMean(int count, const double *values, const double *weights);
double weightedMeanFromSigmas(
    int count, const double *values, const double *sigmas, double *mean, double *stdDevOfMean);
double normalizeVector(double *values, int count);
double randomGaussian(double sigma);
bool isNear(double a, double b, double tolerance);
double wrapOnce(double value, double period);

// Interpolation
double interpolationFraction(double x1, double x2, double x);
double lerp(double a, double b, double t);
double interpolateLinear(
    double x1, double x2, double y1, double y2, double x, bool allowExtrapolation);
double interpolateClamped(double x1, double x2, double y1, double y2, double x);
double interpolateUnclamped(double x1, double x2, double y1, double y2, double x);
bool interpolateChecked(double x1, double x2, double y1, double y2, double x, double &y);
bool interpolateInside(double x1, double x2, double y1, double y2, double x, double &y);
double bilinearInCell(const Point3D &point, const Point3D &topLeft, const Point3D &topRight,
    const Point3D &bottomRight, const Point3D &bottomLeft);

// Angles (degrees unless the name says radians or gons)
double wrapToRange(double value, double lo, double hi);
double normalizeAngle360(double degrees);
double normalizeAngle180(double degrees);
double normalizeAngle400(double gons);
double normalizeAngle200(double gons);
double normalizeAngle2Pi(double radians);
double angleDifference(double a, double b);
double headingDifference(double a, double b);
double angleDifferenceRad(double a, double b);
double angularRate(double a, double b, double interval);
double meanAngle180(double a, double b);
double meanAngle(double a, double b);
double meanAngleOfList(const double *values, int count);
double interpolateAngle180(double a, double b, double t);
double interpolateAngle360(double a, double b, double t);
double interpolateAngle(double x1, double x2, double a1, double a2, double x);
double interpolateAngleSigned(double x1, double x2, double a1, double a2, double x);
double interpolateAngleScaled(double x1, double x2, double a1, double a2, double x, double unit);

} // namespace Tvl::Math
