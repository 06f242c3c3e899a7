/*
 * Lowers the process's real soft limit to a known value, then raises it in steps and compares each
 * result with what the system reports. The limit is shared by the whole process, so a guard object
 * restores it on every way out of the test.
 */
#include "platform/openfiles/OpenFileLimit.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

// Puts the soft limit back after the test.
class SavedOpenFileLimit
{
public:
    SavedOpenFileLimit() { getrlimit(RLIMIT_NOFILE, &m_saved); }
    // The hard limit is never changed, so putting the soft limit back needs no privilege.
    ~SavedOpenFileLimit() { setrlimit(RLIMIT_NOFILE, &m_saved); }
    SavedOpenFileLimit(const SavedOpenFileLimit &) = delete;
    SavedOpenFileLimit &operator=(const SavedOpenFileLimit &) = delete;
    const rlimit &saved() const { return m_saved; }

private:
    rlimit m_saved {};
};

long softLimit()
{
    rlimit limit {};
    getrlimit(RLIMIT_NOFILE, &limit);
    return long(limit.rlim_cur);
}

} // namespace

TEST(OpenFileLimit, RaisedWithinTheHardLimitAndNeverLowered)
{
    SavedOpenFileLimit saved;
    const rlim_t hard = saved.saved().rlim_max;
    ASSERT_GE(hard, rlim_t(64)) << "the test needs a hard limit of at least 64";
    rlimit low = saved.saved();
    low.rlim_cur = 32;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);

    EXPECT_EQ(Tvl::Platform::raiseOpenFileLimit(48), 48);
    EXPECT_EQ(softLimit(), 48);
    EXPECT_EQ(Tvl::Platform::raiseOpenFileLimit(40), 48); // not lowered
    // A finite hard limit is exceeded by 1000 to force the cap; with an unlimited one, 1048576 is
    // asked for.
    const long beyond = hard == RLIM_INFINITY ? 1L << 20 : long(hard) + 1000;
    const long reached = Tvl::Platform::raiseOpenFileLimit(beyond);
    if (hard != RLIM_INFINITY) {
        EXPECT_EQ(reached, long(hard));
    }
    EXPECT_EQ(softLimit(), reached);
}
