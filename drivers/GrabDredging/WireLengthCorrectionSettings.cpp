#include "WireLengthCorrectionSettings.h"

#include <algorithm>
#include <cmath>

namespace {

double between(double value, double first, double second)
{
    return std::clamp(value, std::min(first, second), std::max(first, second));
}

} // namespace

QPair<double, double> WireLengthCorrectionSettings::correctionFor(
    double angle, double referenceAngle, double diameter) const
{
    if (method == MethodSheave) {
        const double wrapped = (referenceAngle - angle) * M_PI * diameter / 360.0;
        return { wrapped, wrapped };
    }
    if (method != MethodTable || table.isEmpty()) {
        return { 0.0, 0.0 };
    }
    if (table.size() == 1 || angle <= table.firstKey()) {
        return table.first();
    }
    if (angle > table.lastKey()) {
        return table.last();
    }
    auto upper = table.lowerBound(angle); // first angle at or above
    auto lower = std::prev(upper);
    const double a1 = lower.key();
    const double a2 = upper.key();
    const double share = (angle - a1) / (a2 - a1);
    const QPair<double, double> &p1 = lower.value();
    const QPair<double, double> &p2 = upper.value();
    return { between(p1.first + share * (p2.first - p1.first), p1.first, p2.first),
        between(p1.second + share * (p2.second - p1.second), p1.second, p2.second) };
}
