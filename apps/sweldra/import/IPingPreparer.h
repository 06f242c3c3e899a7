#pragma once

namespace Tvl::Data {
class PingResult;
} // namespace Tvl::Data

// Work on one ping that depends on that ping alone, so that it may run on another thread
// than the one that writes the pings, one ping after the other in file order.
class IPingPreparer
{
public:
    virtual ~IPingPreparer() = default;
    virtual void prepare(Tvl::Data::PingResult &ping) = 0;
};
