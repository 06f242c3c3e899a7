#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::Decode {

// iCON records, each ended by a carriage return.
class PacketizerLeicaIcon : public IO::PacketizerBase
{
public:
    static constexpr qint32 Kind = 1;

    PacketizerLeicaIcon();
    ~PacketizerLeicaIcon() override;

    qint32 kind() const override;
    std::unique_ptr<IO::IPacketizer> clone() const override;
};

} // namespace Tvl::Decode
