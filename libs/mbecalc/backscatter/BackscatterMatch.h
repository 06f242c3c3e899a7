#pragma once

#include "mbecalc/backscatter/BackscatterEntry.h"

#include <optional>

namespace Tvl::MbeCalc {

// The answer to a backscatter look-up.
struct BackscatterMatch
{
    // Whether the system keeps backscatter at all.
    bool bufferFound = false;
    std::optional<BackscatterEntry> item;
    // Entries in the buffer at the time of the look-up.
    int count = 0;
};

} // namespace Tvl::MbeCalc
