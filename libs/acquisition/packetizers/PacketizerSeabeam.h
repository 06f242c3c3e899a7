#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::Decode {

// Hydrostar frames: "$HSF", a big-endian length counting the bytes after the
// first 12, and "#HSF" at the end.
class PacketizerSeabeam : public IO::PacketizerBase
{
public:
    static constexpr qint32 Kind = 1;
    static constexpr qint32 MaxBufferedBytes = 512000;

    PacketizerSeabeam();
    ~PacketizerSeabeam() override;

    qint32 kind() const override;
    std::unique_ptr<IO::IPacketizer> clone() const override;
};

} // namespace Tvl::Decode
