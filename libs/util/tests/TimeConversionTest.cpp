#include "util/TimeConversion.h"
#include "util/TimeStamp.h"

#include "testing/FakedClock.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

using namespace Tvl::Util;

namespace {

QDateTime utc(
    int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec), Qt::UTC);
}

std::string iso(const QDateTime &dateTime)
{
    return dateTime.toString(Qt::ISODateWithMs).toStdString();
}

// 2020-01-01 00:00:00 UTC.
constexpr double newYear2020 = 1577836800.0;
// 2017-01-01 00:00:00 UTC, the day of the 18th leap second.
constexpr double newYear2017 = 1483228800.0;
// 2019-04-07 00:00:00 UTC, the start of GPS week 2048.
constexpr double week2048 = 1554595200.0;

} // namespace

TEST(TimeConversionTest, FieldsToSecondsInUtc)
{
    EXPECT_DOUBLE_EQ(1577840523.456, secondsFromFields(2020, 1, 1, 1, 2, 3, 456, Qt::UTC));
    EXPECT_DOUBLE_EQ(1577840523.4567, secondsFromDateTime(2020, 1, 1, 1, 2, 3.4567, Qt::UTC));
    EXPECT_DOUBLE_EQ(-62135596800.0, secondsFromDateTime(1, 1, 1, 0, 0, 0.0, Qt::UTC));
    EXPECT_DOUBLE_EQ(1577840523.456, secondsFromQDateTime(utc(2020, 1, 1, 1, 2, 3, 456)));
    EXPECT_DOUBLE_EQ(
        1577840523.456, secondsFromDateAndTime(QDate(2020, 1, 1), QTime(1, 2, 3, 456)));
}

TEST(TimeConversionTest, TimeOfDayWrapsOnTheSameDate)
{
    struct Case
    {
        double secondsOfDay;
        double expected;
    };
    const Case cases[] = {
        { 90000.0, newYear2020 + 3600.0 },
        { 3723.4564, 1577840523.456 }, // rounded to the millisecond
        { 3723.4565, 1577840523.457 },
        { -10.0, newYear2020 + 86390.0 }, // 23:59:50 on the same date
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.secondsOfDay);
        EXPECT_DOUBLE_EQ(c.expected, secondsFromQDateAndSeconds(QDate(2020, 1, 1), c.secondsOfDay));
        EXPECT_DOUBLE_EQ(c.expected, secondsFromDateAndTimeOfDay(2020, 1, 1, c.secondsOfDay));
        EXPECT_DOUBLE_EQ(c.expected, secondsFromYearDayAndSeconds(2020, 0, c.secondsOfDay));
    }
}

TEST(TimeConversionTest, YearDayCountsFromFirstJanuary)
{
    EXPECT_DOUBLE_EQ(1582938000.0, secondsFromYearDayAndSeconds(2020, 59, 3600.0)); // 29 Feb
    EXPECT_DOUBLE_EQ(1609459200.0, secondsFromYearDayAndSeconds(2020, 366, 0.0)); // 2021
}

