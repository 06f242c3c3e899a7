#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::IO {

// Tritech SeaKing frames: "@", the length L as four hexadecimal digits, L
// again as little-endian uint16 at offset 5, then the rest: L + 6 bytes. An
// "@" whose two lengths disagree is no frame start.
class PacketizerTritech : public PacketizerBase
{
public:
    static constexpr qint32 Kind = 22;
    static constexpr qint32 MaxBufferedBytes = 65536;

    PacketizerTritech();
    ~PacketizerTritech() override;

    qint32 kind() const override;
    std::unique_ptr<IPacketizer> clone() const override;
    qint32 findPacket(qint32 &position) override;
};

} // namespace Tvl::IO
