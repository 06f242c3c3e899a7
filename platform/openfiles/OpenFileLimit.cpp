/*
 * Lifts the soft RLIMIT_NOFILE towards the wanted count, capped by the hard limit, and reports the
 * soft limit that results.
 */
#include "platform/openfiles/OpenFileLimit.h"

#include <sys/resource.h>

#include <algorithm>

namespace Tvl::Platform {

long raiseOpenFileLimit(long wanted)
{
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return -1;
    const rlim_t target = limit.rlim_max == RLIM_INFINITY
        ? rlim_t(wanted)
        : std::min<rlim_t>(rlim_t(wanted), limit.rlim_max);
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < target) {
        rlimit raised = limit;
        raised.rlim_cur = target;
        // The copy changes only on success, so a refused raise reports the old limit.
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY ? wanted : long(limit.rlim_cur);
}

} // namespace Tvl::Platform
