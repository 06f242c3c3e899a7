#include "platform/systemclock/SystemClockFake.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace Tvl::Platform;

namespace {

double realSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

TEST(SystemClockFakeTest, SettingMovesOnlyItsOwnOffset)
{
    SystemClockFake fake;
    EXPECT_NEAR(fake.currentTime(), realSeconds(), 0.01);

    const double target = realSeconds() + 3600.0;
    EXPECT_EQ(fake.setTime(target), SetSystemTimeResult::Done);
    EXPECT_NEAR(fake.currentTime(), realSeconds() + 3600.0, 0.01);
    EXPECT_NEAR(fake.offset(), 3600.0, 0.01);
    // The machine's clock did not move.
    EXPECT_LT(realSeconds(), target - 3000.0);

    fake.setSetResult(SetSystemTimeResult::NotPermitted);
    EXPECT_EQ(fake.setTime(target + 60.0), SetSystemTimeResult::NotPermitted);
    EXPECT_NEAR(fake.offset(), 3600.0, 0.01);
    ASSERT_EQ(fake.setCalls().size(), 2U);
    EXPECT_DOUBLE_EQ(fake.setCalls()[1], target + 60.0);
}
