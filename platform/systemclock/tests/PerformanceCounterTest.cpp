#include "platform/systemclock/PerformanceCounter.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace Tvl::Platform;

namespace {

double monotonicSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

TEST(PerformanceCounterTest, CountsOnTheSystemsMonotonicTimeLine)
{
    const qint64 frequency = performanceFrequency();
    ASSERT_GT(frequency, 0);

    const double before = monotonicSeconds();
    const qint64 reading = performanceCounter();
    const double after = monotonicSeconds();

    const double seconds = static_cast<double>(reading) / static_cast<double>(frequency);
    EXPECT_GE(seconds, before - 1e-6);
    EXPECT_LE(seconds, after + 1e-6);
}

TEST(PerformanceCounterTest, NeverRunsBackwards)
{
    qint64 previous = performanceCounter();
    for (int i = 0; i < 10000; ++i) {
        const qint64 reading = performanceCounter();
        ASSERT_GE(reading, previous);
        previous = reading;
    }
}
