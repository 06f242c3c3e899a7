#pragma once

#include <cstddef>

namespace Tvl::Data {
struct PingBeam;
}

namespace FootprintStatus {

// Above this many footprints the edit dialog asks before copying them.
constexpr std::size_t LargeSelection = 100000;
inline bool asksBeforeEditing(std::size_t count)
{
    return count > LargeSelection;
}

// A hand reject (0x01 and 0x04, filter mark cleared) or an accept (0x01 and 0x08 cleared, the
// hand mark kept), marked changed; false when the state already was that.
bool setRejected(Tvl::Data::PingBeam &footprint, bool reject);

} // namespace FootprintStatus
