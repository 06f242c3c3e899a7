#pragma once

#include "acquisition/packetizers/DataMessage.h"

#include <vector>

namespace Tvl::IO {

class IPacketizer;

// The two times with which a port stamps the bytes of one read.
struct sReadTimes
{
    double upTime = 0.0;
    double systemTime = 0.0;
};

// Read just after the bytes were taken.
sReadTimes readTimesNow();

// Stamps bytes just taken and cuts them with the packetizer; without one they
// become a single packet.
std::vector<DataMessage_Ptr> packetizeRead(
    IPacketizer *packetizer, qint32 portId, const ByteVector &bytes);

} // namespace Tvl::IO
