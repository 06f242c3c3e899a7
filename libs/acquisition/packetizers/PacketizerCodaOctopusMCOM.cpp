#include "acquisition/packetizers/PacketizerCodaOctopusMCOM.h"

namespace Tvl::IO {

PacketFraming PacketizerCodaOctopusMCOM::defaultFraming()
{
    PacketFraming framing;
    framing.startMarker = { 0xE8 };
    framing.lengthKind = LengthFixed;
    framing.lengthOffset = 84;
    return framing;
}

PacketizerCodaOctopusMCOM::PacketizerCodaOctopusMCOM()
    : PacketizerBase(defaultFraming())
{ }

PacketizerCodaOctopusMCOM::~PacketizerCodaOctopusMCOM() = default;

qint32 PacketizerCodaOctopusMCOM::kind() const
{
    return Kind;
}

std::unique_ptr<IPacketizer> PacketizerCodaOctopusMCOM::clone() const
{
    return std::make_unique<PacketizerCodaOctopusMCOM>(*this);
}

} // namespace Tvl::IO