TEST(TimeConversionTest, SecondsOfDay)
{
    EXPECT_DOUBLE_EQ(3723.004, secondsOfDayFromQTime(QTime(1, 2, 3, 4)));
    EXPECT_EQ(0.0, secondsOfDayFromQTime(QTime()));

    struct Case
    {
        double seconds;
        double timeOfDay;
        double dayStart;
    };
    const Case cases[] = {
        { newYear2020 + 3723.5, 3723.5, newYear2020 },
        { newYear2020, 0.0, newYear2020 },
        { -10.0, -10.0, 0.0 }, // the remainder keeps the sign
        { -86410.0, -10.0, -86400.0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_DOUBLE_EQ(c.timeOfDay, secondsOfDay(c.seconds));
        double seconds = c.seconds;
        EXPECT_DOUBLE_EQ(c.timeOfDay, splitTimeOfDay(seconds));
        EXPECT_DOUBLE_EQ(c.dayStart, seconds);
    }
}

TEST(TimeConversionTest, AlignToReferenceHour)
{
    const double r = newYear2020;
    struct Case
    {
        double time;
        double reference;
        double shift;
        double aligned;
    };
    const Case cases[] = {
        { 100.0, 3700.0, -3600.0, 3700.0 },
        { r + 1800.0, r, 3600.0, r - 1800.0 },
        { r - 1800.0, r, -3600.0, r + 1800.0 },
        { r + 1799.0, r, 0.0, r + 1799.0 },
        { r + 5 * 3600.0 + 12.5, r, 18000.0, r + 12.5 },
        { r - 11 * 3600.0 - 1000.0, r, -39600.0, r - 1000.0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time - c.reference);
        EXPECT_DOUBLE_EQ(c.aligned, alignedToReferenceHour(c.time, c.reference));
        double time = c.time;
        EXPECT_DOUBLE_EQ(c.shift, alignToReferenceHour(time, c.reference));
        EXPECT_DOUBLE_EQ(c.aligned, time);
    }
}

TEST(TimeConversionTest, AlignToReferenceDay)
{
    const double r = newYear2020;
    struct Case
    {
        double time;
        double shift;
        double aligned;
    };
    const Case cases[] = {
        { r + 43200.0, 86400.0, r - 43200.0 },
        { r - 43200.0, -86400.0, r + 43200.0 },
        { r + 43199.0, 0.0, r + 43199.0 },
        { r + 3 * 86400.0 - 5.0, 259200.0, r - 5.0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time - r);
        double time = c.time;
        EXPECT_DOUBLE_EQ(c.shift, alignToReferenceDay(time, r));
        EXPECT_DOUBLE_EQ(c.aligned, time);
    }
}

TEST(TimeConversionTest, DateTimeWithTimeOfDayNear)
{
    struct Case
    {
        double secondsOfDay;
        QDateTime reference;
        QDateTime expected;
    };
    const Case cases[] = {
        { 82800.0, utc(2020, 1, 2, 0, 30), utc(2020, 1, 1, 23, 0) },
        { 3600.0, utc(2020, 1, 1, 23, 30), utc(2020, 1, 2, 1, 0) },
        { 3600.0, utc(2020, 1, 1, 13, 0), utc(2020, 1, 1, 1, 0) }, // exactly -12 h
        { 43200.0, utc(2020, 1, 1, 0, 0), utc(2020, 1, 1, 12, 0) }, // exactly +12 h
        { 90000.0, utc(2020, 1, 1, 2, 0), utc(2020, 1, 1, 1, 0) }, // beyond a day
        { -5.0, utc(2020, 1, 1, 10, 0), utc(2020, 1, 1, 0, 0) }, // no time of day
        { -5.0, utc(2020, 1, 1, 20, 0), utc(2020, 1, 2, 0, 0) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.secondsOfDay << " near " << iso(c.reference));
        const QDateTime result = dateTimeWithTimeOfDayNear(c.secondsOfDay, c.reference);
        EXPECT_EQ(iso(c.expected), iso(result));
        EXPECT_EQ(Qt::UTC, result.timeSpec());
    }
    EXPECT_DOUBLE_EQ(1577840523.456, secondsWithTimeOfDayNear(3723.456, utc(2020, 1, 1, 2, 0)));
}

TEST(TimeConversionTest, QDateTimeFromSecondsRoundsToMilliseconds)
{
    struct Case
    {
        double seconds;
        qint64 msecs;
    };
    const Case cases[] = {
        { 1577840523.456, 1577840523456 }, { 0.0004, 0 }, { 0.0005, 1 }, { -0.0004, 0 },
        { -0.0014, -1 }, { -0.0016, -2 }, { -18.0, -18000 }, // whole negative seconds stay whole
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        const QDateTime dateTime = qDateTimeFromSeconds(c.seconds);
        EXPECT_EQ(c.msecs, dateTime.toMSecsSinceEpoch());
        EXPECT_EQ(Qt::UTC, dateTime.timeSpec());
    }
}

TEST(TimeConversionTest, SplitSecondsGivesUtcFields)
{
    qint32 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    splitSeconds(1577840523.456, year, month, day, hour, minute, second, msec);
    EXPECT_EQ(2020, year);
    EXPECT_EQ(1, month);
    EXPECT_EQ(1, day);
    EXPECT_EQ(1, hour);
    EXPECT_EQ(2, minute);
    EXPECT_EQ(3, second);
    EXPECT_EQ(456, msec);
}

TEST(TimeConversionTest, FileTimeToDateTime)
{
    struct Case
    {
        quint64 ticks;
        QDateTime expected;
    };
    const Case cases[] = {
        { 116444736000000000ULL, utc(1970, 1, 1) },
        { 0ULL, utc(1601, 1, 1) },
        // 1.2345678 s after 1970: the system record keeps whole milliseconds.
        { 116444736012345678ULL, utc(1970, 1, 1, 0, 0, 1, 234) },
        { 132223104000000000ULL, utc(2020, 1, 1) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ticks);
        const QDateTime result = fileTimeToDateTime(
            static_cast<quint32>(c.ticks & 0xFFFFFFFFULL), static_cast<quint32>(c.ticks >> 32));
        EXPECT_EQ(iso(c.expected), iso(result));
        EXPECT_EQ(Qt::UTC, result.timeSpec());
    }
    EXPECT_FALSE(fileTimeToDateTime(0u, 0x80000000u).isValid());
}

TEST(TimeConversionTest, FileEarliestTimeTakesTheEarlierStamp)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sample.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    ASSERT_TRUE(file.flush());

    // Modified long before it was created (a copied file keeps its time).
    const QDateTime old = utc(2001, 2, 3, 4, 5, 6);
    ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    file.close();

    EXPECT_EQ(iso(old), iso(fileEarliestDateTime(path)));
    EXPECT_EQ(Qt::UTC, fileEarliestDateTime(path).timeSpec());
    EXPECT_DOUBLE_EQ(981173106.0, fileEarliestSeconds(path));
}

