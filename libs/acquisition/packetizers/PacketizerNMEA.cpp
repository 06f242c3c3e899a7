#include "acquisition/packetizers/PacketizerNMEA.h"

namespace Tvl::IO {

PacketFraming nmeaFraming(bool withoutStartMarker)
{
    PacketFraming framing;
    if (!withoutStartMarker) {
        framing.startMarker = { '$' };
    }
    framing.endMarker = { '\n' };
    framing.lengthKind = LengthByMarkers;
    framing.lengthOffset = 0;
    framing.maxLength = -1;
    framing.adjust = 0;
    framing.lengthIsTotal = true;
    return framing;
}

PacketizerNMEA::PacketizerNMEA(bool withoutStartMarker)
    : PacketizerBase(nmeaFraming(withoutStartMarker))
{ }

PacketizerNMEA::~PacketizerNMEA() = default;

qint32 PacketizerNMEA::kind() const
{
    return Kind;
}

std::unique_ptr<IPacketizer> PacketizerNMEA::clone() const
{
    return std::make_unique<PacketizerNMEA>(*this);
}

} // namespace Tvl::IO
