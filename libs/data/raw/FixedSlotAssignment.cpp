/*
 * Resolves the source to a system, then replaces it with that system's id and the observation
 * found under slot 0.
 */
#include "data/raw/FixedSlotAssignment.h"

#include "data/RawDataRouting.h"

#include <cstdlib>

namespace Tvl::Data {

qint32 assignToSlotZeroObservation(
    const RawDataRouting &routing, IRawData::Source &source, qint32 kind, qint32 obsType)
{
    const qint32 system = routing.resolveSystem(source.first, kind, source.second);
    if (system == 0)
        return 0;
    const qint32 systemId = std::abs(system);
    const qint32 observation = routing.observationId(systemId, 0, obsType);
    source = { systemId, observation };
    // The source is already rewritten here; -7 leaves system 7 in it and returns -1.
    if (system < 0)
        return -1;
    return observation != 0 ? 1 : -2;
}

} // namespace Tvl::Data
