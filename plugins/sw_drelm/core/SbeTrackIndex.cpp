/*
 * Answers where the transducer was at a time and when it was at a chainage, from the channel with
 * the most soundings. buildFrom() copies the values into two lists, one sorted by time and one by
 * chainage, so it has to run again after the store changes. Both queries find the neighbouring
 * entries by bisection and interpolate between them.
 */
#include "SbeTrackIndex.h"

#include "SbeChannelMap.h"

#include "data/results/PingResult.h"
#include "math/ScalarMath.h"

#include <algorithm>

namespace Tvl::Drelm {

namespace {

// The entry pair around key: the first entry not below it and the one before; the first
// entry twice before the start, the last twice after the end.
template <typename Entry, typename Key>
std::pair<size_t, size_t> bracket(const std::vector<Entry> &entries, double value, Key key)
{
    // Needs sorted, non-empty entries, as size() - 1 would wrap on none; both callers check first.
    // For keys 10, 20, 30 the value 25 gives (1, 2), 20 gives (0, 1), 5 gives (0, 0) and 31 gives
    // (2, 2).
    const auto it = std::lower_bound(entries.begin(), entries.end(), value,
        [&key](const Entry &entry, double v) { return key(entry) < v; });
    if (it == entries.end())
        return { entries.size() - 1, entries.size() - 1 };
    const size_t index = static_cast<size_t>(it - entries.begin());
    return index == 0 ? std::make_pair(size_t(0), size_t(0)) : std::make_pair(index - 1, index);
}

} // namespace

void SbeTrackIndex::buildFrom(const SbeChannelMap &store)
{
    // Cleared before the channel is looked up, so an empty store leaves an empty index.
    m_positions.clear();
    m_chainageTimes.clear();
    const SbeChannel *channel = store.largestChannel();
    if (channel == nullptr)
        return;
    for (const SbeSounding &sounding : channel->soundings) {
        if (!sounding.ping)
            continue;
        const Data::PingResult &ping = *sounding.ping;
        m_positions.push_back({ ping.tdEasting, ping.tdNorthing, ping.tdHeight, ping.time });
        m_chainageTimes.emplace_back(sounding.transducerChainage, ping.time);
    }
    std::stable_sort(m_positions.begin(), m_positions.end(),
        [](const Position &a, const Position &b) { return a.time < b.time; });
    // Sorted apart from the positions, because chainage need not rise with time.
    std::stable_sort(m_chainageTimes.begin(), m_chainageTimes.end(),
        [](const auto &a, const auto &b) { return a.first < b.first; });
}

std::pair<double, double> SbeTrackIndex::positionAtTime(double time) const
{
    if (m_positions.empty())
        return { 0.0, 0.0 };
    const auto [i, j] = bracket(m_positions, time, [](const Position &p) { return p.time; });
    const Position &a = m_positions[i];
    const Position &b = m_positions[j];
    // Outside the recorded times a and b are the same entry.
    return { Math::interpolateLinear(a.time, b.time, a.easting, b.easting, time, false),
        Math::interpolateLinear(a.time, b.time, a.northing, b.northing, time, false) };
}

double SbeTrackIndex::timeAtChainage(double chainage) const
{
    // An empty index gives 0, which cannot be told from a real time of 0.
    if (m_chainageTimes.empty())
        return 0.0;
    const auto [i, j] = bracket(m_chainageTimes, chainage, [](const auto &e) { return e.first; });
    const auto &a = m_chainageTimes[i];
    const auto &b = m_chainageTimes[j];
    return Math::interpolateLinear(a.first, b.first, a.second, b.second, chainage, false);
}

} // namespace Tvl::Drelm
