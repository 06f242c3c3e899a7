#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::Decode {

// Four-byte SEI replies: the echo 0x20 + address (0 to 14), two value bytes and a
// check nibble, the exclusive-or of the six nibbles before it. Anything else is
// skipped a byte at a time.
class PacketizerUSDigitalSEI : public IO::PacketizerBase
{
public:
    static constexpr qint32 Kind = 1;
    static constexpr qint32 ReplyLength = 4;

    PacketizerUSDigitalSEI();
    ~PacketizerUSDigitalSEI() override;

    qint32 kind() const override;
    std::unique_ptr<IO::IPacketizer> clone() const override;
    qint32 findPacket(qint32 &position) override;

    // Whether the four bytes at data form a reply.
    static bool isReply(const quint8 *data);
};

} // namespace Tvl::Decode
