#include "acquisition/packetizers/PacketizerWASSP.h"

namespace Tvl::IO {

namespace {

constexpr qint32 lengthOffset = 4;

PacketFraming wasspFraming(ByteVector start, ByteVector end)
{
    PacketFraming result;
    result.startMarker = std::move(start);
    result.endMarker = std::move(end);
    result.lengthOffset = lengthOffset;
    result.lengthKind = LengthInt32;
    result.maxLength = PacketizerWASSP::MaxBufferedBytes;
    result.adjust = 0;
    result.lengthIsTotal = true;
    return result;
}

} // namespace

PacketFraming PacketizerWASSP::drxFraming()
{
    return wasspFraming({ 0xA1, 0xB2, 0xC3, 0xD4 }, { 0x5E, 0x4D, 0x3C, 0x2B });
}

PacketFraming PacketizerWASSP::wmb3250Framing()
{
    return wasspFraming({ 0x5A, 0x34, 0xF9, 0x77 }, {});
}

PacketizerWASSP::PacketizerWASSP(bool drx)
    : PacketizerBase(drx ? drxFraming() : wmb3250Framing())
{ }

PacketizerWASSP::~PacketizerWASSP() = default;

qint32 PacketizerWASSP::kind() const
{
    return Kind;
}

std::unique_ptr<IPacketizer> PacketizerWASSP::clone() const
{
    return std::make_unique<PacketizerWASSP>(*this);
}

qint32 PacketizerWASSP::findPacket(qint32 &position)
{
    const ByteVector &marker = framing().startMarker;
    const auto markerLength = static_cast<qint32>(marker.size());
    while (position >= 0) {
        const qint64 buffered = static_cast<qint64>(bufferedBytes().size());
        // A length word of 0 would stall the cutting until the buffer bound.
        const bool zeroLength = static_cast<qint64>(position) + lengthOffset + 4 <= buffered
            && bufferedBytes()[static_cast<std::size_t>(position + lengthOffset)] == 0
            && bufferedBytes()[static_cast<std::size_t>(position + lengthOffset + 1)] == 0
            && bufferedBytes()[static_cast<std::size_t>(position + lengthOffset + 2)] == 0
            && bufferedBytes()[static_cast<std::size_t>(position + lengthOffset + 3)] == 0;
        const qint32 length = zeroLength ? -1 : PacketizerBase::findPacket(position);
        if (length != -1) {
            return length;
        }
        // Keep what follows the broken sync word: the next message may be in.
        ++m_brokenFrames;
        ByteVector &bytes = buffer();
        bytes.erase(bytes.begin(), bytes.begin() + position + markerLength);
        position = findMarker(bytes, marker, 0);
    }
    return 0;
}

} // namespace Tvl::IO
