/*
 * Runs GenericOutCore with timed streams and checks when its ticks come and which of them write a
 * record. A set-up passed to applySetup gives the core one QSynchronizedTimer child per timed
 * stream, and the tests find those timers with findChildren. Records arrive through the outputData
 * signal, but only once a raw data status that is online has been processed. Ticks need a running
 * event loop, which QTest::qWaitFor provides while it waits for a condition.
 */
#include "acquisition/output/GenericOutCore.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/timing/ClockAccess.h"
#include "acquisition/timing/QSynchronizedTimer.h"
#include "platform/systemclock/PerformanceCounter.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Tvl::OrvixShared;
using namespace Tvl::Decode::Fmt;

namespace {

// Generous for a loaded machine: the deadline of a condition, the lateness of a tick (less
// than the 0.45 s by which a timer started without alignment would miss the whole second).
constexpr int waitMs = 10000;
constexpr double tickSlack = 0.35;

// The interval is in seconds, while the timers count in milliseconds: 0.01 here becomes a timer
// interval of 10.
StreamDef timedStream(double interval)
{
    FormatDef format;
    format.Description = QStringLiteral("Tick");
    format.fields = { FieldDef(101, QStringLiteral("tick")) };
    StreamDef stream;
    stream.setFormat(format);
    stream.setIds({ QString() });
    stream.trigger() = StreamTrigger { StreamTrigger::Timed, -1, interval };
    return stream;
}

OrvixMessage rawStatus(bool online)
{
    auto status = std::make_shared<RawDataStatus>();
    status->online = online;
    return OrvixMessage(1, status);
}

// Puts the process clock where a test needs it and back on system time afterwards.
class GenericOutCoreTimerTest : public testing::Test
{
protected:
    // The clock setting is process-wide, so without this step a test that moves the clock would
    // change the time seen by the tests after it.
    void TearDown() override { restoreSystemClock(); }

    // Pairs the present performance counter reading with the given time, so that the process clock
    // reads this time now and runs on from there.
    static void setClockTo(double time)
    {
        setClockSync(Tvl::Platform::performanceCounter(), time, 0.0);
    }

    // The times of the records written.
    static std::shared_ptr<std::vector<double>> recordTimes(GenericOutCore &core)
    {
        // Shared between the caller and the lambda, which holds its own reference, so the vector
        // stays valid for as long as the connection can still deliver a record.
        auto times = std::make_shared<std::vector<double>>();
        QObject::connect(&core, &GenericOutCore::outputData,
            [times](int, const QByteArray &, double time) { times->push_back(time); });
        return times;
    }

    // Leaves out stopped timers, because a replaced timer remains a child of the core until the
    // event loop deletes it.
    static std::vector<QSynchronizedTimer *> activeTimers(const GenericOutCore &core)
    {
        std::vector<QSynchronizedTimer *> active;
        for (QSynchronizedTimer *timer : core.findChildren<QSynchronizedTimer *>()) {
            if (timer->isActive())
                active.push_back(timer);
        }
        return active;
    }

    // Counts stopped timers as well as running ones. Null means either no timer or more than one,
    // so a non-null result proves that there is exactly one.
    static QSynchronizedTimer *onlyTimer(const GenericOutCore &core)
    {
        const auto timers = core.findChildren<QSynchronizedTimer *>();
        return timers.size() == 1 ? timers.first() : nullptr;
    }
};

} // namespace

TEST_F(GenericOutCoreTimerTest, ShortIntervalFirstTicksAtItselfThenAtTheFloor)
{
    GenericOutCore core(true);
    const auto times = recordTimes(core);
    ASSERT_TRUE(core.applySetup({ timedStream(0.01) }));
    QSynchronizedTimer *timer = onlyTimer(core);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 10);
    // The property counts streams from 1, whereas outputData numbers them from 0.
    EXPECT_EQ(timer->property("StreamIndex").toInt(), 1);
    // The 20 ms floor waits in this property while the first tick still comes after 10 ms. The
    // timer takes the value over later, and the property is then cleared.
    EXPECT_EQ(timer->property("Interval").toInt(), 20);

    core.processMessage(rawStatus(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return times->size() >= 3; }, waitMs));
    EXPECT_EQ(timer->interval(), 20);
    EXPECT_FALSE(timer->property("Interval").isValid());
    EXPECT_TRUE(timer->isActive());
}

