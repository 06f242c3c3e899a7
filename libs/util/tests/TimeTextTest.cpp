/*
 * Checks the text side of the time code: stamps and QDateTimes written with a chosen number of
 * decimals, and dates, times and zone offsets in text form. Tables of input and expected result
 * run through a loop, with SCOPED_TRACE naming the failing row. The cases on the zone fixture run
 * once for each listed time zone, since their texts must not depend on local time. Parsers report
 * bad input by an invalid Qt value, a false flag or a special number, so failure rows stand next
 * to the good ones.
 */
#include "util/TimeText.h"
#include "util/TimeStamp.h"

#include "ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <optional>
#include <ostream>
#include <string>

// Readable failures.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace Tvl::Util;

namespace {

QDateTime utc(int year, int month, int day, int hour, int minute, int second, int msec)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec), Qt::UTC);
}

QString shortDate(const QDate &date)
{
    // The expected date comes from the system locale at run time, so the tests hold whatever short
    // date format the machine uses.
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

// Everything that touches a QDateTime runs in UTC and in two zones with
// offsets that are not whole hours; the texts must not change.
class TimeTextZoneTest : public testing::TestWithParam<const char *>
{
protected:
    void SetUp() override { m_zone.emplace(GetParam()); }
    void TearDown() override { m_zone.reset(); }

private:
    // The optional lets SetUp build the zone scope from the parameter and TearDown destroy it, so
    // it lives for one test.
    std::optional<Tvl::Util::Testing::ScopedTimeZone> m_zone;
};

} // namespace

// Each TEST_P below runs three times. St. John's lies west of UTC and Kathmandu east, so an
// accidental local conversion would shift the texts in both directions.
INSTANTIATE_TEST_SUITE_P(
    Zones, TimeTextZoneTest, testing::Values("UTC", "America/St_Johns", "Asia/Kathmandu"));

