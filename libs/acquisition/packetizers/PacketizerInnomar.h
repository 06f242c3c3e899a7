#pragma once

#include "acquisition/packetizers/PacketizerCheckedLength.h"

namespace Tvl::IO {

// Innomar SES-2000 frames: "$SES2000****", one byte, then the whole
// frame's length as little-endian int32 at offset 13.
class PacketizerInnomar : public PacketizerCheckedLength
{
public:
    static constexpr qint32 Kind = 14;
    static constexpr qint32 MaxBufferedBytes = 0x200000;

    PacketizerInnomar();
    ~PacketizerInnomar() override;

    qint32 kind() const override;
    std::unique_ptr<IPacketizer> clone() const override;
};

} // namespace Tvl::IO
