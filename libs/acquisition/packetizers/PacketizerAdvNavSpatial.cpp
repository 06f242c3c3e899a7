#include "acquisition/packetizers/PacketizerAdvNavSpatial.h"

namespace Tvl::Decode {

IO::PacketFraming PacketizerAdvNavSpatial::defaultFraming()
{
    IO::PacketFraming framing;
    framing.lengthOffset = 2;
    framing.lengthKind = IO::LengthUInt8;
    framing.lengthIsTotal = false;
    framing.adjust = 2;
    framing.maxLength = 512;
    return framing;
}

PacketizerAdvNavSpatial::PacketizerAdvNavSpatial()
    : PacketizerBase(defaultFraming())
{ }

PacketizerAdvNavSpatial::~PacketizerAdvNavSpatial() = default;

qint32 PacketizerAdvNavSpatial::kind() const
{
    return Kind;
}

std::unique_ptr<IO::IPacketizer> PacketizerAdvNavSpatial::clone() const
{
    return std::make_unique<PacketizerAdvNavSpatial>(*this);
}

uint8_t PacketizerAdvNavSpatial::headerLrc(
    uint8_t packetId, uint8_t dataLength, uint8_t crcLow, uint8_t crcHigh)
{
    const unsigned sum = unsigned(packetId) + dataLength + crcLow + crcHigh;
    return static_cast<uint8_t>(((sum ^ 0xFFu) + 1u) & 0xFFu);
}

qint32 PacketizerAdvNavSpatial::findPacket(qint32 &position)
{
    const IO::ByteVector &bytes = bufferedBytes();
    const qint64 size = static_cast<qint64>(bytes.size());
    if (size <= 4) {
        return 0;
    }
    // A header is only taken with at least one byte after it.
    for (qint64 at = 0; at + HeaderLength < size; ++at) {
        if (bytes[at] != headerLrc(bytes[at + 1], bytes[at + 2], bytes[at + 3], bytes[at + 4])) {
            continue;
        }
        const qint64 length = HeaderLength + static_cast<qint64>(bytes[at + 2]);
        if (size - at < length) {
            return 0;
        }
        position = static_cast<qint32>(at);
        return static_cast<qint32>(length);
    }
    return 0;
}

} // namespace Tvl::Decode
