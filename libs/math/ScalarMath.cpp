#include "math/ScalarMath.h"

#include "math/Point3D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Tvl::Math {

namespace {
constexpr double Largest = std::numeric_limits<double>::max();
constexpr double Lowest = std::numeric_limits<double>::lowest();
constexpr double TwoTo63 = 9223372036854775808.0;

// The seam rule: bring two angles within half a turn of each other by adding
// one turn to the smaller.
void applySeamRule(double &a, double &b)
{
    if (a - b > 180.0)
        b += 360.0;
    else if (a - b < -180.0)
        a += 360.0;
}

// value scaled by factor, or false when the product has no finite value.
bool scaledFinite(double value, double factor, double &product)
{
    product = value * factor;
    return std::isfinite(product);
}
} // namespace

qint64 roundToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // std::round is exactly half away from zero; adding 0.5 first would
    // round 0.49999999999999994 up and odd integers above 2^52 upwards.
    const double r = std::round(value);
    if (r >= TwoTo63)
        return std::numeric_limits<qint64>::max();
    if (r < -TwoTo63)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(r);
}

double roundScaled(double value, double factor)
{
    double p = 0.0;
    if (!scaledFinite(value, factor, p) || std::fabs(p) >= TwoTo63)
        return value;
    return static_cast<double>(roundToInt64(p)) / factor;
}

double roundToStep(double value, double step)
{
    if (step == 0.0)
        return 0.0;
    return roundScaled(value, 1.0 / step);
}

double roundToDecimals(double value, int decimals)
{
    const double sign = value < 0.0 ? -1.0 : 1.0;
    const double factor = decimals == 2 ? 100.0 : std::pow(10.0, decimals);
    double scaled = 0.0;
    if (!scaledFinite(std::fabs(value), factor, scaled))
        return value;
    const double count = std::round(scaled);
    if (count == 0.0)
        return 0.0;
    return sign * count / factor;
}

double round(double value, int decimals)
{
    return roundToDecimals(value, decimals);
}

double truncDecimals(double value, unsigned int decimals)
{
    const double factor = std::pow(10.0, decimals);
    double scaled = 0.0;
    if (!scaledFinite(value, factor, scaled))
        return value;
    return std::trunc(scaled) / factor;
}

double floorToDecimals(double value, unsigned int decimals)
{
    const double factor = std::pow(10.0, decimals);
    double scaled = 0.0;
    if (!scaledFinite(value, factor, scaled))
        return value;
    return std::floor(scaled) / factor;
}

double ceilToDecimals(double value, unsigned int decimals)
{
    const double factor = std::pow(10.0, decimals);
    double scaled = 0.0;
    if (!scaledFinite(value, factor, scaled))
        return value;
    return std::ceil(scaled) / factor;
}

double nextUp(double value)
{
    return std::nextafter(value, Largest);
}

double nextDown(double value)
{
    return std::nextafter(value, Lowest);
}

double sqr(double x)
{
    return x * x;
}

