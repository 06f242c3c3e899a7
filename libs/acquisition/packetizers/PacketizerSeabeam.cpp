#include "acquisition/packetizers/PacketizerSeabeam.h"

namespace Tvl::Decode {

namespace {

IO::PacketFraming hydrostarFraming()
{
    IO::PacketFraming framing;
    framing.startMarker = { '$', 'H', 'S', 'F' };
    framing.endMarker = { '#', 'H', 'S', 'F' };
    framing.lengthOffset = 4;
    framing.lengthKind = IO::LengthInt32BigEndian;
    framing.maxLength = PacketizerSeabeam::MaxBufferedBytes;
    // The field leaves out the type word as well as the marker and itself.
    framing.adjust = 4;
    framing.lengthIsTotal = false;
    return framing;
}

} // namespace

PacketizerSeabeam::PacketizerSeabeam()
    : PacketizerBase(hydrostarFraming())
{ }

PacketizerSeabeam::~PacketizerSeabeam() = default;

qint32 PacketizerSeabeam::kind() const
{
    return Kind;
}

std::unique_ptr<IO::IPacketizer> PacketizerSeabeam::clone() const
{
    return std::make_unique<PacketizerSeabeam>(*this);
}

} // namespace Tvl::Decode
