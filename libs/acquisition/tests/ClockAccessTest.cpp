/*
 * Checks that the free clock functions reach one process-wide clock, which follows the system time
 * until setClockSync() ties a performance counter reading to a given time, and again after
 * restoreSystemClock().
 */
#include "acquisition/timing/ClockAccess.h"
#include "clock/ClockImpl.h"
#include "platform/systemclock/PerformanceCounter.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace Tvl::OrvixShared;
using Tvl::Platform::performanceCounter;
using Tvl::Platform::performanceFrequency;

namespace {

double systemSeconds()
{
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) * 0.001;
}

// The process clock is shared: every test leaves it on system time.
class ClockAccessTest : public testing::Test
{
protected:
    void SetUp() override { restoreSystemClock(); }
    void TearDown() override { restoreSystemClock(); }
};

} // namespace

TEST_F(ClockAccessTest, ReachesTheLibrarysClock)
{
    EXPECT_EQ(clockImplementation(), GetClockImplementation());
}

TEST_F(ClockAccessTest, WithoutSyncTheClockIsTheSystemClock)
{
    EXPECT_FALSE(clockSyncActive());
    EXPECT_EQ(clockAccuracy(), 0.0);
    // Two system readings enclose the clock's own; 50 ms on either side allows for differences in
    // resolution.
    const double before = systemSeconds();
    const double time = currentClockTime();
    const double after = systemSeconds();
    EXPECT_GE(time, before - 0.05);
    EXPECT_LE(time, after + 0.05);
    // Without a sync the second argument comes back unchanged as the fallback.
    EXPECT_EQ(clockTimeFromSecondsSinceStartup(clockSecondsSinceStartup(), 98765.4321), 98765.4321);
}

TEST_F(ClockAccessTest, SyncIsSeenThroughEveryCall)
{
    const qint64 counter = performanceCounter();
    const double atSync
        = static_cast<double>(counter) / static_cast<double>(performanceFrequency());
    EXPECT_EQ(setClockSync(counter, 5000.0, 0.002), 0.0);
    EXPECT_TRUE(clockSyncActive());
    EXPECT_EQ(clockAccuracy(), 0.002);
    // The result is the step against the clock as it ran before: 5000.25 - 5000.0 at the same
    // counter is 0.25, while the first sync gave 0.
    EXPECT_DOUBLE_EQ(setClockSync(counter, 5000.25, 0.002), 0.25);

    // Two seconds before the sync point the clock read 5000.25 - 2 = 4998.25, so the fallback of
    // 0.0 is not used.
    EXPECT_NEAR(clockTimeFromSecondsSinceStartup(atSync - 2.0, 0.0), 4998.25, 1e-6);
    const auto [time, upTime] = currentClockTimeAndSecondsSinceStartup();
    EXPECT_NEAR(time - upTime, 5000.25 - atSync, 1e-8);
    EXPECT_GE(currentClockTime(), time);
    EXPECT_GE(clockSecondsSinceStartup(), upTime);
    EXPECT_GE(clockAgeOfLastSync(), upTime - atSync);
    EXPECT_LT(clockAgeOfLastSync(), 10.0);

    restoreSystemClock();
    EXPECT_FALSE(clockSyncActive());
    EXPECT_EQ(clockAccuracy(), 0.0);
    EXPECT_EQ(clockTimeFromSecondsSinceStartup(atSync, 1.5), 1.5);
}