TEST(TimeConversionTest, FileEarliestTimeOfMissingFileIsInvalid)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(fileEarliestDateTime(dir.filePath(QStringLiteral("none"))).isValid());
}

TEST(TimeConversionTest, CurrentTimeIsTheClockToTheMillisecond)
{
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const double now = currentTimeSeconds();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    // Both clocks truncate to the millisecond; allow for the product's rounding.
    EXPECT_GE(now, before * 0.001 - 1e-6);
    EXPECT_LE(now, after * 0.001 + 1e-6);
    const double msecs = now * 1000.0;
    EXPECT_NEAR(std::round(msecs), msecs, 1e-3);
}

// GPS time

TEST(TimeConversionTest, GpsWeekToSecondsUsesTheTable)
{
    struct Case
    {
        qint32 week;
        double secondsOfWeek;
        double expected;
    };
    const Case cases[] = {
        { 0, 0.0, 315964800.0 }, // 1980-01-06, no leap second yet
        { 1930, 0.0, newYear2017 - 17.0 }, // before 00:00:18 GPS: 17 s
        { 1930, 17.0, newYear2017 }, // still 17 s
        { 1930, 18.0, newYear2017 }, // from 00:00:18 GPS: 18 s
        { 1930, 19.5, newYear2017 + 1.5 }, { 2048, 0.0, 1554595182.0 }, // 2019-04-06 23:59:42 UTC
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.week << " " << c.secondsOfWeek);
        EXPECT_DOUBLE_EQ(c.expected, gpsWeekToSeconds(c.week, c.secondsOfWeek));
        const QDateTime dateTime = gpsWeekToDateTime(c.week, c.secondsOfWeek);
        EXPECT_DOUBLE_EQ(c.expected, secondsFromQDateTime(dateTime));
        EXPECT_EQ(Qt::UTC, dateTime.timeSpec());
    }
}

