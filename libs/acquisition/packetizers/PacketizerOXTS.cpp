#include "acquisition/packetizers/PacketizerOXTS.h"

namespace Tvl::IO {

PacketFraming PacketizerOXTS::defaultFraming()
{
    PacketFraming framing;
    framing.startMarker = { 0xE7 };
    framing.lengthKind = LengthFixed;
    framing.lengthOffset = 72;
    return framing;
}

PacketizerOXTS::PacketizerOXTS()
    : PacketizerBase(defaultFraming())
{ }

PacketizerOXTS::~PacketizerOXTS() = default;

qint32 PacketizerOXTS::kind() const
{
    return Kind;
}

std::unique_ptr<IPacketizer> PacketizerOXTS::clone() const
{
    return std::make_unique<PacketizerOXTS>(*this);
}

} // namespace Tvl::IO
