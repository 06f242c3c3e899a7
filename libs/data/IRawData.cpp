/*
 * Takes the source id from the item's source pair and assigns that pair to a system.
 */
#include "data/IRawData.h"

#include "data/RawDataRouting.h"

#include <cstdlib>

namespace Tvl::Data {

IRawData::~IRawData() = default;

qint32 IRawData::getSourceId() const
{
    return getSource().first;
}

qint32 IRawData::assignToObservation(
    const RawDataRouting &routing, Source &source, qint32 kind, qint32 obsType)
{
    const qint32 system = routing.resolveSystem(source.first, kind, source.second);
    if (system == 0)
        return 0;
    const qint32 systemId = std::abs(system);
    const qint32 observation = routing.observationId(systemId, source.second, obsType);
    // Written before the sign is checked: a system of -7 stores 7 and still returns -1. With
    // system 0 the source stays untouched.
    source = { systemId, observation };
    if (system < 0)
        return -1;
    return observation != 0 ? 1 : -2;
}

} // namespace Tvl::Data
