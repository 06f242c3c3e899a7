#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::IO {

// Groups of a POS MV output port: "$GRP", group id, byte count (little-endian
// 16 bits at offset 6, counting the bytes after it).
class PacketizerPOSMV : public PacketizerBase
{
public:
    static constexpr qint32 Kind = 5;

    PacketizerPOSMV();
    ~PacketizerPOSMV() override;

    qint32 kind() const override;
    std::unique_ptr<IPacketizer> clone() const override;

    static PacketFraming defaultFraming();
};

} // namespace Tvl::IO
