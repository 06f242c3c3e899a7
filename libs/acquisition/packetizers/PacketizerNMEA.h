#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::IO {

// Text lines ending in a line feed; from "$" on, or, without the start
// marker, from the first byte after the previous line.
PacketFraming nmeaFraming(bool withoutStartMarker);

// Cuts text lines, line end included.
class PacketizerNMEA : public PacketizerBase
{
public:
    static constexpr qint32 Kind = 2;

    explicit PacketizerNMEA(bool withoutStartMarker);
    ~PacketizerNMEA() override;

    qint32 kind() const override;
    std::unique_ptr<IPacketizer> clone() const override;
};

} // namespace Tvl::IO
