#pragma once

#include <QtGlobal>

#include <map>
#include <tuple>
#include <utility>

namespace Tvl::Data {

// What one survey system receives: its observations by (slot id, observation type).
struct SystemRouteEntry
{
    qint32 systemId = 0;
    bool enabled = false;
    std::map<std::pair<qint32, qint32>, qint32> observations;
};

// Which survey system receives the raw data of which device, kind and slot.
struct RawDataRouting
{
    using RouteKey = std::tuple<qint32, qint32, qint32>; // device id, raw-data kind, slot id

    std::map<qint32, SystemRouteEntry> systems;
    // Each route names its system by id; a route to an id missing from systems is no route.
    std::map<RouteKey, qint32> routes;

    const SystemRouteEntry *findSystem(qint32 systemId) const;

    // Signed id of the system that receives the data, negated when that system is
    // disabled; 0 when no system does.
    qint32 resolveSystem(qint32 deviceId, qint32 kind, qint32 slot) const;

    // Observation id under (slot id, observation type) of a system; 0 when absent.
    qint32 observationId(qint32 systemId, qint32 slotId, qint32 obsType) const;
};

} // namespace Tvl::Data
