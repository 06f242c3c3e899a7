#pragma once

#include "mbecalc/backscatter/BackscatterMatch.h"

// What a ping ready for computation does about its separate backscatter.
enum class BackscatterVerdict
{
    // No buffer for the system: the ping keeps the intensities it came with.
    KeepIntensities,
    // The ping's backscatter item was found.
    UseItem,
    // Waited long enough (or nothing to wait for): intensities become 0.
    WithoutBackscatter,
    // The item may still come.
    Wait
};

// A ping waits for its backscatter this long after its arrival.
constexpr double BackscatterWaitSeconds = 5.0;

// arrivalTime: the ping item's arrival and now: the moment of judging, both
// in seconds on the counter that never steps.
BackscatterVerdict judgeBackscatter(
    const Tvl::MbeCalc::BackscatterMatch &match, double arrivalTime, double now);
