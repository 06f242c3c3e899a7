#include "SbeChannel.h"

#include "data/raw/RawDataSbp.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tvl::Drelm {

const SbeSounding *SbeChannel::nearestSounding(double value, int axisKind, int tolerancePercent) const
{
    if (soundings.empty())
        return nullptr;
    const SbeSounding *nearest = nullptr;
    double smallest = std::numeric_limits<double>::infinity();
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    for (const SbeSounding &sounding : soundings) {
        const double axis = sounding.axisValue(axisKind);
        const double difference = std::abs(axis - value);
        if (difference < smallest) {
            smallest = difference;
            nearest = &sounding;
        }
        lowest = std::min(lowest, axis);
        highest = std::max(highest, axis);
    }
    const double span = highest - lowest;
    // All soundings at one value: only that value is near, and never a division by zero.
    double percent = 100.0;
    if (span > 0.0)
        percent = std::min(100.0, smallest * 100.0 / span);
    else if (smallest == 0.0)
        percent = 0.0;
    return percent <= tolerancePercent ? nearest : nullptr;
}

double SbeChannel::meanTraceSoundVelocity() const
{
    double sum = 0.0;
    int count = 0;
    for (const SbeSounding &sounding : soundings) {
        if (sounding.trace && sounding.trace->soundVelocity() != 0.0) {
            sum += sounding.trace->soundVelocity();
            ++count;
        }
    }
    return count > 0 ? sum / count : 0.0;
}

} // namespace Tvl::Drelm