TEST_F(GenericOutCoreTimerTest, TicksWriteNothingWhileTheRawDataStatusIsNotOnline)
{
    GenericOutCore core(true);
    const auto times = recordTimes(core);
    ASSERT_TRUE(core.applySetup({ timedStream(0.01) }));
    QSynchronizedTimer *timer = onlyTimer(core);
    ASSERT_NE(timer, nullptr);
    int ticks = 0;
    // Counting the timeouts themselves shows that the timer does run, so the empty record list
    // comes from the missing status and not from missing ticks.
    QObject::connect(timer, &QSynchronizedTimer::timeout, [&] { ++ticks; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, waitMs));
    EXPECT_TRUE(times->empty());
    // Not even the floor is taken yet.
    EXPECT_EQ(timer->interval(), 10);
}

TEST_F(GenericOutCoreTimerTest, OneSecondStreamTicksOnWholeClockSeconds)
{
    GenericOutCore core(true);
    const auto times = recordTimes(core);
    // The status comes before the set-up so that even the first tick may write a record.
    core.processMessage(rawStatus(true));
    // Must come before applySetup, which starts the timer. From 1000.45 the next whole second is
    // 0.55 s away, so an aligned timer ticks near 1001.0. One that simply waited a second would
    // tick at 1001.45, which is outside the slack of 0.35.
    setClockTo(1000.45);
    ASSERT_TRUE(core.applySetup({ timedStream(1.0) }));
    ASSERT_NE(onlyTimer(core), nullptr);
    EXPECT_EQ(onlyTimer(core)->interval(), 1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return times->size() >= 2; }, waitMs));
    EXPECT_NEAR((*times)[0], 1001.0, tickSlack);
    EXPECT_NEAR((*times)[1], 1002.0, tickSlack);
}

TEST_F(GenericOutCoreTimerTest, OfflineAndNewSetUpsRunNoOldTimers)
{
    GenericOutCore offline(false);
    ASSERT_TRUE(offline.applySetup({ timedStream(0.01) }));
    EXPECT_EQ(onlyTimer(offline), nullptr);

    GenericOutCore core(true);
    ASSERT_TRUE(core.applySetup({ timedStream(0.5), timedStream(2.0) }));
    EXPECT_EQ(activeTimers(core).size(), 2u);
    ASSERT_TRUE(core.applySetup({ timedStream(0.25) }));
    // The earlier timers are stopped at once and go when the event loop next runs.
    const auto active = activeTimers(core);
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0]->interval(), 250);
    // Null while the two stopped timers still exist beside the new one, so this waits for their
    // deletion.
    ASSERT_TRUE(QTest::qWaitFor([&] { return onlyTimer(core) != nullptr; }, waitMs));
}

// An owner may change the set-up from a record's handler, inside the tick that wrote it.
TEST_F(GenericOutCoreTimerTest, SetUpAppliedFromATickRecordTakesOver)
{
    GenericOutCore core(true);
    std::vector<int> streams;
    QObject::connect(
        &core, &GenericOutCore::outputData, [&](int stream, const QByteArray &, double) {
            streams.push_back(stream);
            // Only the first record changes the set-up. Without this condition, every record would
            // replace the timers again.
            if (streams.size() == 1)
                core.applySetup({ timedStream(0.5), timedStream(0.01) });
        });
    core.processMessage(rawStatus(true));
    ASSERT_TRUE(core.applySetup({ timedStream(0.01) }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return streams.size() >= 3; }, waitMs));
    // The old set-up has a single stream, number 0. In the new one number 0 is the slow 0.5 s
    // stream, so a 1 can only come from the new set-up.
    EXPECT_EQ(streams[0], 0);
    // Later records come from the new set-up's fast stream, the second.
    EXPECT_EQ(streams[1], 1);
}