TEST_P(TimeTextZoneTest, TimeStampTexts)
{
    TimeStamp stamp;
    EXPECT_EQ(stamp.toText(3), "<Invalid>");
    EXPECT_EQ(stamp.dateText(), "<Invalid>");
    EXPECT_EQ(stamp.timeText(3), "<Invalid>");

    stamp.fromFields(2024, 3, 5, 12, 34, 56, 789);
    // Fewer than three digits round rather than cut: .789 becomes .8 with one digit and .79 with
    // two. Beyond three digits zeros are added, as the stamp was set in milliseconds.
    const struct
    {
        unsigned int digits;
        const char *time;
    } cases[] = { { 0, "12:34:56" }, { 1, "12:34:56.8" }, { 2, "12:34:56.79" },
        { 3, "12:34:56.789" }, { 5, "12:34:56.78900" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(stamp.timeText(c.digits), c.time);
        EXPECT_EQ(stamp.toText(c.digits), shortDate(QDate(2024, 3, 5)) + " " + c.time);
    }
    EXPECT_EQ(stamp.dateText(), shortDate(QDate(2024, 3, 5)));

    // Late evening UTC is already the next day in Kathmandu: the texts stay UTC.
    stamp.fromFields(2024, 3, 5, 23, 0, 0, 0);
    EXPECT_EQ(stamp.toText(0), shortDate(QDate(2024, 3, 5)) + " 23:00:00");
}

// The rounding has to come before the split into date and time. 59.996 s with one or two digits
// becomes 60 s, which must move minute, hour, day and year together; with three digits nothing is
// rounded and the old year stays.
TEST_P(TimeTextZoneTest, RoundingIntoTheNextSecondCarriesIntoTheDate)
{
    TimeStamp stamp;
    stamp.fromFields(2024, 12, 31, 23, 59, 59, 996);
    EXPECT_EQ(stamp.toText(1), shortDate(QDate(2025, 1, 1)) + " 00:00:00.0");
    EXPECT_EQ(stamp.toText(2), shortDate(QDate(2025, 1, 1)) + " 00:00:00.00");
    EXPECT_EQ(stamp.toText(3), shortDate(QDate(2024, 12, 31)) + " 23:59:59.996");
    stamp.fromFields(2024, 12, 31, 23, 59, 59, 987);
    EXPECT_EQ(stamp.toText(2), shortDate(QDate(2024, 12, 31)) + " 23:59:59.99");
    EXPECT_EQ(stamp.timeText(1), "00:00:00.0");
}

// A run of z sets the number of decimals, rounded when shorter than three and padded with zeros
// when longer. Rounding carries upwards, so 12:34:59.987 with one z becomes 12:35:00.0. A trailing
// UTC in the pattern leaves no trace in the output. U writes seconds since 1970 with three
// decimals, while u writes just the microseconds within the second: .123 gives 123000.
TEST_P(TimeTextZoneTest, FormatDateTime)
{
    const struct
    {
        QDateTime dateTime;
        const char *pattern;
        const char *expected;
    } cases[] = {
        { utc(2024, 3, 5, 12, 34, 56, 987), "hh:mm:ss.zz", "12:34:56.99" },
        { utc(2024, 3, 5, 0, 0, 5, 250), "ss.zzzz UTC", "05.2500" },
        { utc(2024, 3, 5, 12, 34, 56, 789), "hh:mm:ss.zzzzzz", "12:34:56.789000" },
        { utc(2024, 3, 5, 12, 34, 56, 7), "hh:mm:ss.zzz", "12:34:56.007" },
        { utc(2024, 3, 5, 12, 34, 56, 50), "ss.z", "56.1" }, // halves away from zero
        { utc(2024, 3, 5, 12, 34, 56, 49), "ss.z", "56.0" },
        { utc(2024, 3, 5, 12, 34, 56, 5), "ss.zz", "56.01" },
        { utc(2024, 3, 5, 12, 34, 59, 987), "hh:mm:ss.z", "12:35:00.0" },
        { utc(2024, 3, 5, 12, 34, 59, 995), "mm:ss.zz", "35:00.00" },
        { utc(2024, 3, 5, 12, 34, 56, 789), "yyyy-MM-dd hh:mm", "2024-03-05 12:34" },
        { utc(2001, 9, 9, 1, 46, 40, 123), "U", "1000000000.123" },
        { utc(2001, 9, 9, 1, 46, 40, 123), "u", "123000" },
        { utc(1970, 1, 1, 0, 0, 0, 0), "U", "0.000" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(formatDateTime(c.dateTime, c.pattern), c.expected);
    }
    EXPECT_EQ(formatTime(QTime(1, 2, 3, 456), "hh:mm:ss.zzzz"), "01:02:03.4560");
    EXPECT_EQ(formatTime(QTime(1, 2, 3, 456), "U"), "946688523.456"); // on 2000-01-01 UTC
}

TEST_P(TimeTextZoneTest, DatesAndTimesCombineAsUtc)
{
    const QDateTime expected = utc(2024, 3, 5, 12, 30, 15, 500);
    const QDateTime results[] = { parseDateTime("2024-03-05", "12:30:15.5"),
        parseDateTimeDmy("05/03/2024", "123015.5"), parseDateTimeMdy("03-05-2024", "12/30/15.5") };
    for (const QDateTime &result : results) {
        EXPECT_EQ(result, expected);
        EXPECT_EQ(result.timeSpec(), Qt::UTC);
    }
    EXPECT_FALSE(parseDateTime("05.03.2024", "12:00").isValid());
    // A time that does not read is no midnight.
    EXPECT_FALSE(parseDateTime("2024-03-05", "12:3O:15").isValid());
    EXPECT_FALSE(parseDateTimeDmy("05/03/2024", "").isValid());
}

// Every instant of the night, in the zones whose clocks skip part of it: a UTC text reads as
// that instant, with the pattern's own fields (month names of the C locale, 2-digit years of
// Qt's reading, 19yy). Also under a POSIX zone that calls itself "UTC" at another offset
// (TZ=UTC-3 is three hours east), as containers and small systems are often set.
TEST(TimeTextTest, UtcTextsReadAsUtcAtEveryLocalSkip)
{
    struct Case
    {
        const char *pattern;
        const char *text;
        QDateTime expected;
    };
    // Oslo jumps from 02:00 to 03:00 on 2026-03-29 and 1996-03-31, Lord Howe from 02:00 to 02:30
    // on 2026-10-04. These local times do not exist there, so a reading that passed through local
    // time could come out shifted.
    const Case cases[] = {
        { "yyyy-MM-dd hh:mm:ss", "2026-03-29 02:30:00", utc(2026, 3, 29, 2, 30, 0, 0) },
        { "yyyyMMddhhmm", "202610040215", utc(2026, 10, 4, 2, 15, 0, 0) },
        { "yyyy-MMM-dd hh:mm:ss", "2026-Mar-29 02:59:59", utc(2026, 3, 29, 2, 59, 59, 0) },
        { "MM/dd/yy hh:mm:ss", "03/31/96 02:00:00", utc(1996, 3, 31, 2, 0, 0, 0) },
        { "yyyy-MM-dd HH:mm:ss.zzz", "2026-10-04 02:29:59.250", utc(2026, 10, 4, 2, 29, 59, 250) }
    };
    for (const char *zone : { "UTC", "Europe/Oslo", "Australia/Lord_Howe", "UTC-3", "UTC+2" }) {
        const Testing::ScopedTimeZone scoped(zone);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(zone) + " " + c.text);
            const QDateTime read
                = parseUtcDateTime(QString::fromLatin1(c.text), QString::fromLatin1(c.pattern));
            EXPECT_EQ(read, c.expected);
            EXPECT_EQ(read.timeSpec(), Qt::UTC);
        }
        // A text that does not match stays invalid, as Qt's own reading leaves it.
        for (const char *text :
            { "", "2026-03-29 02:30", "2026-03-29 02:30:00 ", "2026-02-30 02:30:00" })
            EXPECT_FALSE(
                parseUtcDateTime(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                    .isValid())
                << text;
    }
}

// The result is a pair of valid flag and seconds of the day: 123519.25 is 12 * 3600 + 35 * 60 +
// 19.25 = 45319.25. Failure also gives 0.0, the same number as midnight, so the flag has to be
// looked at first.
TEST(TimeTextTest, NmeaTimes)
{
    const struct
    {
        const char *text;
        // When set, decimals after the third are dropped, not rounded: 235959.9999 gives
        // 86399.999, where rounding would give 86400, a full day.
        bool cut;
        bool valid;
        double seconds;
    } cases[] = {
        { "123519.25", false, true, 45319.25 },
        { "235959.9999", true, true, 86399.999 },
        { "235959.9999", false, true, 86399.9999 },
        { "235959.99", true, true, 86399.99 },
        { "000000", true, true, 0.0 },
        { "123519", false, true, 45319.0 },
        { "", true, false, 0.0 },
        { "", false, false, 0.0 },
        { "12a", false, false, 0.0 },
        { "12a", true, false, 0.0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.cut ? " cut" : ""));
        const std::pair<bool, double> result = parseNmeaTime(c.text, c.cut);
        EXPECT_EQ(result.first, c.valid);
        EXPECT_NEAR(result.second, c.seconds, 1e-9);
    }
}

