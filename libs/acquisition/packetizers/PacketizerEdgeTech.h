#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::Decode {

// EdgeTech JSF messages: a 16-byte header starting 01 16 whose little-endian
// int32 at offset 12 counts the data after it.
class PacketizerEdgeTech : public IO::PacketizerBase
{
public:
    static constexpr qint32 Kind = 13;
    static constexpr qint32 HeaderBytes = 16;
    static constexpr qint32 MaxBufferedBytes = 0x100000;

    PacketizerEdgeTech();
    ~PacketizerEdgeTech() override;

    qint32 kind() const override;
    std::unique_ptr<IO::IPacketizer> clone() const override;
    // A message is whole once its header and data are in, also when nothing
    // follows it (a header-only reply).
    qint32 findPacket(qint32 &position) override;
};

} // namespace Tvl::Decode
