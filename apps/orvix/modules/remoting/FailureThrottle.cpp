/*
 * Keeps one entry per failing address: failed() counts up and may set a time until which admits()
 * refuses, and succeeded() drops the entry with its count. The clock comes in with each call, so
 * callers must pass times of one and the same clock.
 */
#include "modules/remoting/FailureThrottle.h"

#include <algorithm>
#include <cmath>

namespace Remoting {

bool FailureThrottle::admits(const QString &address, double now) const
{
    return pauseLeft(address, now) <= 0.0;
}

double FailureThrottle::pauseLeft(const QString &address, double now) const
{
    const auto it = m_entries.constFind(address);
    if (it == m_entries.cend())
        return 0.0;
    return std::max(0.0, it->refusedUntil - now);
}

void FailureThrottle::failed(const QString &address, double now)
{
    forgetOld(now);
    Entry &entry = m_entries[address];
    ++entry.failures;
    entry.lastFailure = now;
    if (entry.failures > FreeFailures) {
        // Failures one to three set no pause. The fourth gives 2 * 2^0 = 2 s, the fifth 4 s, the
        // eighth 32 s, and the ninth would give 64 s but is cut to 60. The exponent stops at 16 so
        // that a long count cannot blow up the power.
        const double pause = std::min(LongestPauseSeconds,
            FirstPauseSeconds * std::pow(2.0, std::min(entry.failures - FreeFailures - 1, 16)));
        entry.refusedUntil = now + pause;
    }
}

void FailureThrottle::succeeded(const QString &address)
{
    m_entries.remove(address);
}

void FailureThrottle::forgetOld(double now)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (now - it->lastFailure > MemorySeconds && it->refusedUntil <= now)
            it = m_entries.erase(it);
        else
            ++it;
    }
    // A flood of addresses must not grow the table without bound.
    if (m_entries.size() >= MostAddresses) {
        auto oldest = std::min_element(m_entries.begin(), m_entries.end(),
            [](const Entry &a, const Entry &b) { return a.lastFailure < b.lastFailure; });
        m_entries.erase(oldest);
    }
}

} // namespace Remoting
