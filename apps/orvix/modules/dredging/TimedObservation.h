#pragma once

#include <QtGlobal>

namespace Tvl::Dredge {

// One recorded observation of the dredging computer, applied once during a replay.
struct TimedObservation
{
    qint32 observationId = 0;
    double time = 0.0;
    double value = 0.0;
    bool applied = false;
};

} // namespace Tvl::Dredge
