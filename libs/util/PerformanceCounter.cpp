#include "util/PerformanceCounter.h"

#include "platform/systemclock/PerformanceCounter.h"

#include <cmath>
#include <limits>

namespace Tvl::Util {

namespace {

// Read once at start-up; the frequency never changes while the system runs.
const qint64 frequency = Tvl::Platform::performanceFrequency();

// Quotient and remainder apart, so that large readings keep their fraction.
double countsToSeconds(qint64 counts)
{
    return double(counts / frequency) + double(counts % frequency) / double(frequency);
}

} // namespace

qint64 counterNow()
{
    return Tvl::Platform::performanceCounter();
}

qint64 counterFrequency()
{
    return Tvl::Platform::performanceFrequency();
}

double secondsSinceStartup()
{
    return countsToSeconds(counterNow());
}

double secondsSinceCounter(qint64 reading)
{
    return countsToSeconds(counterNow() - reading);
}

double counterSecondsBetween(qint64 a, qint64 b)
{
    return countsToSeconds(b - a);
}

qint64 counterAtSeconds(double seconds)
{
    const double counts = double(frequency) * seconds;
    // Out-of-range moments stay at the ends of the counter's line instead of wrapping.
    constexpr double twoTo63 = 9223372036854775808.0;
    if (std::isnan(counts))
        return 0;
    if (counts >= twoTo63)
        return std::numeric_limits<qint64>::max();
    if (counts < -twoTo63)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(counts);
}

} // namespace Tvl::Util
