#include "modules/clock/WindowsClock.h"

#include "platform/systemclock/PerformanceCounter.h"
#include "platform/systemclock/SystemClockFake.h"

#include "TestSntpServer.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ClockSync;
using Tvl::Platform::SetSystemTimeResult;
using Tvl::Platform::SystemClockFake;

TEST(WindowsClockTest, SetsTheSystemClockOnlyBeyondTheTolerance)
{
    struct Case
    {
        const char *what;
        double systemAhead; // seconds the (fake) system clock runs ahead
        SetSystemTimeResult setResult;
        int result;
        qint64 milliseconds;
        bool setCalled;
    };
    // milliseconds = trunc(1000 e + 0.5), e = process clock - system clock.
    const Case cases[] = {
        { "within 1 ms", 0.0004, SetSystemTimeResult::Done, WindowsClockWithinTolerance, 0, false },
        { "100 ms behind", -0.1, SetSystemTimeResult::Done, WindowsClockSet, 100, true },
        // -250.2 + 0.5 = -249.7, truncated toward zero.
        { "250.2 ms ahead", 0.2502, SetSystemTimeResult::Done, WindowsClockSet, -249, true },
        { "no privilege", 2.0, SetSystemTimeResult::NotPermitted, WindowsClockNoPrivilege, -1999,
            true },
        { "other failure", -2.0, SetSystemTimeResult::Failed, WindowsClockFailed, 2000, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SystemClockFake system;
        system.setOffset(c.systemAhead);
        system.setSetResult(c.setResult);
        qint64 milliseconds = -12345;
        const qint64 counter = Tvl::Platform::performanceCounter();
        const double now = TestSntpServer::systemSeconds();
        EXPECT_EQ(setWindowsClock(system, counter, now, 0.001, milliseconds), c.result);
        EXPECT_EQ(milliseconds, c.milliseconds);
        ASSERT_EQ(system.setCalls().size(), c.setCalled ? 1U : 0U);
        if (c.setCalled) {
            EXPECT_NEAR(system.setCalls().front(), now, 0.1);
        }
        if (c.result == WindowsClockSet) {
            EXPECT_NEAR(system.currentTime(), TestSntpServer::systemSeconds(), 0.001);
        }
    }
}

TEST(WindowsClockTest, TimeThatIsNotANumberIsRefused)
{
    SystemClockFake system;
    qint64 milliseconds = 7;
    EXPECT_EQ(setWindowsClock(system, Tvl::Platform::performanceCounter(),
                  std::numeric_limits<double>::quiet_NaN(), 0.001, milliseconds),
        WindowsClockFailed);
    EXPECT_EQ(milliseconds, 0);
    EXPECT_TRUE(system.setCalls().empty());
}
