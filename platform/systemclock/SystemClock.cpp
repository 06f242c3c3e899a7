#include "platform/systemclock/SystemClock.h"

#include <ctime>

namespace Tvl::Platform {

SystemClock::~SystemClock() = default;

double SystemClock::currentTime() const
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

SetSystemTimeResult SystemClock::setTime(double secondsSince1970)
{
    return setSystemTime(secondsSince1970);
}

bool SystemClock::isAdministrator() const
{
    return Tvl::Platform::isAdministrator();
}

} // namespace Tvl::Platform
