#pragma once

#include "platform/systemclock/SystemTimeSetting.h"

namespace Tvl::Platform {

// The operating system's UTC clock as the programs read and set it. Code that
// may set the clock takes one of these, so that tests hand it a fake and
// never reach the machine's clock.
class ISystemClock
{
public:
    virtual ~ISystemClock();

    // Seconds since 1970-01-01 UTC at the system's best resolution.
    virtual double currentTime() const = 0;
    virtual SetSystemTimeResult setTime(double secondsSince1970) = 0;
    virtual bool isAdministrator() const = 0;

protected:
    ISystemClock() = default;
    ISystemClock(const ISystemClock &) = default;
    ISystemClock &operator=(const ISystemClock &) = default;
};

} // namespace Tvl::Platform
