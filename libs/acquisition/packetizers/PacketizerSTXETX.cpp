#include "acquisition/packetizers/PacketizerSTXETX.h"

namespace Tvl::IO {

namespace {

PacketFraming stxEtxFraming()
{
    PacketFraming framing;
    framing.startMarker = { 0x02 };
    framing.endMarker = { 0x03 };
    framing.lengthKind = LengthByMarkers;
    framing.lengthOffset = 0;
    framing.maxLength = -1;
    framing.adjust = 0;
    framing.lengthIsTotal = true;
    return framing;
}

} // namespace

PacketizerSTXETX::PacketizerSTXETX()
    : PacketizerBase(stxEtxFraming())
{ }

PacketizerSTXETX::~PacketizerSTXETX() = default;

qint32 PacketizerSTXETX::kind() const
{
    return Kind;
}

std::unique_ptr<IPacketizer> PacketizerSTXETX::clone() const
{
    return std::make_unique<PacketizerSTXETX>(*this);
}

} // namespace Tvl::IO
