#include "util/PerformanceCounter.h"

#include "platform/systemclock/PerformanceCounter.h"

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
    return static_cast<qint64>(double(frequency) * seconds);
}

} // namespace Tvl::Util
