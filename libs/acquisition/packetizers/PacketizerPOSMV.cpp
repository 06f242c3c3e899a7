#include "acquisition/packetizers/PacketizerPOSMV.h"

namespace Tvl::IO {

PacketFraming PacketizerPOSMV::defaultFraming()
{
    PacketFraming framing;
    framing.startMarker = { '$', 'G', 'R', 'P' };
    framing.lengthOffset = 6;
    framing.lengthKind = LengthUInt16;
    framing.lengthIsTotal = false;
    framing.maxLength = 25600;
    return framing;
}

PacketizerPOSMV::PacketizerPOSMV()
    : PacketizerBase(defaultFraming())
{ }

PacketizerPOSMV::~PacketizerPOSMV() = default;

qint32 PacketizerPOSMV::kind() const
{
    return Kind;
}

std::unique_ptr<IPacketizer> PacketizerPOSMV::clone() const
{
    return std::make_unique<PacketizerPOSMV>(*this);
}

} // namespace Tvl::IO
