/*
 * Switches the flag byte between rejected and accepted: rejecting turns 0x00 into 0x25, and
 * accepting turns 0x0d into 0x24.
 */
#include "editing/dialogs/FootprintStatus.h"

#include "data/results/PingBeam.h"

namespace FootprintStatus {

bool setRejected(Tvl::Data::PingBeam &footprint, bool reject)
{
    const bool rejected = (footprint.flags & 0x01) != 0;
    if (rejected == reject)
        return false;
    if (reject)
        footprint.flags = quint8((footprint.flags & ~0x08) | 0x05);
    else
        footprint.flags = quint8(footprint.flags & ~0x09);
    footprint.flags |= 0x20;
    return true;
}

} // namespace FootprintStatus
