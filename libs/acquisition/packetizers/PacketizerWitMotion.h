#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::Decode {

// WitMotion sensor packets: 0x55, a type byte 0x50 to 0x59, eight data bytes and
// the low byte of the sum of the ten bytes before it.
class PacketizerWitMotion : public IO::PacketizerBase
{
public:
    static constexpr qint32 Kind = 1;
    static constexpr qint32 PacketLength = 11;

    PacketizerWitMotion();
    ~PacketizerWitMotion() override;

    qint32 kind() const override;
    std::unique_ptr<IO::IPacketizer> clone() const override;
    // Skips 0x55 bytes that start no valid packet.
    qint32 findPacket(qint32 &position) override;

    static IO::PacketFraming defaultFraming();
};

} // namespace Tvl::Decode
