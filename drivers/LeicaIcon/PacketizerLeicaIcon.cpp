#include "drivers/LeicaIcon/PacketizerLeicaIcon.h"

namespace Tvl::Decode {

namespace {

IO::PacketFraming iconFraming()
{
    IO::PacketFraming framing;
    framing.endMarker = { '\r' };
    framing.lengthKind = IO::LengthByMarkers;
    return framing;
}

} // namespace

PacketizerLeicaIcon::PacketizerLeicaIcon()
    : PacketizerBase(iconFraming())
{ }

PacketizerLeicaIcon::~PacketizerLeicaIcon() = default;

qint32 PacketizerLeicaIcon::kind() const
{
    return Kind;
}

std::unique_ptr<IO::IPacketizer> PacketizerLeicaIcon::clone() const
{
    return std::make_unique<PacketizerLeicaIcon>(*this);
}

} // namespace Tvl::Decode
