#pragma once

#include <QtGlobal>

// The high-resolution performance counter: the system's monotonic clock,
// counted from the system's own start, so every process reads the same time
// line.
namespace Tvl::Platform {

// The current reading in ticks.
qint64 performanceCounter();
// Ticks per second; fixed for the life of the system.
qint64 performanceFrequency();

} // namespace Tvl::Platform
