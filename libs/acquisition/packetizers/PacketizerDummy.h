#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::IO {

// Passes every chunk read through as one packet; used for devices without a
// packetizer of their own.
class PacketizerDummy : public PacketizerBase
{
public:
    static constexpr qint32 Kind = 1;

    PacketizerDummy() = default;
    ~PacketizerDummy() override;

    qint32 kind() const override;
    std::unique_ptr<IPacketizer> clone() const override;
    std::vector<DataMessage_Ptr> packetize(
        const ByteVector &bytes, double systemTime, double upTime) override;
};

} // namespace Tvl::IO
