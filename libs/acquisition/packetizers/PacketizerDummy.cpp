#include "acquisition/packetizers/PacketizerDummy.h"

namespace Tvl::IO {

PacketizerDummy::~PacketizerDummy() = default;

qint32 PacketizerDummy::kind() const
{
    return Kind;
}

std::unique_ptr<IPacketizer> PacketizerDummy::clone() const
{
    return std::make_unique<PacketizerDummy>(*this);
}

std::vector<DataMessage_Ptr> PacketizerDummy::packetize(
    const ByteVector &bytes, double systemTime, double upTime)
{
    const auto count = static_cast<qint64>(bytes.size());
    return { makeDataMessage(
        portId(), timeBefore(upTime, count), timeBefore(systemTime, count), bytes) };
}

} // namespace Tvl::IO
