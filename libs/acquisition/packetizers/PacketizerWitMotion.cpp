#include "acquisition/packetizers/PacketizerWitMotion.h"

namespace Tvl::Decode {

namespace {

constexpr uint8_t syncByte = 0x55;
constexpr uint8_t firstType = 0x50;
constexpr uint8_t lastType = 0x59;

} // namespace

IO::PacketFraming PacketizerWitMotion::defaultFraming()
{
    IO::PacketFraming framing;
    framing.startMarker = { syncByte };
    framing.lengthKind = IO::LengthFixed;
    framing.lengthOffset = PacketLength;
    framing.maxLength = 4096;
    return framing;
}

PacketizerWitMotion::PacketizerWitMotion()
    : PacketizerBase(defaultFraming())
{ }

PacketizerWitMotion::~PacketizerWitMotion() = default;

qint32 PacketizerWitMotion::kind() const
{
    return Kind;
}

std::unique_ptr<IO::IPacketizer> PacketizerWitMotion::clone() const
{
    return std::make_unique<PacketizerWitMotion>(*this);
}

qint32 PacketizerWitMotion::findPacket(qint32 &position)
{
    if (position < 0) {
        return 0;
    }
    const IO::ByteVector &bytes = bufferedBytes();
    const std::size_t size = bytes.size();
    std::size_t at = static_cast<std::size_t>(position);
    while (at < size && size - at >= static_cast<std::size_t>(PacketLength)) {
        const uint8_t type = bytes[at + 1];
        unsigned sum = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(PacketLength) - 1; ++i) {
            sum += bytes[at + i];
        }
        if (type >= firstType && type <= lastType
            && (sum & 0xFFu) == bytes[at + PacketLength - 1]) {
            position = static_cast<qint32>(at);
            return PacketLength;
        }
        std::size_t next = at + 1;
        while (next < size && bytes[next] != syncByte) {
            ++next;
        }
        if (next >= size) {
            return 0;
        }
        at = next;
    }
    return 0;
}

} // namespace Tvl::Decode
