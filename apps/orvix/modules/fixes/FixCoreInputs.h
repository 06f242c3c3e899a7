#pragma once

#include "data/results/FixResult.h"
#include "modules/fixes/PositionBuffer.h"

// What the fix generator knows of the last fix and the motion, read by its fix core.
struct FixCoreInputs
{
    Tvl::Data::FixResult lastFix; // the last new fix; repeats do not replace it
    double speed = 0.0; // speed over ground of the latest line-offset result
    double lastAlong = 0.0; // distance along line at the last new fix
    // From the last new fix to the moment asked about, on a clock that never steps.
    double secondsSinceLastFix = 0.0;
    PositionBuffer positions;
};
