#pragma once

#include "data/results/PingResult.h"

#include <optional>

namespace Tvl::Detection {

// Collects groups of pings into one: the first ping's record with the
// beams of every ping of the group appended.
class PingMerger
{
public:
    struct Merged
    {
        Data::PingResult ping;
        double time = 0.0; // between the first and the last ping of the group
    };

    // The merged group once it holds the count (1 or less: the ping itself).
    std::optional<Merged> add(const Data::PingResult &ping, int count);
    int pending() const { return m_count; }

private:
    Data::PingResult m_merged;
    int m_count = 0;
};

} // namespace Tvl::Detection
