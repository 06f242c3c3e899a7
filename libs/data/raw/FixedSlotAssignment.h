#pragma once

#include "data/IRawData.h"

namespace Tvl::Data {

// Assignment of a kind whose observation is always found under slot id 0: the system id
// goes into the source id and the observation id into the slot.
qint32 assignToSlotZeroObservation(
    const RawDataRouting &routing, IRawData::Source &source, qint32 kind, qint32 obsType);

} // namespace Tvl::Data
