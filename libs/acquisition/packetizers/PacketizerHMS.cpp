#include "acquisition/packetizers/PacketizerHMS.h"

namespace Tvl::IO {

namespace {

PacketFraming framingHms()
{
    PacketFraming framing;
    framing.startMarker = { 0xDD, 0xCC, 0xBB, 0xAA };
    framing.lengthOffset = 8;
    framing.lengthKind = LengthInt32;
    // The trailing four bytes.
    framing.adjust = 4;
    framing.lengthIsTotal = false;
    framing.maxLength = PacketizerHMS::MaxBufferedBytes;
    return framing;
}

} // namespace

PacketizerHMS::PacketizerHMS()
    : PacketizerCheckedLength(framingHms())
{ }

PacketizerHMS::~PacketizerHMS() = default;

qint32 PacketizerHMS::kind() const
{
    return Kind;
}

std::unique_ptr<IPacketizer> PacketizerHMS::clone() const
{
    return std::make_unique<PacketizerHMS>(*this);
}

} // namespace Tvl::IO
