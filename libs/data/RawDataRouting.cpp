/*
 * Finds the survey system for a device, kind and slot, and the observation ids inside a system.
 * Resolution goes from the exact route to the route of slot 0 and last to a search through the
 * observations of the routed systems.
 */
#include "data/RawDataRouting.h"

#include <limits>

namespace Tvl::Data {

namespace {

qint32 signedId(const SystemRouteEntry &entry)
{
    return entry.enabled ? entry.systemId : -entry.systemId;
}

} // namespace

const SystemRouteEntry *RawDataRouting::findSystem(qint32 systemId) const
{
    const auto it = systems.find(systemId);
    return it == systems.end() ? nullptr : &it->second;
}

qint32 RawDataRouting::resolveSystem(qint32 deviceId, qint32 kind, qint32 slot) const
{
    // A missing route and a route to a missing system both give null, so either one lets the next
    // step run.
    const auto routed = [this](const RouteKey &key) -> const SystemRouteEntry * {
        const auto it = routes.find(key);
        return it == routes.end() ? nullptr : findSystem(it->second);
    };

    if (const SystemRouteEntry *entry = routed(RouteKey(deviceId, kind, slot)))
        return signedId(*entry);
    if (const SystemRouteEntry *entry = routed(RouteKey(deviceId, kind, 0)))
        return signedId(*entry);

    // No route for the slot: take the one system of this device and kind that has an
    // observation on that slot, when there is exactly one such observation.
    const SystemRouteEntry *found = nullptr;
    int matches = 0;
    // Keys sort by device, kind, then slot, so starting at the smallest slot covers every route of
    // this device and kind in one run.
    const RouteKey first(deviceId, kind, std::numeric_limits<qint32>::min());
    for (auto it = routes.lower_bound(first);
         it != routes.end() && std::get<0>(it->first) == deviceId && std::get<1>(it->first) == kind;
         ++it) {
        const SystemRouteEntry *entry = findSystem(it->second);
        if (!entry)
            continue;
        for (const auto &observation : entry->observations) {
            if (observation.first.first == slot) {
                ++matches;
                found = entry;
            }
        }
    }
    // Observations are counted, not systems: one system with (5, 1) and (5, 2) gives two matches
    // for slot 5, hence 0.
    return matches == 1 ? signedId(*found) : 0;
}

qint32 RawDataRouting::observationId(qint32 systemId, qint32 slotId, qint32 obsType) const
{
    const SystemRouteEntry *entry = findSystem(systemId);
    if (!entry)
        return 0;
    const auto it = entry->observations.find({ slotId, obsType });
    return it == entry->observations.end() ? 0 : it->second;
}

} // namespace Tvl::Data
