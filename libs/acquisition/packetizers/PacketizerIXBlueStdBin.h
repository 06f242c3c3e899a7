#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::Decode {

// iXblue standard binary telegrams of protocol versions 2 to 5: "IX", the
// version, bit masks and the telegram size (big-endian 16 bits, whole telegram)
// at an offset that depends on the version.
class PacketizerIXBlueStdBin : public IO::PacketizerBase
{
public:
    static constexpr qint32 Kind = 19;

    PacketizerIXBlueStdBin();
    ~PacketizerIXBlueStdBin() override;

    qint32 kind() const override;
    std::unique_ptr<IO::IPacketizer> clone() const override;
    // Scans the whole buffer for the first telegram header of a known version.
    qint32 findPacket(qint32 &position) override;

    static IO::PacketFraming defaultFraming();
};

} // namespace Tvl::Decode