TEST(TimeConversionTest, GpsWeekWithGivenLeapSeconds)
{
    EXPECT_DOUBLE_EQ(week2048, gpsWeekToSecondsLeap(2048, 0.0, 0));
    EXPECT_DOUBLE_EQ(week2048 - 18.0, gpsWeekToSecondsLeap(2048, 0.0, 18));
    EXPECT_EQ(utc(2019, 4, 6, 23, 59, 42), gpsWeekToDateTimeLeap(2048, 0.0, 18));
    EXPECT_DOUBLE_EQ(week2048 + 100.25 - 5.0, gpsWeekToSecondsLeap(2048, 100.25, 5));

    // Seconds of week below the leap seconds give a negative count.
    EXPECT_DOUBLE_EQ(week2048 - 18.0, gpsToUnixSeconds(2048, 0.0, 18.0));
    EXPECT_DOUBLE_EQ(1554595183.234, gpsToUnixSeconds(2048, 1.2344, 18.0));
    EXPECT_DOUBLE_EQ(week2048 + 1.5, gpsToUnixSeconds(2048, 19.5, 18.0));
    EXPECT_DOUBLE_EQ(1554595212.5, gpsMinutesToUnixSeconds(2048u * 7u * 1440u, 30.5, 18.0));
}

TEST(TimeConversionTest, GpsSecondsToUtc)
{
    EXPECT_EQ(utc(2019, 4, 6, 23, 59, 42), gpsSecondsToDateTime(2048.0 * 604800.0));
    EXPECT_EQ(utc(1980, 1, 6), gpsSecondsToDateTime(0.0));
    EXPECT_DOUBLE_EQ(week2048 - 18.0, gpsDateTimeToUnixSeconds(utc(2019, 4, 7)));
    EXPECT_DOUBLE_EQ(week2048 - 18.0, gpsSecondsToUnixSeconds(week2048));
    EXPECT_DOUBLE_EQ(newYear2017 - 17.0, gpsSecondsToUnixSeconds(newYear2017));
}

