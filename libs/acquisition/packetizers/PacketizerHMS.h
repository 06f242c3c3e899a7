#pragma once

#include "acquisition/packetizers/PacketizerCheckedLength.h"

namespace Tvl::IO {

// FSI HMS-6xx frames: DD CC BB AA, four bytes, the payload length N as
// little-endian int32 at offset 8, N payload bytes and four trailing bytes:
// N + 16 bytes in all.
class PacketizerHMS : public PacketizerCheckedLength
{
public:
    static constexpr qint32 Kind = 20;
    static constexpr qint32 MaxBufferedBytes = 0x200000;

    PacketizerHMS();
    ~PacketizerHMS() override;

    qint32 kind() const override;
    std::unique_ptr<IPacketizer> clone() const override;
};

} // namespace Tvl::IO
