#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::IO {

// SBG binary log frames: sync 0xFF 0x5A, message id, class, payload length
// (little-endian 16 bits at offset 4), payload, CRC and end byte.
class PacketizerSBGEkinox : public PacketizerBase
{
public:
    static constexpr qint32 Kind = 6;

    PacketizerSBGEkinox();
    ~PacketizerSBGEkinox() override;

    qint32 kind() const override;
    std::unique_ptr<IPacketizer> clone() const override;

    static PacketFraming defaultFraming();
};

} // namespace Tvl::IO