int pairCount(int n)
{
    // In 64 bits: the 32-bit product overflows from n = 46342 on.
    const qint64 wide = static_cast<qint64>(n) * (static_cast<qint64>(n) - 1) / 2;
    return static_cast<int>(
        std::clamp<qint64>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double niceStep(double value)
{
    return nearestNiceValue(value, { 1.0, 2.0, 5.0 });
}

double nearestNiceValue(double value, std::vector<double> mantissas)
{
    if (mantissas.empty() || value == 0.0)
        return 0.0;
    if (!std::isfinite(value))
        return value;
    double decade = std::pow(10.0, std::floor(std::log10(std::fabs(value))));
    if (value < 0.0)
        decade = -decade;

    double best = Largest;
    double result = 0.0;
    // Ties go to the later candidate.
    auto consider = [&](double candidate) {
        const double distance = std::fabs(candidate - value);
        if (distance <= best) {
            best = distance;
            result = candidate;
        }
    };
    for (const double mantissa : mantissas)
        consider(mantissa * decade);
    consider(mantissas.front() * 10.0 * decade);
    return result;
}

void niceAxisStep(double value, double &step, int &subdivisions)
{
    // Zero and non-finite values have no decade.
    if (value == 0.0 || !std::isfinite(value)) {
        step = 0.0;
        subdivisions = 2;
        return;
    }
    const double sign = value < 0.0 ? -1.0 : 1.0;
    const double magnitude = std::fabs(value);
    const int power = static_cast<int>(std::trunc(std::log10(magnitude)));
    const double decade = power == 2 ? 100.0 : std::pow(10.0, power);

    double multiplier = 2.0;
    for (const double candidate : { 2.0, 5.0, 10.0 }) {
        if (candidate >= magnitude / decade) {
            multiplier = candidate;
            break;
        }
    }
    step = multiplier * decade * sign;
    subdivisions = multiplier == 2.0 ? 2 : 5;
}

double scaleAndOffset(double value, double offset, double scale)
{
    return value * scale + offset;
}

double applyScaleOffset(double value, double offset, double scale, int scaleFirst)
{
    return scaleFirst != 0 ? value * scale + offset : (value + offset) * scale;
}

double removeScaleAndOffset(double value, double offset, double scale)
{
    if (scale == 0.0)
        return 0.0;
    return (value - offset) / scale;
}

double removeScaleOffset(double value, double offset, double scale, int scaleFirst)
{
    if (scale == 0.0)
        return 0.0;
    return scaleFirst != 0 ? (value - offset) / scale : value / scale - offset;
}

bool scaleOffsetFromTwoPoints(double &offset, double &scale, double raw1, double converted1,
    double raw2, double converted2, int scaleFirst)
{
    if (raw1 == raw2 || converted1 == converted2) {
        offset = 0.0;
        scale = 1.0;
        return false;
    }
    scale = (converted2 - converted1) / (raw2 - raw1);
    offset = scaleFirst != 0 ? converted1 - scale * raw1 : converted2 / scale - raw2;
    return true;
}

bool offsetFromOnePoint(double &offset, double raw, double converted, double scale, int scaleFirst)
{
    const double raw2 = raw == 0.0 ? raw + 1000.0 : raw + raw;
    const double converted2 = (raw2 - raw) * scale + converted;
    if (raw == raw2 || converted == converted2) {
        offset = 0.0;
        return false;
    }
    const double slope = (converted2 - converted) / (raw2 - raw);
    offset = scaleFirst != 0 ? converted - slope * raw : converted2 / slope - raw2;
    return true;
}

void setFlag(quint8 &flags, quint8 mask, bool on)
{
    if (on)
        flags = static_cast<quint8>(flags | mask);
    else
        flags = static_cast<quint8>(flags & ~mask);
}

void setFlag(quint32 &flags, quint32 mask, bool on)
{
    if (on)
        flags |= mask;
    else
        flags &= ~mask;
}

bool toggleFlag(quint32 &flags, quint32 mask)
{
    if ((flags & mask) == mask)
        flags &= ~mask;
    else
        flags |= mask;
    return (flags & mask) == mask;
}

int bitCount8(quint32 value)
{
    static constexpr int bitsPerNibble[16] = { 0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4 };
    return bitsPerNibble[value & 0x0F] + bitsPerNibble[(value >> 4) & 0x0F];
}

double mean(int count, const double *values)
{
    if (count <= 0)
        return 0.0;
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += values[i];
    return sum / count;
}

double midpoint(double a, double b)
{
    return (a + b) * 0.5;
}

double difference(double a, double b)
{
    return a - b;
}

double weightedMean(int count, const double *values, const double *weights)
{
    double sum = 0.0;
    double weightSum = 0.0;
    for (int i = 0; i < count; ++i) {
        // A negative or NaN weight counts as 1.
        const double w = (weights != nullptr && weights[i] >= 0.0) ? weights[i] : 1.0;
        sum += w * values[i];
        weightSum += w;
    }
    if (count <= 0 || sum == 0.0)
        return 0.0;
    return weightSum > 0.0 ? sum / weightSum : sum / std::max(count, 1);
}

double weightedMeanFromSigmas(
    int count, const double *values, const double *sigmas, double *mean, double *stdDevOfMean)
{
    double sum = 0.0;
    double weightSum = 0.0;
    for (int i = 0; i < count; ++i) {
        const double w
            = (sigmas != nullptr && sigmas[i] > 0.0) ? 1.0 / (sigmas[i] * sigmas[i]) : 1.0;
        sum += w * values[i];
        weightSum += w;
    }
    if (count <= 0 || weightSum <= 0.0)
        weightSum = std::max(count, 1);
    const double result = sum / weightSum;
    if (mean != nullptr)
        *mean = result;
    if (stdDevOfMean != nullptr)
        *stdDevOfMean = 1.0 / std::sqrt(weightSum);
    return result;
}

double normalizeVector(double *values, int count)
{
    if (values == nullptr)
        return 0.0;
    if (count <= 1) {
        const double former = values[0];
        values[0] = 1.0;
        return former;
    }
    double sumSq = 0.0;
    for (int i = 0; i < count; ++i)
        sumSq += values[i] * values[i];
    const double norm = std::sqrt(sumSq);
    if (norm < 1e-6)
        return 0.0;
    for (int i = 0; i < count; ++i)
        values[i] /= norm;
    return norm;
}

double randomGaussian(double sigma)
{
    // Sum of twelve uniforms on [0, 1]: variance about 1, mean 6.
    double sum = 0.0;
    for (int i = 0; i < 12; ++i)
        sum += (std::rand() % 32768) / 32767.0;
    return (sum - 6.0) * sigma;
}

bool isNear(double a, double b, double tolerance)
{
    return tolerance > std::fabs(a - b);
}

double wrapOnce(double value, double period)
{
    if (period == 0.0)
        return value;
    if (value < 0.0)
        value += period;
    if (value >= period)
        value -= period;
    return value;
}

double interpolationFraction(double x1, double x2, double x)
{
    if (x1 == x2)
        return 0.0;
    return (x - x1) / (x2 - x1);
}

double lerp(double a, double b, double t)
{
    return (b - a) * t + a;
}

double interpolateLinear(
    double x1, double x2, double y1, double y2, double x, bool allowExtrapolation)
{
    if (x1 == x2)
        return (y1 + y2) * 0.5;
    double y = (x - x1) / (x2 - x1) * (y2 - y1) + y1;
    if (!allowExtrapolation) {
        const double hi = std::max(y1, y2);
        const double lo = std::min(y1, y2);
        if (y > hi)
            y = hi;
        else if (y < lo)
            y = lo;
    }
    return y;
}

double interpolateClamped(double x1, double x2, double y1, double y2, double x)
{
    return interpolateLinear(x1, x2, y1, y2, x, false);
}

double interpolateUnclamped(double x1, double x2, double y1, double y2, double x)
{
    return interpolateLinear(x1, x2, y1, y2, x, true);
}

bool interpolateChecked(double x1, double x2, double y1, double y2, double x, double &y)
{
    y = interpolateUnclamped(x1, x2, y1, y2, x);
    return !(y < std::min(y1, y2) || y > std::max(y1, y2));
}

bool interpolateInside(double x1, double x2, double y1, double y2, double x, double &y)
{
    if (x < std::min(x1, x2) || x > std::max(x1, x2))
        return false;
    return interpolateChecked(x1, x2, y1, y2, x, y);
}

double bilinearInCell(const Point3D &point, const Point3D &topLeft, const Point3D &topRight,
    const Point3D &bottomRight, const Point3D &bottomLeft)
{
    // Cells are 1000 units square.
    const double u = (point.x - topLeft.x) / 1000.0;
    const double v = (point.y - bottomLeft.y) / 1000.0;
    return (1.0 - u) * (1.0 - v) * bottomLeft.z + u * (1.0 - v) * bottomRight.z + u * v * topRight.z
        + (1.0 - u) * v * topLeft.z;
}

double wrapToRange(double value, double lo, double hi)
{
    const double width = hi - lo;
    const double shifted = value - lo;
    double r = shifted - std::floor(shifted / width) * width + lo;
    // Rounding can land a hair outside; the upper bound itself never occurs.
    if (r < lo)
        r += width;
    if (r >= hi)
        r = std::nextafter(hi, lo);
    return r;
}

double normalizeAngle360(double degrees)
{
    return wrapToRange(degrees, 0.0, 360.0);
}

double normalizeAngle180(double degrees)
{
    return wrapToRange(degrees, -180.0, 180.0);
}

double normalizeAngle400(double gons)
{
    return wrapToRange(gons, 0.0, 400.0);
}

double normalizeAngle200(double gons)
{
    return wrapToRange(gons, -200.0, 200.0);
}

double normalizeAngle2Pi(double radians)
{
    return wrapToRange(radians, 0.0, TwoPi);
}

double angleDifference(double a, double b)
{
    const double d = a - b;
    if (d > 180.0)
        return d - 360.0;
    if (d < -180.0)
        return d + 360.0;
    return d;
}

double headingDifference(double a, double b)
{
    return angleDifference(a, b);
}

double angleDifferenceRad(double a, double b)
{
    const double d = a - b;
    if (d > Pi)
        return d - TwoPi;
    if (d < -Pi)
        return d + TwoPi;
    return d;
}

double angularRate(double a, double b, double interval)
{
    if (interval == 0.0)
        return 0.0;
    return normalizeAngle180(angleDifference(a, b) / interval);
}

namespace {
double seamMean(double a, double b)
{
    double m = (a + b) * 0.5;
    if (a - b > 180.0 || a - b < -180.0)
        m -= 180.0;
    return m;
}
} // namespace

double meanAngle180(double a, double b)
{
    return normalizeAngle180(seamMean(a, b));
}

double meanAngle(double a, double b)
{
    return normalizeAngle360(seamMean(a, b));
}

double meanAngleOfList(const double *values, int count)
{
    if (values == nullptr || count <= 0)
        return 0.0;
    double s = 0.0;
    double c = 0.0;
    for (int i = 0; i < count; ++i) {
        s += std::sin(values[i] * DegToRad);
        c += std::cos(values[i] * DegToRad);
    }
    if (s == 0.0 && c == 0.0)
        return 0.0;
    double theta = std::atan2(s, c);
    if (theta < 0.0)
        theta += TwoPi;
    return theta * RadToDeg;
}

double interpolateAngle180(double a, double b, double t)
{
    applySeamRule(a, b);
    return normalizeAngle180((b - a) * t + a);
}

double interpolateAngle360(double a, double b, double t)
{
    applySeamRule(a, b);
    return normalizeAngle360((b - a) * t + a);
}

double interpolateAngle(double x1, double x2, double a1, double a2, double x)
{
    applySeamRule(a1, a2);
    return normalizeAngle360(interpolateClamped(x1, x2, a1, a2, x));
}

double interpolateAngleSigned(double x1, double x2, double a1, double a2, double x)
{
    applySeamRule(a1, a2);
    return normalizeAngle180(interpolateClamped(x1, x2, a1, a2, x));
}

double interpolateAngleScaled(double x1, double x2, double a1, double a2, double x, double unit)
{
    // -1 marks a missing angle.
    if (a1 == -1.0)
        return a2 != -1.0 ? a2 : 0.0;
    if (a2 == -1.0)
        return a1;
    const double perDegree = unit == 0.0 ? 1.0 : 1.0 / std::fabs(unit);
    double d = a2 - a1;
    if (d > 180.0 * perDegree)
        d -= 360.0 * perDegree;
    else if (d < -180.0 * perDegree)
        d += 360.0 * perDegree;
    if (x1 == x2)
        return a1 + d * 0.5;
    return a1 + (x - x1) / (x2 - x1) * d;
}

} // namespace Tvl::Math
