/*
 * Replaces the heave of motion records with values interpolated from collected samples, which may
 * be added in any time order because applyTo sorts them.
 */
#include "traject/DelayedHeave.h"

#include "data/traject/Motion.h"
#include "math/ScalarMath.h"

#include <algorithm>

namespace Tvl::Traject {

void DelayedHeave::add(double time, double heave)
{
    m_samples.push_back({ time, heave });
}

void DelayedHeave::applyTo(std::vector<Motion> &motions)
{
    // Without samples the motions keep their heave instead of getting 0.
    if (m_samples.empty())
        return;
    std::stable_sort(m_samples.begin(), m_samples.end(),
        [](const Sample &a, const Sample &b) { return a.time < b.time; });
    for (Motion &m : motions) {
        const auto after = std::lower_bound(m_samples.begin(), m_samples.end(), m.time,
            [](const Sample &s, double t) { return s.time < t; });
        if (after == m_samples.end()) {
            m.heave = 0.0f;
        } else if (after->time == m.time) {
            // An exact hit needs no earlier neighbour, so it also works on the first sample.
            m.heave = float(after->heave);
        } else if (after == m_samples.begin()) {
            m.heave = 0.0f;
        } else {
            const auto before = after - 1;
            // Samples 2.0 at time 10 and 4.0 at 20 give 2.5 at 12.5.
            m.heave = float(Math::interpolateLinear(
                before->time, after->time, before->heave, after->heave, m.time, false));
        }
    }
}

} // namespace Tvl::Traject
