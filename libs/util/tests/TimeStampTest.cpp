/*
 * Exercises TimeStamp, a time held as a double of seconds since 1970 UTC, with one double value
 * set aside to mean invalid. The cases set a stamp from raw seconds, calendar fields, ticks, Qt
 * types or the clock and read it back through seconds(), date(), time() or toQDateTime(), so the
 * setters are checked against one scale. Whole seconds are compared exactly, as a double holds
 * them without loss.
 */
#include "util/TimeStamp.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <limits>

using Tvl::Util::TimeStamp;

namespace {

TimeStamp stampOf(double seconds)
{
    TimeStamp stamp;
    stamp.set(seconds);
    return stamp;
}

QDateTime utc(
    int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec), Qt::UTC);
}

// 2020-01-01 00:00:00 UTC.
constexpr double newYear2020 = 1577836800.0;

} // namespace

TEST(TimeStampTest, DefaultIsInvalidAndEmpty)
{
    const TimeStamp stamp;
    EXPECT_FALSE(stamp.isValid());
    // seconds() reads 0.0 on an invalid stamp, the same as on a valid stamp at 1970-01-01, so
    // isValid() is needed to tell the two apart.
    EXPECT_EQ(0.0, stamp.seconds());
    EXPECT_FALSE(stamp.toQDateTime().isValid());
    EXPECT_FALSE(stamp.date().isValid());
    EXPECT_FALSE(stamp.time().isValid());
}

TEST(TimeStampTest, InvalidOrdersBeforeEveryValidTime)
{
    const TimeStamp invalid;
    // -1e300 is absurd as a date but still lies above the marker for invalid, so it counts as a
    // time; 0.0 is the epoch, not a missing value.
    for (double seconds : { -1e300, -1.0, 0.0, newYear2020 }) {
        SCOPED_TRACE(seconds);
        const TimeStamp valid = stampOf(seconds);
        EXPECT_TRUE(valid.isValid());
        EXPECT_TRUE(invalid < valid);
        EXPECT_TRUE(invalid <= valid);
        EXPECT_TRUE(valid > invalid);
        EXPECT_TRUE(valid >= invalid);
        EXPECT_TRUE(invalid != valid);
        EXPECT_FALSE(invalid == valid);
    }
    EXPECT_TRUE(invalid == TimeStamp());
}

TEST(TimeStampTest, ComparisonsOfValidStamps)
{
    const TimeStamp early = stampOf(10.0);
    const TimeStamp late = stampOf(10.5);
    const TimeStamp copy(early);

    EXPECT_TRUE(early < late && early <= late && early != late);
    EXPECT_FALSE(early > late || early >= late || early == late);
    EXPECT_TRUE(copy == early && copy <= early && copy >= early);
    EXPECT_FALSE(copy != early || copy < early || copy > early);
}

TEST(TimeStampTest, ClearAndTheMarkerValueMakeInvalid)
{
    TimeStamp stamp = stampOf(5.0);
    stamp.clear();
    EXPECT_FALSE(stamp.isValid());

    // The lowest finite double is the marker, so handing it to set() has the same effect as
    // clear().
    stamp.set(-1.7976931348623157e308);
    EXPECT_FALSE(stamp.isValid());
    EXPECT_EQ(0.0, stamp.seconds());
}

TEST(TimeStampTest, AddOnInvalidSetsOnValidAdds)
{
    // Adding 5 to the marker itself would be lost in rounding and leave the stamp invalid, so
    // add() has to treat an invalid stamp as zero.
    TimeStamp stamp;
    stamp.add(5.0);
    EXPECT_TRUE(stamp.isValid());
    EXPECT_EQ(5.0, stamp.seconds());

    stamp.set(10.0);
    stamp.add(5.0);
    EXPECT_EQ(15.0, stamp.seconds());
}

TEST(TimeStampTest, FromFieldsReadsUtc)
{
    TimeStamp stamp;
    // 1577836800 for the date plus 3600 + 2 * 60 + 3 + 0.456 gives 1577840523.456.
    stamp.fromFields(2020, 1, 1, 1, 2, 3, 456);
    EXPECT_DOUBLE_EQ(1577840523.456, stamp.seconds());
    EXPECT_EQ(utc(2020, 1, 1, 1, 2, 3, 456), stamp.toQDateTime());
    EXPECT_EQ(Qt::UTC, stamp.toQDateTime().timeSpec());
    EXPECT_EQ(QDate(2020, 1, 1), stamp.date());
    EXPECT_EQ(QTime(1, 2, 3, 456), stamp.time());
}

