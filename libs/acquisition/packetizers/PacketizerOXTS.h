#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::IO {

// OXTS NCOM messages: 72 bytes from the sync byte 0xE7.
class PacketizerOXTS : public PacketizerBase
{
public:
    static constexpr qint32 Kind = 9;

    PacketizerOXTS();
    ~PacketizerOXTS() override;

    qint32 kind() const override;
    std::unique_ptr<IPacketizer> clone() const override;

    static PacketFraming defaultFraming();
};

} // namespace Tvl::IO
