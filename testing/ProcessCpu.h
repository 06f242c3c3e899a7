#pragma once

// The CPU time the test process has used so far, for checks that a wait keeps no core busy.

#include <time.h>

namespace Tvl::Testing {

// Seconds of CPU time of all the process's threads so far.
inline double processCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

} // namespace Tvl::Testing
