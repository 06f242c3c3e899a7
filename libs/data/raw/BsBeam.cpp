#include "data/raw/BsBeam.h"

#include <algorithm>
#include <cmath>

namespace Tvl::Data {

namespace {

constexpr double degToRad = 0.017453292519943295;
constexpr double pi = 3.141592653589793;

// An index computed in double lands inside [0, n - 1] before it becomes an int: an edge
// far beyond the series (or infinite, when the footprint's far side runs parallel to the
// seabed) would not fit an int.
int clampedIndex(double index, int n)
{
    if (index < 0.0)
        return 0;
    if (index >= double(n))
        return n - 1;
    return static_cast<int>(index);
}

} // namespace

double BsBeam::averageInFootprint(double openingAngleDeg, double grazingAngleDeg,
    double minLevel, double maxLevel, qint32 centreSample) const
{
    const int n = static_cast<int>(samples.size());
    if (n == 0)
        return 0.0;

    const qint32 s0 = firstSample();
    double f = double(s0) + double(n / 2);
    if (detectionSample() != NoSample)
        f = double(detectionSample());
    else if (centreSample != NoSample)
        f = double(centreSample);

    int lo = 0;
    int hi = n;
    if (grazingAngleDeg == 0.0) {
        hi = std::min(hi, n - 1);
    } else {
        const double g = grazingAngleDeg * degToRad;
        const double h = std::floor(f * std::sin(g) / std::sin(pi - g - openingAngleDeg * degToRad / 2.0));
        const double r = std::ceil(2.0 * f - h);
        if (std::isnan(h) || std::isnan(r))
            return 0.0;
        double first = std::min(h, r) - double(s0);
        double last = std::max(h, r) - double(s0);
        if (last < first)
            std::swap(first, last);
        lo = clampedIndex(first, n);
        hi = clampedIndex(last, n);
    }
    if (hi < lo)
        return 0.0;

    double sum = 0.0;
    int count = 0;
    for (int i = lo; i <= hi; ++i) {
        const double level = samples[std::size_t(i)];
        if (level == 0.0 || std::isnan(level) || level < minLevel || level > maxLevel)
            continue;
        sum += std::pow(10.0, level / 20.0);
        ++count;
    }
    if (count == 0)
        return 0.0;
    return 20.0 * std::log10(sum / count);
}

} // namespace Tvl::Data
