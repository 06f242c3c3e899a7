#include "acquisition/packetizers/PacketizerBathySwath.h"

namespace Tvl::IO {

namespace {

PacketFraming bathySwathFraming()
{
    PacketFraming framing;
    framing.lengthOffset = 4;
    framing.lengthKind = LengthInt32;
    framing.maxLength = PacketizerBathySwath::MaxBufferedBytes;
    framing.adjust = 0;
    framing.lengthIsTotal = false;
    return framing;
}

} // namespace

PacketizerBathySwath::PacketizerBathySwath()
    : PacketizerBase(bathySwathFraming())
{ }

PacketizerBathySwath::~PacketizerBathySwath() = default;

qint32 PacketizerBathySwath::kind() const
{
    return Kind;
}

std::unique_ptr<IPacketizer> PacketizerBathySwath::clone() const
{
    return std::make_unique<PacketizerBathySwath>(*this);
}

} // namespace Tvl::IO
