#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

// Cuts a port's bytes into packets that each end with one complete, checked MAVLink frame;
// bytes in front of a frame go with it.
class PacketizerMavLink : public Tvl::IO::PacketizerBase
{
public:
    static constexpr qint32 Kind = 1;

    PacketizerMavLink();
    ~PacketizerMavLink() override;

    qint32 kind() const override;
    std::unique_ptr<Tvl::IO::IPacketizer> clone() const override;
    // Bytes from position to the end of the first good frame; 0 while there is none.
    qint32 findPacket(qint32 &position) override;
};
