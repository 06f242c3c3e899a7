#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::Decode {

// ADAM replies, each ended by a carriage return.
class PacketizerAdvantechAdam : public IO::PacketizerBase
{
public:
    static constexpr qint32 Kind = 1;

    PacketizerAdvantechAdam();
    ~PacketizerAdvantechAdam() override;

    qint32 kind() const override;
    std::unique_ptr<IO::IPacketizer> clone() const override;
};

} // namespace Tvl::Decode
