#include "acquisition/packetizers/PacketizerSeptentrioSBF.h"

namespace Tvl::IO {

namespace {

constexpr uint8_t blockSync2 = 0x40;
constexpr uint8_t replyMark = 'R';

} // namespace

PacketFraming PacketizerSeptentrioSBF::blockFraming()
{
    PacketFraming framing;
    framing.startMarker = { '$' };
    framing.lengthOffset = 6;
    framing.lengthKind = LengthUInt16;
    framing.maxLength = MaxBufferedBytes;
    framing.adjust = 0;
    framing.lengthIsTotal = true;
    return framing;
}

PacketFraming PacketizerSeptentrioSBF::replyFraming()
{
    PacketFraming framing;
    framing.startMarker = { '$', 'R' };
    framing.endMarker = { '>' };
    framing.lengthKind = LengthByMarkers;
    framing.maxLength = MaxBufferedBytes;
    framing.adjust = 0;
    framing.lengthIsTotal = true;
    return framing;
}

PacketizerSeptentrioSBF::PacketizerSeptentrioSBF()
    : PacketizerBase(blockFraming())
    , m_reply(replyFraming())
{ }

PacketizerSeptentrioSBF::~PacketizerSeptentrioSBF() = default;

qint32 PacketizerSeptentrioSBF::kind() const
{
    return Kind;
}

std::unique_ptr<IPacketizer> PacketizerSeptentrioSBF::clone() const
{
    return std::make_unique<PacketizerSeptentrioSBF>(*this);
}

qint32 PacketizerSeptentrioSBF::findPacket(qint32 &position)
{
    const ByteVector &bytes = bufferedBytes();
    if (position < 0 || static_cast<std::size_t>(position) + 1 >= bytes.size()) {
        return 0;
    }
    const uint8_t next = bytes[static_cast<std::size_t>(position) + 1];
    if (next == blockSync2) {
        return PacketizerBase::findPacket(position);
    }
    if (next == replyMark) {
        // The reply ends at the receiver's prompt, the first ">" after "$R".
        const qint32 end = findMarker(bytes, m_reply.endMarker,
            position + static_cast<qint32>(m_reply.startMarker.size()));
        return end < 0 ? 0 : end + static_cast<qint32>(m_reply.endMarker.size()) - position;
    }
    // Anything else waits; the buffer bound drops it in time.
    return 0;
}

} // namespace Tvl::IO
