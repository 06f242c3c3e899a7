#pragma once

#include "mbecalc/backscatter/BackscatterEntry.h"
#include "mbecalc/backscatter/BackscatterMatch.h"

#include <boost/circular_buffer.hpp>

#include <cstdint>

namespace Tvl::MbeCalc {

// The recent backscatter items of one multibeam system in a ring of fixed
// capacity: once full, a new entry overwrites the oldest.
struct BackscatterBuffer
{
    static constexpr int DefaultCapacity = 100;

    BackscatterBuffer() = default;
    BackscatterBuffer(std::int32_t system, std::int32_t observation)
        : systemId(system)
        , observationId(observation)
    { }

    // The newest entry of that ping; for a ring without ping numbers, the
    // newest entry whose decoded time is the given time.
    BackscatterMatch match(std::int32_t pingNumber, double time) const;

    boost::circular_buffer<BackscatterEntry> ring { DefaultCapacity };
    std::int32_t systemId = 0;
    // The system's first observation.
    std::int32_t observationId = 0;
};

} // namespace Tvl::MbeCalc
