#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::IO {

// NovAtel logs, either text lines ending in CR LF or binary logs (sync
// 0xAA 0x44 0x12, message length as little-endian 16 bits at offset 8, a 28-byte
// header and a 4-byte CRC). The first bytes decide which, for good.
class PacketizerNovatel : public PacketizerBase
{
public:
    static constexpr qint32 Kind = 16;

    enum eMode : qint32
    {
        Undecided = 0,
        Text = 1,
        Binary = 2
    };

    PacketizerNovatel();
    ~PacketizerNovatel() override;

    qint32 kind() const override;
    std::unique_ptr<IPacketizer> clone() const override;
    qint32 findPacket(qint32 &position) override;

    qint32 mode() const { return m_mode; }

    static PacketFraming textFraming();
    static PacketFraming binaryFraming();

private:
    qint32 m_mode = Undecided;
};

} // namespace Tvl::IO
