#include "acquisition/packetizers/PacketizerTritech.h"

namespace Tvl::IO {

namespace {

constexpr quint8 startByte = 0x40;
// Bytes after the start byte that must be in before a start is judged.
constexpr qint32 judgedBytes = 10;
constexpr qint32 frameExtra = 6;

PacketFraming tritechFraming()
{
    PacketFraming framing;
    framing.startMarker = { startByte };
    framing.lengthOffset = 5;
    framing.lengthKind = LengthUInt16;
    framing.maxLength = PacketizerTritech::MaxBufferedBytes;
    framing.adjust = frameExtra;
    framing.lengthIsTotal = true;
    return framing;
}

int hexDigit(quint8 c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The frame length the start byte at s announces, or 0 when it is no start.
qint32 announcedLength(const ByteVector &bytes, std::size_t s)
{
    qint32 text = 0;
    for (std::size_t i = 1; i <= 4; ++i) {
        const int digit = hexDigit(bytes[s + i]);
        if (digit < 0) {
            return 0;
        }
        text = text * 16 + digit;
    }
    const qint32 binary
        = static_cast<qint32>(bytes[s + 5]) | (static_cast<qint32>(bytes[s + 6]) << 8);
    return text > 0 && text == binary ? text : 0;
}

} // namespace

PacketizerTritech::PacketizerTritech()
    : PacketizerBase(tritechFraming())
{ }

PacketizerTritech::~PacketizerTritech() = default;

qint32 PacketizerTritech::kind() const
{
    return Kind;
}

std::unique_ptr<IPacketizer> PacketizerTritech::clone() const
{
    return std::make_unique<PacketizerTritech>(*this);
}

qint32 PacketizerTritech::findPacket(qint32 &position)
{
    const ByteVector &bytes = bufferedBytes();
    const auto buffered = static_cast<qint64>(bytes.size());
    while (position >= 0) {
        if (static_cast<qint64>(position) + judgedBytes >= buffered) {
            return 0;
        }
        const qint32 length = announcedLength(bytes, static_cast<std::size_t>(position));
        if (length > 0) {
            const qint64 frame = static_cast<qint64>(length) + frameExtra;
            return static_cast<qint64>(position) + frame > buffered ? 0
                                                                    : static_cast<qint32>(frame);
        }
        position = findMarker(bytes, framing().startMarker, position + 1);
    }
    return 0;
}

} // namespace Tvl::IO
