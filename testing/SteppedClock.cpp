#include "testing/SteppedClock.h"

#include <atomic>
#include <cstdint>

#include <dlfcn.h>
#include <sys/time.h>
#include <time.h>

namespace {

constexpr std::int64_t nanosecondsPerSecond = 1000000000;

std::atomic<std::int64_t> wallStep { 0 };
std::atomic<std::int64_t> passed { 0 };

using ClockGetTime = int (*)(clockid_t, timespec *);
using GetTimeOfDay = int (*)(timeval *, void *);

ClockGetTime nextClockGetTime()
{
    static const auto next = reinterpret_cast<ClockGetTime>(dlsym(RTLD_NEXT, "clock_gettime"));
    return next;
}

GetTimeOfDay nextGetTimeOfDay()
{
    static const auto next = reinterpret_cast<GetTimeOfDay>(dlsym(RTLD_NEXT, "gettimeofday"));
    return next;
}

void shift(timespec &time, std::int64_t nanoseconds)
{
    std::int64_t total = std::int64_t(time.tv_sec) * nanosecondsPerSecond + time.tv_nsec
        + nanoseconds;
    time.tv_sec = time_t(total / nanosecondsPerSecond);
    total %= nanosecondsPerSecond;
    if (total < 0) {
        total += nanosecondsPerSecond;
        --time.tv_sec;
    }
    time.tv_nsec = long(total);
}

// The system headers declare these pointers never null, yet a caller may pass one; a compare
// of the parameter itself would be taken as always false.
bool isNull(const void *pointer)
{
    return pointer == nullptr;
}

std::int64_t nanoseconds(double seconds)
{
    return std::int64_t(seconds * double(nanosecondsPerSecond));
}

} // namespace

extern "C" int clock_gettime(clockid_t clock, timespec *time)
{
    const int result = nextClockGetTime()(clock, time);
    if (result != 0 || isNull(time))
        return result;
    switch (clock) {
    case CLOCK_REALTIME:
    case CLOCK_REALTIME_COARSE:
        shift(*time, wallStep.load() + passed.load());
        break;
    case CLOCK_MONOTONIC:
    case CLOCK_MONOTONIC_COARSE:
    case CLOCK_MONOTONIC_RAW:
    case CLOCK_BOOTTIME:
        shift(*time, passed.load());
        break;
    default:
        break;
    }
    return result;
}

extern "C" int gettimeofday(timeval *time, void *zone)
{
    const int result = nextGetTimeOfDay()(time, zone);
    if (result != 0 || isNull(time))
        return result;
    timespec precise { time->tv_sec, long(time->tv_usec) * 1000 };
    shift(precise, wallStep.load() + passed.load());
    time->tv_sec = precise.tv_sec;
    time->tv_usec = suseconds_t(precise.tv_nsec / 1000);
    return result;
}

namespace Tvl::Testing {

SteppedClock::SteppedClock() = default;

SteppedClock::~SteppedClock()
{
    wallStep = 0;
}

void SteppedClock::stepWall(double seconds)
{
    wallStep += nanoseconds(seconds);
}

void SteppedClock::pass(double seconds)
{
    passed += nanoseconds(seconds);
}

} // namespace Tvl::Testing