TEST(TimeConversionTest, LeapSecondsAtGpsTimeComparesFullInstants)
{
    struct Case
    {
        QDateTime gps;
        qint32 expected;
    };
    const Case cases[] = {
        { utc(1980, 1, 6), 0 },
        { utc(1981, 7, 1, 0, 0, 0, 999), 0 },
        { utc(1981, 7, 1, 0, 0, 1), 1 },
        { utc(1999, 1, 1, 0, 0, 13), 13 },
        { utc(2017, 1, 1, 0, 0, 17), 17 },
        { utc(2017, 1, 1, 0, 0, 18), 18 },
        { utc(2030, 1, 1), 18 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(iso(c.gps));
        EXPECT_EQ(c.expected, leapSecondsAtGpsTime(c.gps));
    }
}

TEST(TimeConversionTest, LeapSecondsAtUtcComparesDates)
{
    struct Case
    {
        QDateTime utcTime;
        qint32 expected;
    };
    const Case cases[] = {
        { utc(1981, 6, 30, 23, 59, 59), 0 },
        { utc(1981, 7, 1), 1 },
        { utc(2016, 12, 31, 23, 59, 59), 17 },
        { utc(2017, 1, 1), 18 },
        { utc(2030, 1, 1), 18 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(iso(c.utcTime));
        EXPECT_EQ(c.expected, leapSecondsAtUtcDate(c.utcTime));
        EXPECT_EQ(c.expected, leapSecondsAtUnixSeconds(secondsFromQDateTime(c.utcTime)));
    }
}

TEST(TimeConversionTest, UnixSecondsToGpsWeek)
{
    struct Case
    {
        double seconds;
        qint32 week;
        double secondsOfWeek;
    };
    const Case cases[] = {
        { 315964800.0, 0, 0.0 },
        { newYear2017, 1930, 18.0 }, // the date matches: 18 s
        { newYear2017 - 1.0, 1930, 16.0 }, // 2016-12-31 23:59:59: 17 s
        { week2048 - 18.0, 2048, 0.0 },
        { week2048 - 18.0 + 100.25, 2048, 100.25 },
        { week2048 - 19.0, 2047, 604799.0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        const GpsWeekTime gps = unixSecondsToGpsWeek(c.seconds);
        EXPECT_EQ(c.week, gps.week);
        EXPECT_DOUBLE_EQ(c.secondsOfWeek, gps.secondsOfWeek);
    }
}

TEST(TimeConversionTest, GpsWeekStartIgnoresLeapSeconds)
{
    // 2020-01-05 is a Sunday.
    EXPECT_EQ(utc(2020, 1, 5), gpsWeekStart(utc(2020, 1, 5)));
    EXPECT_EQ(utc(2020, 1, 5), gpsWeekStart(utc(2020, 1, 8, 13, 14, 15)));
    EXPECT_EQ(utc(2020, 1, 5), gpsWeekStart(utc(2020, 1, 11, 23, 59, 59, 999)));
    EXPECT_DOUBLE_EQ(1578182400.0, gpsWeekStartSeconds(1578489255.0));
}

// Time service

class TimeSyncTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_dir.path());
    }

    void TearDown() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
            QLibraryInfo::location(QLibraryInfo::SettingsPath));
    }

    void writeValue(const QString &key, const QString &value)
    {
        QSettings registry(m_dir.filePath(QStringLiteral("Registry/HKEY_LOCAL_MACHINE.ini")),
            QSettings::IniFormat);
        registry.setValue(key, value);
        registry.sync();
    }

    static QString parameters(const QString &name)
    {
        return QStringLiteral("SYSTEM/ControlSet001/Services/W32Time/Parameters/") + name;
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(TimeSyncTest, MissingKeyIsOff)
{
    EXPECT_FALSE(isWindowsTimeSyncOn());
}

TEST_F(TimeSyncTest, KeyWithoutValuesIsOff)
{
    // Only a sub-key: the key itself lists no values.
    writeValue(parameters(QStringLiteral("Sub/Type")), QStringLiteral("NTP"));
    EXPECT_FALSE(isWindowsTimeSyncOn());
}

TEST_F(TimeSyncTest, TypeDecides)
{
    struct Case
    {
        const char *type;
        bool expected;
    };
    const Case cases[] = {
        { "NTP", true },
        { "NT5DS", true },
        { "NoSync", false },
        { "nosync", true }, // case-sensitive
        { "", true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        writeValue(parameters(QStringLiteral("Type")), QString::fromLatin1(c.type));
        EXPECT_EQ(c.expected, isWindowsTimeSyncOn());
    }
}

TEST_F(TimeSyncTest, MissingTypeWithOtherValuesIsOn)
{
    writeValue(parameters(QStringLiteral("NtpServer")), QStringLiteral("time.example"));
    EXPECT_TRUE(isWindowsTimeSyncOn());
}

// Local time: run under a zone with a half-hour offset and no daylight saving.

class LocalZoneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const char *old = std::getenv("TZ");
        m_hadZone = old != nullptr;
        if (m_hadZone)
            m_oldZone = old;
        useZone("Asia/Kolkata");
    }

    void TearDown() override
    {
        if (m_hadZone)
            setenv("TZ", m_oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    static void useZone(const char *zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    bool m_hadZone = false;
    std::string m_oldZone;
};

TEST_F(LocalZoneTest, UtcOffsetIsUtcMinusLocal)
{
    struct Case
    {
        const char *zone;
        qint32 expected;
    };
    const Case cases[] = {
        { "Asia/Kolkata", -19800 },
        { "Etc/GMT-2", -7200 }, // UTC+2
        { "Etc/GMT+5", 18000 }, // UTC-5
        { "UTC", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        useZone(c.zone);
        EXPECT_EQ(c.expected, utcOffsetSeconds());
    }
}

// Run as the child of the test below: the offset under the faked clock.
TEST(LocalOffsetChild, Reports)
{
    if (!Tvl::Testing::runsAsFakedClockChild())
        GTEST_SKIP() << "runs only as the child of LocalOffsetTest";
    std::printf("offset=%d\n", utcOffsetSeconds());
    std::fflush(stdout);
}

// The offset is the zone's own at this instant, also in the hours after a change of daylight
// saving time, in zones that change by half an hour and with 45-minute offsets.
TEST(LocalOffsetTest, IsTheZonesOwnAtEveryInstantOfAChange)
{
    Tvl::Testing::atEachZoneChange(QStringLiteral("LocalOffsetChild.Reports"),
        QStringLiteral("offset=(-?\\d+)"),
        [](const Tvl::Testing::ZoneInstant &instant, const QRegularExpressionMatch &reported) {
            EXPECT_EQ(reported.captured(1).toInt(), instant.utcMinusLocal);
        });
}

TEST_F(LocalZoneTest, FieldsReadInTheGivenTimeSpec)
{
    // 05:30 in Kolkata is midnight UTC.
    EXPECT_DOUBLE_EQ(newYear2020, secondsFromFields(2020, 1, 1, 5, 30, 0, 0, Qt::LocalTime));
    EXPECT_DOUBLE_EQ(
        newYear2020 + 12.5, secondsFromDateTime(2020, 1, 1, 5, 30, 12.5, Qt::LocalTime));
    EXPECT_DOUBLE_EQ(newYear2020, secondsFromFields(2020, 1, 1, 0, 0, 0, 0, Qt::UTC));
    EXPECT_DOUBLE_EQ(newYear2020 + 3600.0, secondsFromQDateAndSeconds(QDate(2020, 1, 1), 3600.0));
    EXPECT_DOUBLE_EQ(newYear2020,
        secondsFromQDateTime(QDateTime(QDate(2020, 1, 1), QTime(5, 30), Qt::LocalTime)));
}

TEST_F(LocalZoneTest, UtcResultsStayUtc)
{
    // 20:00 UTC is already the next day in Kolkata.
    const double evening = newYear2020 + 72000.0;
    EXPECT_EQ(utc(2020, 1, 1, 20, 0), qDateTimeFromSeconds(evening));

    qint32 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    splitSeconds(evening, year, month, day, hour, minute, second, msec);
    EXPECT_EQ(1, day);
    EXPECT_EQ(20, hour);

    TimeStamp stamp;
    stamp.fromFields(2020, 1, 1, 20, 0, 0, 0);
    EXPECT_EQ(evening, stamp.seconds());
    EXPECT_EQ(QDate(2020, 1, 1), stamp.date());
    EXPECT_EQ(QTime(20, 0), stamp.time());
    EXPECT_EQ(utc(2020, 1, 1, 19, 0), stamp.withTimeOfDay(68400.0).toQDateTime());

    EXPECT_EQ(utc(1970, 1, 1), fileTimeToDateTime(0xD53E8000u, 0x019DB1DEu));
    EXPECT_DOUBLE_EQ(1554595182.0, gpsWeekToSeconds(2048, 0.0));
}

TEST_F(LocalZoneTest, LocalReferencesAreInstants)
{
    // 2017-01-01 03:00 in Kolkata is 2016-12-31 21:30 UTC: 17 leap seconds.
    const QDateTime local(QDate(2017, 1, 1), QTime(3, 0), Qt::LocalTime);
    EXPECT_EQ(17, leapSecondsAtUtcDate(local));

    // 2020-01-02 04:00 in Kolkata is 2020-01-01 22:30 UTC.
    const QDateTime reference(QDate(2020, 1, 2), QTime(4, 0), Qt::LocalTime);
    EXPECT_EQ(utc(2020, 1, 1, 23, 0), dateTimeWithTimeOfDayNear(82800.0, reference));
    EXPECT_EQ(utc(2020, 1, 2, 1, 0), dateTimeWithTimeOfDayNear(3600.0, reference));

    TimeStamp stamp;
    stamp.setTimeOfDayNear(reference, 82800.0);
    EXPECT_EQ(utc(2020, 1, 1, 23, 0), stamp.toQDateTime());

    // 2020-01-05 03:00 in Kolkata is still Saturday 2020-01-04 in UTC.
    EXPECT_EQ(
        utc(2019, 12, 29), gpsWeekStart(QDateTime(QDate(2020, 1, 5), QTime(3, 0), Qt::LocalTime)));
}
