#include "acquisition/io/ReadStamp.h"

#include "acquisition/packetizers/IPacketizer.h"
#include "acquisition/timing/ClockAccess.h"
#include "util/TimeConversion.h"

namespace Tvl::IO {

sReadTimes readTimesNow()
{
    sReadTimes times;
    times.upTime = OrvixShared::clockSecondsSinceStartup();
    times.systemTime = Util::currentTimeSeconds();
    return times;
}

std::vector<DataMessage_Ptr> packetizeRead(
    IPacketizer *packetizer, qint32 portId, const ByteVector &bytes)
{
    const sReadTimes times = readTimesNow();
    if (!packetizer) {
        return { makeDataMessage(portId, times.upTime, times.systemTime, bytes) };
    }
    return packetizer->packetize(bytes, times.systemTime, times.upTime);
}

} // namespace Tvl::IO
