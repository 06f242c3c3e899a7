#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::IO {

// Telegrams framed by STX (0x02) and ETX (0x03) alone, both kept in the packet;
// bytes outside a frame are skipped.
class PacketizerSTXETX : public PacketizerBase
{
public:
    static constexpr qint32 Kind = 3;

    PacketizerSTXETX();
    ~PacketizerSTXETX() override;

    qint32 kind() const override;
    std::unique_ptr<IPacketizer> clone() const override;
};

} // namespace Tvl::IO
