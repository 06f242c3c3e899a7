#include "platform/systemclock/SystemTimeSetting.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <limits>

namespace Tvl::Platform {

namespace {

// The effective capabilities of the calling thread hold CAP_SYS_TIME.
bool hasTimeCapability()
{
    __user_cap_header_struct header {};
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0;
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    return (data[CAP_TO_INDEX(CAP_SYS_TIME)].effective & CAP_TO_MASK(CAP_SYS_TIME)) != 0;
}

} // namespace

SetSystemTimeResult setSystemTime(double secondsSince1970)
{
    // Anything the clock cannot hold is refused before it reaches the system.
    if (!std::isfinite(secondsSince1970) || secondsSince1970 < 0.0
        || secondsSince1970 >= static_cast<double>(std::numeric_limits<time_t>::max()))
        return SetSystemTimeResult::Failed;

    double whole = 0.0;
    const double fraction = std::modf(secondsSince1970, &whole);
    timespec time {};
    time.tv_sec = static_cast<time_t>(whole);
    time.tv_nsec = static_cast<long>(fraction * 1e9);
    if (time.tv_nsec >= 1000000000L)
        time.tv_nsec = 999999999L;

    if (clock_settime(CLOCK_REALTIME, &time) == 0)
        return SetSystemTimeResult::Done;
    return errno == EPERM ? SetSystemTimeResult::NotPermitted : SetSystemTimeResult::Failed;
}

bool isAdministrator()
{
    return geteuid() == 0 || hasTimeCapability();
}

} // namespace Tvl::Platform
