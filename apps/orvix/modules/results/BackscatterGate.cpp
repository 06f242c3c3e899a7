#include "modules/results/BackscatterGate.h"

BackscatterVerdict judgeBackscatter(
    const Tvl::MbeCalc::BackscatterMatch &match, double arrivalTime, double now)
{
    if (!match.bufferFound)
        return BackscatterVerdict::KeepIntensities;
    if (match.item)
        return BackscatterVerdict::UseItem;
    if (match.count == 0 || arrivalTime < now - BackscatterWaitSeconds)
        return BackscatterVerdict::WithoutBackscatter;
    return BackscatterVerdict::Wait;
}
