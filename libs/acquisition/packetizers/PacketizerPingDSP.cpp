#include "acquisition/packetizers/PacketizerPingDSP.h"

namespace Tvl::Decode {

namespace {

IO::PacketFraming pingDspFraming()
{
    IO::PacketFraming framing;
    framing.startMarker = { 0x50, 0x49, 0x4E, 0x47, 0x27, 0x2B, 0x3A, 0xD8, 0x74, 0x2A, 0x1C, 0x33,
        0xE9, 0xB0, 0x73, 0xB1 };
    framing.lengthOffset = 16;
    framing.lengthKind = IO::LengthInt32;
    framing.maxLength = PacketizerPingDSP::MaxBufferedBytes;
    framing.adjust = 0;
    framing.lengthIsTotal = false;
    return framing;
}

} // namespace

PacketizerPingDSP::PacketizerPingDSP()
    : PacketizerBase(pingDspFraming())
{ }

PacketizerPingDSP::~PacketizerPingDSP() = default;

qint32 PacketizerPingDSP::kind() const
{
    return Kind;
}

std::unique_ptr<IO::IPacketizer> PacketizerPingDSP::clone() const
{
    return std::make_unique<PacketizerPingDSP>(*this);
}

} // namespace Tvl::Decode
