#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::IO {

// A Septentrio receiver's stream: SBF blocks ("$@", length as little-endian
// 16 bits at offset 6, counting the whole block) and the receiver's command
// replies, which run from "$R" to its ">" prompt.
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

    PacketFraming m_reply;
};

} // namespace Tvl::IO
