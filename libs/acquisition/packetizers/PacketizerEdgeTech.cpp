#include "acquisition/packetizers/PacketizerEdgeTech.h"

namespace Tvl::Decode {

namespace {

IO::PacketFraming jsfFraming()
{
    IO::PacketFraming framing;
    framing.startMarker = { 0x01, 0x16 };
    framing.lengthOffset = 12;
    framing.lengthKind = IO::LengthInt32Alias;
    framing.maxLength = PacketizerEdgeTech::MaxBufferedBytes;
    framing.adjust = 0;
    // The size field counts the data after the header.
    framing.lengthIsTotal = false;
    return framing;
}

} // namespace

PacketizerEdgeTech::PacketizerEdgeTech()
    : PacketizerBase(jsfFraming())
{ }

PacketizerEdgeTech::~PacketizerEdgeTech() = default;

qint32 PacketizerEdgeTech::kind() const
{
    return Kind;
}

std::unique_ptr<IO::IPacketizer> PacketizerEdgeTech::clone() const
{
    return std::make_unique<PacketizerEdgeTech>(*this);
}

qint32 PacketizerEdgeTech::findPacket(qint32 &position)
{
    const IO::ByteVector &bytes = bufferedBytes();
    const qint64 buffered = static_cast<qint64>(bytes.size());
    if (position < 0 || position + HeaderBytes > buffered) {
        return 0;
    }
    const auto at = static_cast<std::size_t>(position) + 12;
    const auto size = static_cast<qint32>(static_cast<quint32>(bytes[at])
        | (static_cast<quint32>(bytes[at + 1]) << 8) | (static_cast<quint32>(bytes[at + 2]) << 16)
        | (static_cast<quint32>(bytes[at + 3]) << 24));
    // Sizes from the wire in 64 bits.
    const qint64 length = static_cast<qint64>(HeaderBytes) + size;
    if (size < 0) {
        return -1;
    }
    return position + length > buffered ? 0 : static_cast<qint32>(length);
}

} // namespace Tvl::Decode
