#pragma once

#include <QtGlobal>

namespace Tvl::Dredge {

// One auxiliary observation value as received, before C-O and scale.
struct ObservationValue
{
    qint32 observationId = 0;
    double value = 0.0;
};

} // namespace Tvl::Dredge
