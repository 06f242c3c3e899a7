#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::IO {

// Coda Octopus MCOM messages: 84 bytes from the sync byte 0xE8.
class PacketizerCodaOctopusMCOM : public PacketizerBase
{
public:
    static constexpr qint32 Kind = 10;

    PacketizerCodaOctopusMCOM();
    ~PacketizerCodaOctopusMCOM() override;

    qint32 kind() const override;
    std::unique_ptr<IPacketizer> clone() const override;

    static PacketFraming defaultFraming();
};

} // namespace Tvl::IO
