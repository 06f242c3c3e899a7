#include "acquisition/items/ClockSyncStatus.h"

namespace Tvl::OrvixShared {

bool ClockSyncStatus::operator==(const ClockSyncStatus &other) const
{
    return firstFlag == other.firstFlag && windowsSyncInUse == other.windowsSyncInUse
        && mode == other.mode && syncSystemId == other.syncSystemId
        && adjustInterval == other.adjustInterval && windowsSyncCount == other.windowsSyncCount
        && adjustmentCount == other.adjustmentCount && accuracy == other.accuracy
        && lastCorrection == other.lastCorrection
        && lastAdjustmentClockTime == other.lastAdjustmentClockTime
        && lastAdjustmentSeconds == other.lastAdjustmentSeconds && sampleCount == other.sampleCount
        && lastReferenceTime == other.lastReferenceTime && lastOffset == other.lastOffset
        && lastLocalSeconds == other.lastLocalSeconds;
}

} // namespace Tvl::OrvixShared
