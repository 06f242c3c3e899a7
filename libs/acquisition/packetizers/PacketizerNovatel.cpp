#include "acquisition/packetizers/PacketizerNovatel.h"

namespace Tvl::IO {

namespace {

constexpr qint32 bufferBound = 25600;

} // namespace

PacketFraming PacketizerNovatel::textFraming()
{
    PacketFraming framing;
    framing.endMarker = { 0x0D, 0x0A };
    framing.lengthKind = LengthByMarkers;
    framing.maxLength = bufferBound;
    return framing;
}

PacketFraming PacketizerNovatel::binaryFraming()
{
    PacketFraming framing;
    framing.startMarker = { 0xAA, 0x44, 0x12 };
    framing.lengthOffset = 8;
    framing.lengthKind = LengthUInt16;
    framing.lengthIsTotal = true;
    // Header and CRC around the message.
    framing.adjust = 32;
    framing.maxLength = bufferBound;
    return framing;
}

PacketizerNovatel::PacketizerNovatel()
    : PacketizerBase(textFraming())
{ }

PacketizerNovatel::~PacketizerNovatel() = default;

qint32 PacketizerNovatel::kind() const
{
    return Kind;
}

std::unique_ptr<IPacketizer> PacketizerNovatel::clone() const
{
    return std::make_unique<PacketizerNovatel>(*this);
}

qint32 PacketizerNovatel::findPacket(qint32 &position)
{
    if (m_mode != Undecided) {
        return PacketizerBase::findPacket(position);
    }
    const PacketFraming binary = binaryFraming();
    const qint32 sync = findMarker(bufferedBytes(), binary.startMarker, 0);
    if (sync < 0) {
        const qint32 length = PacketizerBase::findPacket(position);
        if (length > 0) {
            m_mode = Text;
        }
        return length;
    }
    m_mode = Binary;
    setFraming(binary);
    // The length field belongs to the log at the sync bytes, not to whatever
    // came before them.
    position = sync;
    return PacketizerBase::findPacket(position);
}

} // namespace Tvl::IO