TEST(TimeStampTest, FromFieldsAndSecondsKeepsSecondsUnrounded)
{
    TimeStamp stamp;
    // Rounding to milliseconds would give .457, about 0.0003 s off and far outside what
    // EXPECT_DOUBLE_EQ allows.
    stamp.fromFieldsAndSeconds(2020, 1, 1, 1, 2, 3.4567);
    EXPECT_DOUBLE_EQ(1577840523.4567, stamp.seconds());
}

TEST(TimeStampTest, FromDateAndSecondsReducesOnlyBeyondOneDay)
{
    struct Case
    {
        double secondsOfDay;
        double expected;
    };
    // Above 86400 whole days are dropped: 90000 - 86400 = 3600, which lands on the given date.
    // Exactly 86400 is kept and means the next midnight, and negative seconds reach back into the
    // previous day.
    const Case cases[] = {
        { 90000.0, newYear2020 + 3600.0 }, // 2020-01-01 01:00:00
        { 86400.0, newYear2020 + 86400.0 }, // 2020-01-02 00:00:00
        { -10.0, newYear2020 - 10.0 }, // 2019-12-31 23:59:50
        { 172800.25, newYear2020 + 0.25 }, // two whole days dropped
        { 45296.789, newYear2020 + 45296.789 } // unrounded
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.secondsOfDay);
        TimeStamp stamp;
        stamp.fromDateAndSeconds(2020, 1, 1, c.secondsOfDay);
        EXPECT_DOUBLE_EQ(c.expected, stamp.seconds());
    }
}

TEST(TimeStampTest, SetFromTicksCountsFromYearOne)
{
    TimeStamp stamp;
    // Ticks are 100 ns long, and this count is the distance from 0001-01-01 to 1970-01-01; the
    // next one is larger by 15778368000000000, or 1577836800 s.
    stamp.setFromTicks(621355968000000000ULL);
    EXPECT_EQ(0.0, stamp.seconds());

    stamp.setFromTicks(637134336000000000ULL);
    EXPECT_EQ(newYear2020, stamp.seconds());

    // A double holds today's tick counts to 128 ticks (12.8 us).
    stamp.setFromTicks(637134336012345678ULL);
    EXPECT_NEAR(newYear2020 + 1.2345678, stamp.seconds(), 2e-5);
}

TEST(TimeStampTest, SetFromQDateTimeAndDate)
{
    TimeStamp stamp;
    EXPECT_DOUBLE_EQ(1577840523.456, stamp.setFromQDateTime(utc(2020, 1, 1, 1, 2, 3, 456)));
    EXPECT_DOUBLE_EQ(1577840523.456, stamp.seconds());

    stamp.setFromDate(QDate(2020, 1, 2));
    EXPECT_EQ(newYear2020 + 86400.0, stamp.seconds());
}

TEST(TimeStampTest, SetToNowReadsTheUtcClock)
{
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    TimeStamp stamp;
    stamp.setToNow();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    EXPECT_GE(stamp.seconds(), before * 0.001);
    EXPECT_LE(stamp.seconds(), after * 0.001);
}

// The given time of day goes on whichever date brings it nearest to the stamp. From 00:30, 23:00
// on the same date is 22.5 h ahead but on the day before only 1.5 h back, so the date moves to 1
// January. At exactly 12 h two dates are equally near and the stamp's own date wins.
TEST(TimeStampTest, WithTimeOfDayStaysWithinHalfADay)
{
    struct Case
    {
        QDateTime stamp;
        double secondsOfDay;
        QDateTime expected;
    };
    const Case cases[] = {
        { utc(2020, 1, 2, 0, 30), 82800.0, utc(2020, 1, 1, 23, 0) },
        { utc(2020, 1, 1, 23, 30), 3600.0, utc(2020, 1, 2, 1, 0) },
        { utc(2020, 1, 1, 13, 0), 3600.0, utc(2020, 1, 1, 1, 0) }, // 12 h: same date
        { utc(2020, 1, 1, 0, 0), 43200.0, utc(2020, 1, 1, 12, 0) }, // 12 h: same date
        { utc(2020, 1, 1, 10, 0), 37800.5, utc(2020, 1, 1, 10, 30, 0, 500) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stamp.toString(Qt::ISODate).toStdString());
        TimeStamp stamp;
        stamp.setFromQDateTime(c.stamp);
        const TimeStamp moved = stamp.withTimeOfDay(c.secondsOfDay);
        EXPECT_EQ(c.expected, moved.toQDateTime());
        EXPECT_EQ(c.stamp, stamp.toQDateTime()); // the source is untouched

        TimeStamp set;
        set.setTimeOfDayNear(c.stamp, c.secondsOfDay);
        EXPECT_EQ(c.expected, set.toQDateTime());
    }
}

TEST(TimeStampTest, WithTimeOfDayOfInvalidIsInvalid)
{
    EXPECT_FALSE(TimeStamp().withTimeOfDay(3600.0).isValid());
}
