#include "acquisition/timing/QSynchronizedTimer.h"
#include "acquisition/timing/ClockAccess.h"
#include "platform/systemclock/PerformanceCounter.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace Tvl::OrvixShared;

namespace {

// Timers fire a little late, more so in sanitiser builds.
constexpr double tickSlack = 0.05;

// Puts the process clock at the time and leaves it on system time afterwards.
class ClockedTimerTest : public testing::Test
{
protected:
    void TearDown() override { restoreSystemClock(); }

    static void setClockTo(double time)
    {
        setClockSync(Tvl::Platform::performanceCounter(), time, 0.0);
    }

    // Clock times of the timer's timeouts.
    static std::shared_ptr<std::vector<double>> recordTicks(QSynchronizedTimer &timer)
    {
        auto ticks = std::make_shared<std::vector<double>>();
        QObject::connect(&timer, &QSynchronizedTimer::timeout,
            [ticks] { ticks->push_back(currentClockTime()); });
        return ticks;
    }

    // Runs the event loop until the timer has ticked count times. QTest::qWaitFor sleeps 10 ms
    // between its passes, which would deliver a tick up to 10 ms late; this loop delivers
    // each one when it is due.
    static bool waitForTicks(QSynchronizedTimer &timer, const std::vector<double> &ticks,
        size_t count, int timeoutMs)
    {
        if (ticks.size() >= count)
            return true;
        QEventLoop loop;
        QObject::connect(&timer, &QSynchronizedTimer::timeout, &loop, [&] {
            if (ticks.size() >= count)
                loop.quit();
        });
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        return ticks.size() >= count;
    }
};

struct StartCase
{
    double startTime;
    qint32 interval;
    qint32 offset;
    double firstTick;
};

void PrintTo(const StartCase &c, std::ostream *out)
{
    *out << "start " << c.startTime << " every " << c.interval << " +" << c.offset;
}

class FirstTickTest : public ClockedTimerTest, public testing::WithParamInterface<StartCase>
{ };

} // namespace

TEST_P(FirstTickTest, FirstTickAndTheNextFallOnAlignedInstants)
{
    const StartCase &c = GetParam();
    QSynchronizedTimer timer;
    const auto ticks = recordTicks(timer);
    setClockTo(c.startTime);
    timer.start(c.interval, c.offset);

    ASSERT_TRUE(waitForTicks(timer, *ticks, 2, 5000));
    timer.stop();
    EXPECT_NEAR((*ticks)[0], c.firstTick, tickSlack);
    EXPECT_NEAR((*ticks)[1], c.firstTick + std::abs(c.interval) * 0.001, tickSlack);
}

INSTANTIATE_TEST_SUITE_P(Starts, FirstTickTest,
    testing::Values(StartCase { 100.2, 1000, 0, 101.0 }, StartCase { 100.7, 1000, 0, 102.0 },
        StartCase { 100.2, 1000, 250, 101.25 },
        // An offset not below the interval is dropped.
        StartCase { 100.2, 1000, 1500, 101.0 }, StartCase { 100.2, -1000, 0, 101.0 }));

TEST(QSynchronizedTimerTest, IntervalAndActivity)
{
    QSynchronizedTimer timer;
    EXPECT_FALSE(timer.isActive());
    timer.setInterval(-1000, 0);
    EXPECT_EQ(timer.interval(), 1000);
    EXPECT_FALSE(timer.isActive());

    // Active while only the alignment is pending.
    timer.start();
    EXPECT_TRUE(timer.isActive());
    timer.stop();
    EXPECT_FALSE(timer.isActive());

    timer.start(250, 0);
    EXPECT_EQ(timer.interval(), 250);
    EXPECT_TRUE(timer.isActive());
}

TEST(QSynchronizedTimerTest, ZeroIntervalStaysStopped)
{
    QSynchronizedTimer timer;
    timer.start(0, 0);
    EXPECT_FALSE(timer.isActive());

    timer.start(1000, 0);
    EXPECT_TRUE(timer.isActive());
    timer.setInterval(0, 0);
    EXPECT_FALSE(timer.isActive());
}

TEST(QSynchronizedTimerTest, StoppingFromTheTimeoutHolds)
{
    QSynchronizedTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &QSynchronizedTimer::timeout, [&] {
        ++ticks;
        timer.stop();
    });
    timer.start(100, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, 5000));
    QTest::qWait(300);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.isActive());
}

TEST(QSynchronizedTimerTest, SurvivesItsParent)
{
    auto parent = std::make_unique<QObject>();
    auto *timer = new QSynchronizedTimer(parent.get());
    timer->start(1000, 0);
    // The parent deletes the timer and its two sibling timers.
    parent.reset();
    SUCCEED();
}

TEST_F(ClockedTimerTest, PersistentDeviationIsCorrectedOnce)
{
    constexpr qint32 interval = 500;
    QSynchronizedTimer timer;
    const auto ticks = recordTicks(timer);
    setClockTo(100.2);
    timer.start(interval, 0);
    ASSERT_TRUE(waitForTicks(timer, *ticks, 1, 5000));

    // The clock jumps 20 ms ahead: the running ticks now come 20 ms late.
    setClockSync(Tvl::Platform::performanceCounter(), currentClockTime() + 0.020, 0.0);
    const size_t afterJump = ticks->size();

    // Late for more than 3 s of ticks, then aligned again: about 9 ticks.
    ASSERT_TRUE(waitForTicks(timer, *ticks, afterJump + 14, 20000));
    timer.stop();

    const double step = interval * 0.001;
    auto deviation = [&](double time) { return time - std::round(time / step) * step; };
    // A busy machine only ever delivers a tick late, and then every tick about equally late, so
    // the least deviation of a few ticks is compared with that of a few others: the jump shows
    // as their difference.
    auto leastDeviation = [&](size_t first, size_t count) {
        double least = deviation((*ticks)[first]);
        for (size_t i = first + 1; i < first + count; ++i)
            least = std::min(least, deviation((*ticks)[i]));
        return least;
    };
    const double late = leastDeviation(afterJump, 3);
    const double aligned = leastDeviation(ticks->size() - 3, 3);
    EXPECT_NEAR(late - aligned, 0.020, 0.010);
    EXPECT_NEAR(aligned, 0.0, 0.050);
    // Never two timeouts for one aligned instant.
    for (size_t i = 1; i < ticks->size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(std::round((*ticks)[i] / step), std::round((*ticks)[i - 1] / step));
    }
}
