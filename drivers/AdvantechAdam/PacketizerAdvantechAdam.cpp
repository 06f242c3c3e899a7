#include "drivers/AdvantechAdam/PacketizerAdvantechAdam.h"

namespace Tvl::Decode {

namespace {

IO::PacketFraming adamFraming()
{
    IO::PacketFraming framing;
    framing.endMarker = { '\r' };
    framing.lengthKind = IO::LengthByMarkers;
    return framing;
}

} // namespace

PacketizerAdvantechAdam::PacketizerAdvantechAdam()
    : PacketizerBase(adamFraming())
{ }

PacketizerAdvantechAdam::~PacketizerAdvantechAdam() = default;

qint32 PacketizerAdvantechAdam::kind() const
{
    return Kind;
}

std::unique_ptr<IO::IPacketizer> PacketizerAdvantechAdam::clone() const
{
    return std::make_unique<PacketizerAdvantechAdam>(*this);
}

} // namespace Tvl::Decode
