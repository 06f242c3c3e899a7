#include "modules/remoting/FailureThrottle.h"

#include <gtest/gtest.h>

using Remoting::FailureThrottle;

TEST(FailureThrottleTest, PausesGrowAfterTheFreeFailures)
{
    FailureThrottle throttle;
    const QString peer = QStringLiteral("10.0.0.9");
    for (int i = 0; i < 3; ++i) {
        throttle.failed(peer, 100.0);
        EXPECT_TRUE(throttle.admits(peer, 100.0)) << i;
    }
    // Fourth failure: 2 s, fifth: 4 s, then 8, 16, 32 and at most 60.
    const double pauses[] = { 2.0, 4.0, 8.0, 16.0, 32.0, 60.0, 60.0 };
    double now = 100.0;
    for (double pause : pauses) {
        throttle.failed(peer, now);
        EXPECT_DOUBLE_EQ(throttle.pauseLeft(peer, now), pause);
        EXPECT_FALSE(throttle.admits(peer, now + pause - 0.01));
        EXPECT_TRUE(throttle.admits(peer, now + pause));
        now += pause;
    }
    EXPECT_TRUE(throttle.admits(QStringLiteral("10.0.0.10"), now));
}

TEST(FailureThrottleTest, SuccessAndQuietTimeForgive)
{
    FailureThrottle throttle;
    const QString peer = QStringLiteral("::1");
    for (int i = 0; i < 4; ++i)
        throttle.failed(peer, 10.0);
    EXPECT_FALSE(throttle.admits(peer, 10.0));
    throttle.succeeded(peer);
    EXPECT_TRUE(throttle.admits(peer, 10.0));
    throttle.failed(peer, 11.0);
    EXPECT_TRUE(throttle.admits(peer, 11.0));

    // Ten quiet minutes later the old failures no longer count.
    for (int i = 0; i < 3; ++i)
        throttle.failed(peer, 20.0);
    throttle.failed(QStringLiteral("other"), 20.0 + FailureThrottle::MemorySeconds + 1.0);
    throttle.failed(peer, 20.0 + FailureThrottle::MemorySeconds + 1.0);
    EXPECT_TRUE(throttle.admits(peer, 20.0 + FailureThrottle::MemorySeconds + 1.0));
}
