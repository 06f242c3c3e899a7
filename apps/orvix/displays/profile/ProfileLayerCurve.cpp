#include "displays/profile/ProfileLayerCurve.h"

#include "math/ScalarMath.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Display {

ProfileSampleSpacing profileSampleSpacing(double rangeSize, double gridCellSize)
{
    ProfileSampleSpacing spacing;
    const double span = 1.1 * rangeSize;
    spacing.step = gridCellSize / 4.0;
    // In double first: a cell size of 0 gives inf (or NaN for an empty range), which no int
    // can hold.
    const double n = span / spacing.step + 1.0;
    if (std::isnan(n)) {
        spacing.count = 2;
    } else if (n > 500.0) {
        spacing.count = 500;
        spacing.step = span / 499.0;
    } else {
        spacing.count = std::max(2, int(n));
    }
    return spacing;
}

double valueAt(const ProfileLayerCurve &layer, double a)
{
    if (layer.keys.empty() || layer.values.size() < layer.keys.size())
        return DBL_MAX;
    const auto first = std::lower_bound(layer.keys.begin(), layer.keys.end(), a);
    size_t i
        = first == layer.keys.end() ? layer.keys.size() - 1 : size_t(first - layer.keys.begin());
    const size_t j = i == 0 ? 0 : i - 1;
    if (i == j || a >= layer.keys[i])
        return layer.values[i];
    // Beside a gap there is no height: mixing in the marker would give a huge one.
    if (layer.values[i] == DBL_MAX || layer.values[j] == DBL_MAX)
        return DBL_MAX;
    return Tvl::Math::interpolateLinear(
        layer.keys[j], layer.keys[i], layer.values[j], layer.values[i], a, false);
}

} // namespace Display
