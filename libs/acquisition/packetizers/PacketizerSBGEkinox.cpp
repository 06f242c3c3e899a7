#include "acquisition/packetizers/PacketizerSBGEkinox.h"

namespace Tvl::IO {

PacketFraming PacketizerSBGEkinox::defaultFraming()
{
    PacketFraming framing;
    framing.startMarker = { 0xFF, 0x5A };
    framing.lengthOffset = 4;
    framing.lengthKind = LengthUInt16;
    framing.lengthIsTotal = false;
    // The 16-bit CRC and the end byte after the payload.
    framing.adjust = 3;
    framing.maxLength = 8192;
    return framing;
}

PacketizerSBGEkinox::PacketizerSBGEkinox()
    : PacketizerBase(defaultFraming())
{ }

PacketizerSBGEkinox::~PacketizerSBGEkinox() = default;

qint32 PacketizerSBGEkinox::kind() const
{
    return Kind;
}

std::unique_ptr<IPacketizer> PacketizerSBGEkinox::clone() const
{
    return std::make_unique<PacketizerSBGEkinox>(*this);
}

} // namespace Tvl::IO
