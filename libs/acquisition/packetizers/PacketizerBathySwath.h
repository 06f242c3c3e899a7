#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::IO {

// BathySwath packets: four bytes, then a little-endian count of the bytes that
// follow it. There is no sync pattern, so the stream must start at a packet.
class PacketizerBathySwath : public PacketizerBase
{
public:
    static constexpr qint32 Kind = 14;
    static constexpr qint32 MaxBufferedBytes = 0x200000;

    PacketizerBathySwath();
    ~PacketizerBathySwath() override;

    qint32 kind() const override;
    std::unique_ptr<IPacketizer> clone() const override;
};

} // namespace Tvl::IO
