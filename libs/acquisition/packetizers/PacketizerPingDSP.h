#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::Decode {

// PingDSP 3DSS messages: a 16-byte preamble, a little-endian length and that
// many bytes.
class PacketizerPingDSP : public IO::PacketizerBase
{
public:
    static constexpr qint32 Kind = 11;
    // Bound on bytes that never show a preamble; the oldest go first.
    static constexpr qint32 MaxBufferedBytes = 16 * 1024 * 1024;

    PacketizerPingDSP();
    ~PacketizerPingDSP() override;

    qint32 kind() const override;
    std::unique_ptr<IO::IPacketizer> clone() const override;
};

} // namespace Tvl::Decode