// The gap to the reference year 2026 decides: more than 1000 years adds 2000, more than 50 adds
// 100, and otherwise the year stays. So 24 becomes 2024, 1975 (gap 51) becomes 2075 and 1976 (gap
// 50) is kept; 1026 (gap 1000) gets 100 and 1025 gets 2000.
TEST(TimeTextTest, TwoDigitYears)
{
    const struct
    {
        qint32 year;
        qint32 expected;
    } cases[] = { { 24, 2024 }, { 99, 2099 }, { 0, 2000 }, { 1026, 1126 }, { 1025, 3025 },
        { 1970, 2070 }, { 1975, 2075 }, { 1976, 1976 }, { 2026, 2026 }, { 2030, 2030 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(dateFromShortYear(c.year, 3, 5, 2026), QDate(c.expected, 3, 5));
    }
    // The day is checked against the expanded year: 2023 has no 29 February, 2024 has.
    EXPECT_FALSE(dateFromShortYear(23, 2, 29, 2026).isValid());
    EXPECT_TRUE(dateFromShortYear(24, 2, 29, 2026).isValid());
    // The program's own reference year: any year after 1024 makes 24 into 2024.
    EXPECT_EQ(dateFromShortYear(24, 3, 5), QDate(2024, 3, 5));
}

TEST(TimeTextTest, Dates)
{
    using Parser = QDate (*)(const QString &);
    const QDate march5(2024, 3, 5);
    const struct
    {
        Parser parse;
        const char *text;
        QDate expected;
    } cases[] = {
        { parseDateYmd, "2024-03-05", march5 },
        { parseDateYmd, "2024/03/05", march5 },
        { parseDateYmd, "20240305", march5 },
        { parseDateYmd, "24-3-5", march5 },
        { parseDateYmd, "2024-03/05", QDate() }, // two parts either way, and no compact form
        { parseDateYmd, "2024-03-05-01", QDate() },
        { parseDateYmd, "2023-02-30", QDate() },
        { parseDateYmd, "2024--05", QDate() },
        // A year that is no number would otherwise read as 0, and so as 2000.
        { parseDateYmd, "2O24-03-05", QDate() },
        { parseDateYmd, "2O24/03/05", QDate() },
        { parseDateDmy, "05/03/2O24", QDate() },
        { parseDateMdy, "03/05/2O24", QDate() },
        { parseDateDmy, "05-03-2024", march5 },
        { parseDateDmy, "5/3/2024", march5 },
        { parseDateDmy, "05032024", march5 },
        { parseDateDmy, "05.03.2024", QDate() },
        { parseDateMdy, "03/05/2024", march5 },
        { parseDateMdy, "03052024", march5 },
        { parseDateDmyShort, "050324", march5 },
        { parseDateDmyShort, "05-03-24", march5 },
        { parseDateDmyShort, "05032024", QDate() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // A QDate built from an impossible date is null and compares equal to QDate(), so the
        // failure rows need no separate check.
        EXPECT_EQ(c.parse(c.text), c.expected);
    }
}

// Bare digits are read only as hhmm or hhmmss, so 123 and 12345 fail; otherwise two or three
// fields are split at colons or slashes. Seconds may run past 59 and carry, 12:30:75 giving
// 12:31:15, but hour 25 is refused. Decimals round to milliseconds: 15.4996 s becomes 15.500.
TEST(TimeTextTest, FreeTimes)
{
    const struct
    {
        const char *text;
        QTime expected;
    } cases[] = {
        { "1230", QTime(12, 30) },
        { "123015.5", QTime(12, 30, 15, 500) },
        { "123015", QTime(12, 30, 15) },
        { "12/30/15", QTime(12, 30, 15) },
        { "12:30", QTime(12, 30) },
        { "12:30:75", QTime(12, 31, 15) },
        { "12:30:15.4996", QTime(12, 30, 15, 500) },
        { "12:30:15.0005", QTime(12, 30, 15, 1) }, // half a millisecond rounds up
        { "23:59:60.5", QTime(0, 0, 0, 500) }, // wraps at midnight as Qt does
        // A field that is there but is no number gives no time; left-out seconds read as 0.
        { "x:30", QTime() },
        { "15:O5:00", QTime() },
        { "1x:05:00", QTime() },
        { "15:05:0z", QTime() },
        { "15::00", QTime() },
        { "15:05:", QTime() },
        { "15:O5", QTime() },
        { "15O5", QTime() },
        { "15:05:00", QTime(15, 5) },
        { "12345", QTime() },
        { "123", QTime() },
        { "", QTime() },
        { "1:2:3:4", QTime() },
        { "25:00", QTime() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseTimeFree(c.text), c.expected);
    }
    // The bare digit forms belong to parseTimeFree(); this function wants separated fields.
    EXPECT_EQ(timeFromHmsText("1230"), QTime());
    // 1e12 s is 11574074 days and 01:46:40; whole days wrap away without overflow.
    EXPECT_EQ(timeFromHmsText("0:0:1e12"), QTime(1, 46, 40));
}

TEST(TimeTextTest, TimesWithPatterns)
{
    EXPECT_EQ(parseTime("12.30.15", "hh.mm.ss"), QTime(12, 30, 15));
    EXPECT_EQ(parseTime("1230", "hh.mm.ss"), QTime(12, 30)); // the free forms next
    EXPECT_EQ(parseTime("1230", ""), QTime(12, 30));
    EXPECT_FALSE(parseTime("abc", "hh.mm").isValid());

    // parseTimeText() gives seconds: u reads microseconds (1500 is 0.0015 s), U takes the number
    // as seconds, and the clock forms give seconds of the day, 12:00:01.5 being 43201.5. Midnight
    // is a true 0.0, so failure needs its own value.
    const struct
    {
        const char *text;
        const char *pattern;
        double expected;
    } cases[] = {
        { "abc", "", parseTimeTextFailed },
        { "1500", "u", 0.0015 },
        { "1000000000.5", "U", 1000000000.5 },
        { "x", "U", parseTimeTextFailed },
        { "12:00:01.5", "", 43201.5 },
        { "00.00.02", "hh.mm.ss", 2.0 },
        { "00:00", "", 0.0 },
        { "15:O5:00", "", parseTimeTextFailed },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
        // The failure value is tiny but lies 2^52 representable doubles away from 0.0, so this
        // comparison still separates it from midnight. A fixed tolerance such as 1e-9 would not.
        EXPECT_DOUBLE_EQ(parseTimeText(c.text, c.pattern), c.expected);
    }
    EXPECT_EQ(parseTimeTextFailed, 2.2250738585072014e-308);
}

// The flag changes the labels alone: true keeps the UTC prefix, false strips it. Both lists have
// to hold the same offsets, in seconds east of UTC, in the same order.
TEST(TimeTextTest, TimeZoneOffsets)
{
    const auto stripped = timeZoneOffsetList(false);
    const auto full = timeZoneOffsetList(true);
    ASSERT_FALSE(stripped.empty());
    // The loop indexes both lists by the size of one, so unequal sizes must stop the test here.
    ASSERT_EQ(stripped.size(), full.size());

    // The label checks run just when an offset turns up; without these flags a list lacking it
    // would pass unnoticed.
    bool sawOneHour = false;
    bool sawHalfHour = false;
    for (size_t i = 0; i < full.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(full[i - 1].second, full[i].second); // one entry per offset, ascending
        }
        EXPECT_EQ(stripped[i].second, full[i].second);
        EXPECT_FALSE(stripped[i].first.contains("UTC", Qt::CaseInsensitive));
        if (full[i].second == 3600) {
            sawOneHour = true;
            EXPECT_EQ(full[i].first, "UTC+01:00");
            EXPECT_EQ(stripped[i].first, "+01:00");
        }
        if (full[i].second == 19800) {
            sawHalfHour = true;
            EXPECT_EQ(stripped[i].first, "+05:30");
        }
    }
    EXPECT_TRUE(sawOneHour);
    EXPECT_TRUE(sawHalfHour);
}
