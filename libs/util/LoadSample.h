#pragma once

namespace Tvl::Util {

// One reading of the processor load and the process's memory.
struct LoadSample
{
    double systemCpuPercent = 0.0; // of all processors, all processes
    double processCpuPercent = 0.0; // of all processors, this process
    double privateMegabytes = 0.0; // bytes / 2^20, not rounded
};

} // namespace Tvl::Util
