#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::IO {

// A Septentrio receiver's stream: SBF blocks ("$@", length as little-endian
// 16 bits at offset 6, counting the whole block) and the receiver's command
// replies, which run from "$R" to its ">" prompt, or to the next block whose header
// and CRC check out, or to the first byte that is no text, whichever comes first.
class PacketizerSeptentrioSBF : public PacketizerBase
{
public:
    static constexpr qint32 Kind = 15;
    static constexpr qint32 MaxBufferedBytes = 25600;

    PacketizerSeptentrioSBF();
    ~PacketizerSeptentrioSBF() override;

    qint32 kind() const override;
    std::unique_ptr<IPacketizer> clone() const override;
    qint32 findPacket(qint32 &position) override;

    static PacketFraming blockFraming();
    static PacketFraming replyFraming();
    const PacketFraming &replyFramingRecord() const { return m_reply; }

private:
    // The "$" at position (with its next byte buffered) starts no frame: another byte than
    // "@" or "R" follows, or a block declares a length below its own header.
    bool isFalseStart(qint32 position) const;

    enum BlockCheck
    {
        NoBlock,
        BlockPending,
        BlockFound
    };
    // Whether the "$@" at position starts a block: length (a multiple of 4, at least the
    // header, within the bound) and CRC; pending while the block is not all buffered.
    BlockCheck checkBlock(qint32 position) const;
    // Length of the reply whose "$R" is at position; 0 while its end is not buffered yet.
    qint32 replyLength(qint32 position) const;

    PacketFraming m_reply;
};

} // namespace Tvl::IO
