/*
 * Decides item by item whether the server forwards it, comparing the item's own time with that of
 * the last one passed for the same source and kind. The first item of a pair looks up its data
 * class and interval and stores them; later items use the stored entry until update() clears the
 * table.
 */
#include "modules/remoting/RateLimiter.h"

#include "acquisition/items/Message_ParsedData.h"
#include "data/results/PingResult.h"

#include <cmath>
#include <limits>

namespace Remoting {

namespace {
constexpr double never = std::numeric_limits<double>::max();
constexpr quint16 laserPingFlag = 0x0800;
} // namespace

int RateLimiter::dataClass(const Tvl::Data::IData &item)
{
    // A parsed message counts as the item it wraps; an empty one is not limited.
    if (const auto *parsed = dynamic_cast<const Tvl::OrvixShared::Message_ParsedData *>(&item))
        return parsed->item() ? dataClass(*parsed->item()) : Unlimited;
    switch (item.getKind()) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
        return RawGeneral;
    case 4:
    case 11:
        return RawEchosounder;
    case 9:
        return RawLaser;
    case 101:
    case 102:
    case 103:
    case 104:
    case 105:
    case 107:
    case 109:
        return ResultGeneral;
    case 100: {
        const auto *ping = dynamic_cast<const Tvl::Data::PingResult *>(&item);
        return ping && (ping->flags & laserPingFlag) ? ResultLaser : ResultEchosounder;
    }
    case 106:
        return ResultDredge;
    default:
        return Unlimited;
    }
}

double RateLimiter::intervalOf(int dataClass) const
{
    const Tvl::OrvixShared::RemotingSettings &s = m_settings;
    const qint32 rates[] = { 0, s.maxRateRawGeneral, s.maxRateRawEchosounder, s.maxRateRawLaser,
        s.maxRateResGeneral, s.maxRateResEchosounder, s.maxRateResLaser, s.maxRateResDredge };
    // Guards the table index below; the result 0 means no limit.
    if (dataClass <= Unlimited || dataClass > ResultDredge)
        return 0.0;
    const qint32 rate = rates[dataClass];
    if (rate >= Tvl::OrvixShared::RemotingSettings::NoRateLimit)
        return 0.0;
    // Checked before the division: a rate of zero or less blocks the class altogether.
    if (rate <= 0)
        return never;
    return 1.0 / rate;
}

bool RateLimiter::pass(const Tvl::Data::IData &item)
{
    if (!m_settings.useMaxRateLimitation)
        return true;
    const auto key = std::make_pair(int(item.getSourceId()), int(item.getKind()));
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        Entry entry;
        entry.dataClass = dataClass(item);
        entry.minimumInterval = intervalOf(entry.dataClass);
        // The first item passes whatever its time, unless its class is blocked.
        entry.lastSentTime = item.getTime();
        entry.sentCount = 1;
        m_entries.emplace(key, entry);
        return entry.minimumInterval != never;
    }
    Entry &entry = found->second;
    // An item without a time cannot be measured against the last one, so it passes and leaves the
    // entry untouched.
    if (item.getTime() == 0.0 || entry.minimumInterval == 0.0)
        return true;
    if (entry.minimumInterval == never)
        return false;
    // With a rate of 2 the interval is 0.5: after an item at 10.0 one at 10.25 is held back and
    // one at 10.5 passes. The absolute difference lets items through again after the time has
    // jumped back, instead of blocking until it catches up.
    if (std::fabs(entry.lastSentTime - item.getTime()) < entry.minimumInterval)
        return false;
    ++entry.sentCount;
    entry.lastSentTime = item.getTime();
    return true;
}

void RateLimiter::update(const Tvl::OrvixShared::RemotingSettings &settings)
{
    if (!settings.rateLimitsDiffer(m_settings))
        return;
    m_entries.clear();
    m_settings = settings;
}

} // namespace Remoting
