#include "acquisition/packetizers/PacketizerSeptentrioSBF.h"

namespace Tvl::IO {

namespace {

constexpr uint8_t blockSync2 = 0x40;
constexpr uint8_t replyMark = 'R';
// Sync, CRC, id and length: no block is shorter.
constexpr qint64 blockHeaderBytes = 8;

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

bool PacketizerSeptentrioSBF::isFalseStart(qint32 position) const
{
    const ByteVector &bytes = bufferedBytes();
    const uint8_t next = bytes[static_cast<std::size_t>(position) + 1];
    if (next == replyMark) {
        return false;
    }
    if (next != blockSync2) {
        return true;
    }
    qint64 length = 0;
    return declaredLength(position, length) && length < blockHeaderBytes;
}

qint32 PacketizerSeptentrioSBF::findPacket(qint32 &position)
{
    const ByteVector &bytes = bufferedBytes();
    // A "$" that starts neither a block nor a reply is passed over at once, so that a false
    // start holds up no more than the frame it precedes.
    while (position >= 0 && static_cast<std::size_t>(position) + 1 < bytes.size()
        && isFalseStart(position)) {
        position = findMarker(bytes, framing().startMarker, position + 1);
    }
    if (position < 0) {
        // Not one "$" left that could start a frame: nothing buffered is worth keeping.
        return -1;
    }
    if (static_cast<std::size_t>(position) + 1 >= bytes.size()) {
        return 0;
    }
    if (bytes[static_cast<std::size_t>(position) + 1] == blockSync2) {
        return PacketizerBase::findPacket(position);
    }
    // The reply ends at the receiver's prompt, the first ">" after "$R".
    const qint32 end = findMarker(
        bytes, m_reply.endMarker, position + static_cast<qint32>(m_reply.startMarker.size()));
    return end < 0 ? 0 : end + static_cast<qint32>(m_reply.endMarker.size()) - position;
}

} // namespace Tvl::IO
