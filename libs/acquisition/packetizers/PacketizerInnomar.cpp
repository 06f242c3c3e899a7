#include "acquisition/packetizers/PacketizerInnomar.h"

namespace Tvl::IO {

namespace {

PacketFraming framingInnomar()
{
    PacketFraming framing;
    const char marker[] = "$SES2000****";
    framing.startMarker = ByteVector(marker, marker + sizeof(marker) - 1);
    framing.lengthOffset = 13;
    framing.lengthKind = LengthInt32;
    framing.adjust = 0;
    framing.lengthIsTotal = true;
    framing.maxLength = PacketizerInnomar::MaxBufferedBytes;
    return framing;
}

} // namespace

PacketizerInnomar::PacketizerInnomar()
    : PacketizerCheckedLength(framingInnomar())
{ }

PacketizerInnomar::~PacketizerInnomar() = default;

qint32 PacketizerInnomar::kind() const
{
    return Kind;
}

std::unique_ptr<IPacketizer> PacketizerInnomar::clone() const
{
    return std::make_unique<PacketizerInnomar>(*this);
}

} // namespace Tvl::IO
