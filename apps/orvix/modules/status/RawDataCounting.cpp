#include "modules/status/RawDataCounting.h"

using Tvl::OrvixShared::RawDataCounter;
using Tvl::OrvixShared::RawDataStatus;

void countDevicePacket(RawDataStatus &status, qint32 deviceId, double time, qint64 byteCount)
{
    status.deviceCounters[deviceId].update(time, byteCount);
}

void countSystemItem(RawDataStatus &status, qint32 systemId, qint32 kind, double time)
{
    status.systemCounters[systemId][kind].update(time, 1);
}

double counterRate(const RawDataCounter &counter)
{
    const double span = counter.lastTime - counter.windowStartTime;
    if (counter.lastTime == 0.0 || counter.windowStartTime == 0.0 || span == 0.0)
        return 0.0;
    return static_cast<double>(counter.count - counter.windowStartCount) / span;
}

double systemItemRate(const RawDataStatus::CountersByKind &kinds)
{
    double rate = 0.0;
    for (const auto &entry : kinds)
        rate += counterRate(entry.second);
    return rate;
}
