#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::Decode {

// Advanced Navigation packets (ANPP): a 5-byte header (LRC, packet id, data
// length, data CRC low and high byte) and the data. Headers are found by their
// LRC; the data CRC is left to the decoder.
class PacketizerAdvNavSpatial : public IO::PacketizerBase
{
public:
    static constexpr qint32 Kind = 18;
    static constexpr qint32 HeaderLength = 5;

    PacketizerAdvNavSpatial();
    ~PacketizerAdvNavSpatial() override;

    qint32 kind() const override;
    std::unique_ptr<IO::IPacketizer> clone() const override;
    // Scans the whole buffer for the first header whose LRC matches.
    qint32 findPacket(qint32 &position) override;

    static IO::PacketFraming defaultFraming();
    // The LRC a header of these four bytes carries.
    static uint8_t headerLrc(uint8_t packetId, uint8_t dataLength, uint8_t crcLow, uint8_t crcHigh);
};

} // namespace Tvl::Decode
