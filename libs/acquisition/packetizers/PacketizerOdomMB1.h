#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::IO {

// Teledyne Odom MB1 "TDY" records: "TDYM..." records carry their whole length
// at offset 7, "TDYR..." records have a 31-byte header whose last word counts
// the bytes after it.
class PacketizerOdomMB1 : public PacketizerBase
{
public:
    static constexpr qint32 Kind = 17;
    static constexpr qint32 MaxBufferedBytes = 0x200000;
    static constexpr qint32 RtaHeaderBytes = 31;

    PacketizerOdomMB1();
    ~PacketizerOdomMB1() override;

    qint32 kind() const override;
    std::unique_ptr<IPacketizer> clone() const override;
    qint32 findPacket(qint32 &position) override;
};

} // namespace Tvl::IO
