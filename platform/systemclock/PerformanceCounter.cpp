#include "platform/systemclock/PerformanceCounter.h"

#include <chrono>

namespace Tvl::Platform {

namespace {

using Counter = std::chrono::steady_clock;

static_assert(Counter::period::num == 1, "counter ticks must be whole fractions of a second");

} // namespace

qint64 performanceCounter()
{
    return static_cast<qint64>(Counter::now().time_since_epoch().count());
}

qint64 performanceFrequency()
{
    return static_cast<qint64>(Counter::period::den);
}

} // namespace Tvl::Platform
