#include "acquisition/packetizers/PacketizerOdomMB1.h"

namespace Tvl::IO {

namespace {

constexpr qint64 kindOffset = 3;
constexpr qint64 rtaLengthOffset = 27;

PacketFraming odomFraming()
{
    PacketFraming framing;
    framing.startMarker = { 'T', 'D', 'Y' };
    framing.lengthOffset = 7;
    framing.lengthKind = LengthInt32;
    framing.maxLength = PacketizerOdomMB1::MaxBufferedBytes;
    framing.adjust = 0;
    framing.lengthIsTotal = true;
    return framing;
}

} // namespace

PacketizerOdomMB1::PacketizerOdomMB1()
    : PacketizerBase(odomFraming())
{ }

PacketizerOdomMB1::~PacketizerOdomMB1() = default;

qint32 PacketizerOdomMB1::kind() const
{
    return Kind;
}

std::unique_ptr<IPacketizer> PacketizerOdomMB1::clone() const
{
    return std::make_unique<PacketizerOdomMB1>(*this);
}

qint32 PacketizerOdomMB1::findPacket(qint32 &position)
{
    const ByteVector &bytes = bufferedBytes();
    const auto buffered = static_cast<qint64>(bytes.size());
    if (position < 0 || buffered - position < kindOffset + 1) {
        return 0;
    }
    const auto at = static_cast<std::size_t>(position);
    const uint8_t kind = bytes[at + kindOffset];
    if (kind == 'M') {
        return PacketizerBase::findPacket(position);
    }
    if (kind != 'R' || buffered - position < RtaHeaderBytes) {
        return 0;
    }
    const std::size_t field = at + rtaLengthOffset;
    const qint64 following = static_cast<qint64>(static_cast<quint32>(bytes[field])
        | (static_cast<quint32>(bytes[field + 1]) << 8)
        | (static_cast<quint32>(bytes[field + 2]) << 16)
        | (static_cast<quint32>(bytes[field + 3]) << 24));
    const qint64 length = following + RtaHeaderBytes;
    if (length > MaxBufferedBytes) {
        // Could never be whole; the buffer bound clears it.
        return 0;
    }
    return buffered - position >= length ? static_cast<qint32>(length) : 0;
}

} // namespace Tvl::IO
