#include "acquisition/packetizers/PacketizerSeptentrioSBF.h"

#include "util/Crc16Ccitt.h"

namespace Tvl::IO {

namespace {

constexpr uint8_t blockSync1 = '$';
constexpr uint8_t blockSync2 = 0x40;
constexpr uint8_t replyMark = 'R';
// Sync, CRC, id and length: no block is shorter.
constexpr qint64 blockHeaderBytes = 8;
constexpr std::size_t crcOffset = 2;
// The CRC covers the block from its id on.
constexpr std::size_t crcFrom = 4;
// Blocks are padded to a multiple of four bytes.
constexpr qint64 blockAlignment = 4;

// What a receiver writes in its replies: printable ASCII and line breaks.
bool isReplyText(uint8_t byte)
{
    return (byte >= 0x20 && byte < 0x7F) || byte == '\r' || byte == '\n' || byte == '\t';
}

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
    return replyLength(position);
}

PacketizerSeptentrioSBF::BlockCheck PacketizerSeptentrioSBF::checkBlock(qint32 position) const
{
    qint64 length = 0;
    if (!declaredLength(position, length)) {
        return BlockPending;
    }
    if (length < blockHeaderBytes || length % blockAlignment != 0 || length > MaxBufferedBytes) {
        return NoBlock;
    }
    const ByteVector &bytes = bufferedBytes();
    const std::size_t start = static_cast<std::size_t>(position);
    if (start + static_cast<std::size_t>(length) > bytes.size()) {
        return BlockPending;
    }
    const quint16 stored = quint16(bytes[start + crcOffset] | (bytes[start + crcOffset + 1] << 8));
    // SBF blocks carry the XMODEM form of the CRC.
    const quint16 computed = Util::crc16Ccitt(bytes.data() + start + crcFrom, length - qint64(crcFrom), 0);
    return stored == computed ? BlockFound : NoBlock;
}

qint32 PacketizerSeptentrioSBF::replyLength(qint32 position) const
{
    // A reply the connection cut before its prompt must not hold back the blocks behind it:
    // it also ends before the next block that checks out, or at the first byte of no text.
    const ByteVector &bytes = bufferedBytes();
    const std::size_t start = static_cast<std::size_t>(position);
    for (std::size_t i = start + m_reply.startMarker.size(); i < bytes.size(); ++i) {
        const uint8_t byte = bytes[i];
        if (byte == m_reply.endMarker.front()) {
            return static_cast<qint32>(i + 1 - start);
        }
        if (byte == blockSync1) {
            if (i + 1 >= bytes.size()) {
                return 0;
            }
            if (bytes[i + 1] == blockSync2) {
                const BlockCheck check = checkBlock(static_cast<qint32>(i));
                if (check == BlockPending) {
                    return 0;
                }
                if (check == BlockFound) {
                    return static_cast<qint32>(i - start);
                }
            }
        }
        if (!isReplyText(byte)) {
            return static_cast<qint32>(i - start);
        }
    }
    return 0;
}

} // namespace Tvl::IO
