/*
 * Looks up the heave difference at a time by finding the two samples around it and interpolating
 * between them. The constructor keeps the list as given, so the caller must supply it sorted by
 * time.
 */
#include "data/traject/HeaveSeries.h"

#include <algorithm>
#include <utility>

namespace Tvl::Traject {

HeaveSeries::HeaveSeries(std::vector<Sample> list)
    : samples(std::move(list))
{ }

double HeaveSeries::valueAt(double time, double maximumGap) const
{
    const auto found = std::lower_bound(
        samples.begin(), samples.end(), time, [](const Sample &s, double t) { return s.time < t; });
    if (found == samples.end())
        return noValue;
    if (found == samples.begin()) {
        // Before the first sample only a zero sample at exactly that time has a value.
        if (found->time == time && found->realTimeHeave == 0.0 && found->delayedHeave == 0.0)
            return 0.0;
        return noValue;
    }
    // Even an exact hit needs the sample before it within maximumGap.
    const Sample &previous = *(found - 1);
    if (time - previous.time > maximumGap || found->time - time > maximumGap)
        return noValue;
    const double a = previous.delayedHeave - previous.realTimeHeave;
    const double b = found->delayedHeave - found->realTimeHeave;
    const double span = found->time - previous.time;
    const double f = span == 0.0 ? 0.0 : (time - previous.time) / span;
    // Differences of 0.2 at time 10 and 0.4 at time 12 give 0.3 at 11.
    return a + (b - a) * f;
}

} // namespace Tvl::Traject
