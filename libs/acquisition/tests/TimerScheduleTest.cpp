/*
 * Checks TimerSchedule::at, which aligns a repeating timer to a grid of instants, against a table
 * of times, intervals and offsets.
 */
#include "acquisition/timing/TimerSchedule.h"

#include <gtest/gtest.h>

using Tvl::OrvixShared::TimerSchedule;

namespace {

// now is in seconds; the other fields are in milliseconds.
struct ScheduleCase
{
    double now;
    qint32 interval;
    qint32 offset;
    qint32 wait;
    qint32 deviation;
};

} // namespace

TEST(TimerScheduleTest, NextAlignedInstantAtLeastHalfAnIntervalAhead)
{
    // The deviation is the signed distance from the nearest grid instant. At 100.7 that is 101.0,
    // so it is -300, and the wait of 1300 leads to 102.0, since 101.0 is only 300 ms away.
    const ScheduleCase cases[] = {
        { 100.2, 1000, 0, 800, 200 },
        { 100.7, 1000, 0, 1300, -300 },
        // Exactly half an interval ahead is far enough.
        { 100.5, 1000, 0, 500, -500 },
        { 101.005, 1000, 0, 995, 5 },
        { 100.2, 1000, 250, 1050, -50 },
        { 100.2, 250, 0, 300, -50 },
        // Offsets past half the interval measure from the nearest shifted instant.
        { 100.2, 1000, 750, 550, 450 },
        { 99.999, 1000, -250, 751, 249 },
        { 1600000000.4, 1000, 0, 600, 400 },
    };
    for (const ScheduleCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.now << " every " << c.interval << " +" << c.offset);
        const TimerSchedule schedule = TimerSchedule::at(c.now, c.interval, c.offset);
        EXPECT_EQ(schedule.now, c.now);
        EXPECT_EQ(schedule.wait, c.wait);
        EXPECT_EQ(schedule.deviation, c.deviation);
    }
}

TEST(TimerScheduleTest, WithoutIntervalNothingIsAligned)
{
    // An interval of 0 gives no grid, so the offset of 250 has no effect either.
    const TimerSchedule schedule = TimerSchedule::at(100.2, 0, 250);
    EXPECT_EQ(schedule.wait, 0);
    EXPECT_EQ(schedule.deviation, 0);
}
