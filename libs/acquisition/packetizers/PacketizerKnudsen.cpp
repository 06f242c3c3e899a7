#include "acquisition/packetizers/PacketizerKnudsen.h"

namespace Tvl::Decode {

namespace {

constexpr qint32 lengthBytes = 4;

IO::PacketFraming knudsenFraming()
{
    IO::PacketFraming framing;
    framing.lengthOffset = 0;
    framing.lengthKind = IO::LengthInt32;
    framing.maxLength = PacketizerKnudsen::MaxBufferedBytes;
    framing.adjust = 0;
    framing.lengthIsTotal = true;
    return framing;
}

qint32 int32At(const IO::ByteVector &bytes, std::size_t at)
{
    return static_cast<qint32>(static_cast<quint32>(bytes[at])
        | (static_cast<quint32>(bytes[at + 1]) << 8) | (static_cast<quint32>(bytes[at + 2]) << 16)
        | (static_cast<quint32>(bytes[at + 3]) << 24));
}

} // namespace

PacketizerKnudsen::PacketizerKnudsen()
    : PacketizerBase(knudsenFraming())
    , m_marker { 'H', 'E', 'A', 'D', 'E', 'R', 'S', 'T', 'A', 'R', 'T' }
{ }

PacketizerKnudsen::~PacketizerKnudsen() = default;

qint32 PacketizerKnudsen::kind() const
{
    return Kind;
}

std::unique_ptr<IO::IPacketizer> PacketizerKnudsen::clone() const
{
    return std::make_unique<PacketizerKnudsen>(*this);
}

qint32 PacketizerKnudsen::findPacket(qint32 &position)
{
    if (position < 0) {
        return 0;
    }
    const auto markerEnd = static_cast<qint32>(lengthBytes + m_marker.size());
    for (;;) {
        IO::ByteVector &bytes = buffer();
        const qint32 at = IO::findMarker(bytes, m_marker, 0);
        if (at < 0) {
            return 0;
        }
        if (at >= lengthBytes) {
            const qint32 start = at - lengthBytes;
            const qint32 length = int32At(bytes, static_cast<std::size_t>(start));
            if (length >= markerEnd && length <= bufferLimit()) {
                position = start;
                const bool whole
                    = static_cast<qint64>(start) + length <= static_cast<qint64>(bytes.size());
                return whole ? length : 0;
            }
        }
        // A frame whose length was lost or cannot be one would hold up every
        // later frame until the buffer bound.
        ++m_brokenFrames;
        bytes.erase(bytes.begin(), bytes.begin() + at + static_cast<qint32>(m_marker.size()));
    }
}

} // namespace Tvl::Decode
