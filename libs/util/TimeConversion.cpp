/*
 * Nearly all conversions meet in a UTC QDateTime: the inputs are built into one, and
 * secondsFromQDateTime turns it back into double seconds. Rounding to milliseconds happens in
 * msecs64 and its saturating companion msecs32, so results built through them share one rounding
 * rule. GPS-scale instants are also held in date-times marked as UTC, and a single table of leap
 * second dates, built on first use, supplies the count that separates the two scales. That table
 * is searched by instant when coming from GPS time and by date when coming from UTC. File times
 * and the system clock pass through a record of calendar fields first.
 */
#include "util/TimeConversion.h"

#include "math/ScalarMath.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <array>
#include <cmath>
#include <ctime>
#include <limits>

namespace Tvl::Util {

namespace {

constexpr double secondsPerDay = 86400.0;
constexpr qint32 msecsPerDay = 86400000;
constexpr qint64 msecsPerGpsWeek = 604800000;
constexpr quint64 fileTicksPerDay = 864000000000ULL;
constexpr quint64 fileTicksPerMsec = 10000ULL;

// Milliseconds of a count of seconds, halves away from zero: a plain
// "+ 0.5, truncate" would put whole negative seconds one millisecond late.
qint64 msecs64(double seconds)
{
    // For -2.0 s the product is -2000, and adding 0.5 before truncating would give -1999.
    return Tvl::Math::roundToInt64(seconds * 1000.0);
}

// Qt's time-of-day arithmetic takes an int, so the count saturates at the 32-bit limits instead of
// wrapping. That leaves about 24.8 days either way, enough for a day or a GPS week of 604800000
// ms, but not for a count since an epoch, which needs msecs64.
qint32 msecs32(double seconds)
{
    return static_cast<qint32>(qBound<qint64>(
        std::numeric_limits<qint32>::min(), msecs64(seconds), std::numeric_limits<qint32>::max()));
}

// GPS-scale instants are marked Qt::UTC so that Qt adds plain 86400-second days with no daylight
// saving shifts. The mark does not mean that the leap seconds are already taken off.
const QDateTime &gpsEpoch()
{
    static const QDateTime epoch(QDate(1980, 1, 6), QTime(0, 0), Qt::UTC);
    return epoch;
}

using LeapTable = std::array<QDateTime, 18>;

// Entry k (1-based) is the GPS-scale midnight of the k-th leap second's
// date, at 00:00:k: its seconds field is the GPS - UTC count from then on.
const LeapTable &leapTable()
{
    static const LeapTable table = [] {
        const std::array<QDate, 18> dates = { QDate(1981, 7, 1), QDate(1982, 7, 1),
            QDate(1983, 7, 1), QDate(1985, 7, 1), QDate(1988, 1, 1), QDate(1990, 1, 1),
            QDate(1991, 1, 1), QDate(1992, 7, 1), QDate(1993, 7, 1), QDate(1994, 7, 1),
            QDate(1996, 1, 1), QDate(1997, 7, 1), QDate(1999, 1, 1), QDate(2006, 1, 1),
            QDate(2009, 1, 1), QDate(2012, 7, 1), QDate(2015, 7, 1), QDate(2017, 1, 1) };
        LeapTable t;
        // Index 0 becomes 1981-07-01 00:00:01 and index 17 becomes 2017-01-01 00:00:18. The dates
        // must stay in ascending order, since both searches walk back from the end and stop at the
        // first entry that is not later. A new date must go last, with both array sizes raised.
        for (std::size_t i = 0; i < dates.size(); ++i)
            t[i] = QDateTime(dates[i], QTime(0, 0, static_cast<int>(i + 1)), Qt::UTC);
        return t;
    }();
    return table;
}

// Returns how many table dates are on or before the given one: 2016-12-31 gives 17, 2017-01-01
// gives 18, and dates before 1981-07-01 give 0.
qint32 leapSecondsAtDate(const QDate &utcDate)
{
    const LeapTable &table = leapTable();
    qint32 n = static_cast<qint32>(table.size());
    while (n > 0 && utcDate < table[static_cast<std::size_t>(n - 1)].date())
        --n;
    return n;
}

// The week is widened before the multiplication so that 7 * week cannot overflow. Seconds outside
// one week simply carry on: week 2 with 1.5 s is 1980-01-20 00:00:01.500, still on the GPS scale.
QDateTime gpsWeekInstant(qint32 week, double secondsOfWeek)
{
    return gpsEpoch().addDays(7 * static_cast<qint64>(week)).addMSecs(msecs64(secondsOfWeek));
}

// Takes whole steps off time and leaves the remainder relative to the reference. With time 7500,
// reference 100 and step 3600, the difference of 7400 rounds to 7200, so time becomes 300 and 7200
// is returned. Adding the returned shift restores the former time.
double alignToStep(double &time, double reference, double step)
{
    const double shift = Tvl::Math::roundToStep(time - reference, step);
    if (shift != 0.0)
        time -= shift;
    return shift;
}

// Stand-ins for the system's file-time and system-time records.
struct FileTime
{
    quint32 lowDateTime = 0;
    quint32 highDateTime = 0;
};

struct SystemTime
{
    qint32 year = 0;
    qint32 month = 0;
    qint32 day = 0;
    qint32 hour = 0;
    qint32 minute = 0;
    qint32 second = 0;
    qint32 milliseconds = 0;
};

// Like the system conversion, it refuses counts with the top bit set.
bool fileTimeToSystemTime(const FileTime &fileTime, SystemTime &systemTime)
{
    // The high half is widened first, because shifting a 32-bit value by 32 is undefined.
    const quint64 ticks
        = (static_cast<quint64>(fileTime.highDateTime) << 32) | fileTime.lowDateTime;
    if (ticks > static_cast<quint64>(std::numeric_limits<qint64>::max()))
        return false;

    // Whole days go to the date and the rest of the day to the time, which keeps the millisecond
    // count below 86400000 and so within an int. Ticks below a millisecond are dropped:
    // 864000015000 ticks give 1601-01-02 00:00:00.001.
    const QDate date = QDate(1601, 1, 1).addDays(static_cast<qint64>(ticks / fileTicksPerDay));
    const QTime time = QTime::fromMSecsSinceStartOfDay(
        static_cast<int>((ticks % fileTicksPerDay) / fileTicksPerMsec));
    if (!date.isValid() || !time.isValid())
        return false;

    // The fields are written only after both checks, so a refused count leaves the caller's record
    // as it was.
    systemTime.year = date.year();
    systemTime.month = date.month();
    systemTime.day = date.day();
    systemTime.hour = time.hour();
    systemTime.minute = time.minute();
    systemTime.second = time.second();
    systemTime.milliseconds = time.msec();
    return true;
}

// The system clock read through its precise source (CLOCK_REALTIME as a
// file time), or through the ordinary UTC clock should that fail.
class PreciseSystemClock
{
public:
    void systemTime(SystemTime &result) const
    {
        FileTime fileTime;
        if (preciseFileTime(fileTime) && fileTimeToSystemTime(fileTime, result))
            return;

        // The clock is read once and all fields are taken from that reading. Separate readings
        // could straddle a second or midnight and mix two instants.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        result.year = now.date().year();
        result.month = now.date().month();
        result.day = now.date().day();
        result.hour = now.time().hour();
        result.minute = now.time().minute();
        result.second = now.time().second();
        result.milliseconds = now.time().msec();
    }

private:
    static bool preciseFileTime(FileTime &fileTime)
    {
        // 100-ns ticks from 1601-01-01 to 1970-01-01.
        constexpr quint64 unixEpochTicks = 116444736000000000ULL;
        timespec now {};
        // A negative second count would wrap to a huge value in the unsigned sum below, so clocks
        // set before 1970 go to the fallback.
        if (clock_gettime(CLOCK_REALTIME, &now) != 0 || now.tv_sec < 0)
            return false;
        // One second and 250 ns after 1970 give 116444736000000000 + 10000000 + 2 ticks; the
        // remaining 50 ns are dropped.
        const quint64 ticks = unixEpochTicks + static_cast<quint64>(now.tv_sec) * 10000000ULL
            + static_cast<quint64>(now.tv_nsec) / 100ULL;
        fileTime.lowDateTime = static_cast<quint32>(ticks & 0xFFFFFFFFULL);
        fileTime.highDateTime = static_cast<quint32>(ticks >> 32);
        return true;
    }
};

const PreciseSystemClock &preciseSystemClock()
{
    static const PreciseSystemClock clock;
    return clock;
}

} // namespace

// On a valid date, an invalid time such as hour 24 is taken by Qt as midnight of that date.
double secondsFromFields(qint32 year, qint32 month, qint32 day, qint32 hour, qint32 minute,
    qint32 second, qint32 millisecond, Qt::TimeSpec spec)
{
    return secondsFromQDateTime(
        QDateTime(QDate(year, month, day), QTime(hour, minute, second, millisecond), spec));
}

double secondsFromDateTime(qint32 year, qint32 month, qint32 day, qint32 hour, qint32 minute,
    double seconds, Qt::TimeSpec spec)
{
    // Adding the seconds outside Qt keeps fractions finer than a millisecond and lets the count
    // run past the minute: 12:30 with 75.0004 s is 12:31:15.0004.
    return secondsFromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute), spec))
        + seconds;
}

double secondsFromQDateTime(const QDateTime &dateTime)
{
    return static_cast<double>(dateTime.toMSecsSinceEpoch()) * 0.001;
}

double secondsFromDateAndTime(const QDate &date, const QTime &time)
{
    return secondsFromQDateTime(QDateTime(date, time, Qt::UTC));
}

double secondsFromQDateAndSeconds(const QDate &date, double secondsOfDay)
{
    // QTime wraps within the day and the date never moves: 90000 s gives 01:00 and -1 s gives
    // 23:59:59, both on the given date.
    return secondsFromDateAndTime(date, QTime(0, 0).addMSecs(msecs32(secondsOfDay)));
}

double secondsFromDateAndTimeOfDay(qint32 year, qint32 month, qint32 day, double secondsOfDay)
{
    return secondsFromQDateAndSeconds(QDate(year, month, day), secondsOfDay);
}

// The day number counts from zero: 0 is 1 January, and 59 is 29 February in 2024 but 1 March in
// 2023.
double secondsFromYearDayAndSeconds(qint32 year, qint32 daysAfterFirstJanuary, double secondsOfDay)
{
    return secondsFromQDateAndSeconds(
        QDate(year, 1, 1).addDays(daysAfterFirstJanuary), secondsOfDay);
}

double secondsOfDayFromQTime(const QTime &time)
{
    // Midnight gives 0.0 as well, so a caller that must tell the two apart has to test the time
    // first.
    if (!time.isValid())
        return 0.0;
    return static_cast<double>(time.msecsSinceStartOfDay()) * 0.001;
}

// fmod keeps the sign of its input, so an instant before 1970 gives a negative result: -1.0 stays
// -1.0.
double secondsOfDay(double seconds)
{
    return std::fmod(seconds, secondsPerDay);
}

double splitTimeOfDay(double &seconds)
{
    // The two parts add up to the input: 90000.5 is split into 86400 in seconds and a returned
    // 3600.5.
    const double timeOfDay = std::fmod(seconds, secondsPerDay);
    seconds -= timeOfDay;
    return timeOfDay;
}

double alignToReferenceHour(double &time, double reference)
{
    return alignToStep(time, reference, 3600.0);
}

double alignedToReferenceHour(double time, double reference)
{
    alignToReferenceHour(time, reference);
    return time;
}

double alignToReferenceDay(double &time, double reference)
{
    return alignToStep(time, reference, secondsPerDay);
}

// Puts the time of day on the reference's date, then moves it by one day if that lies more than
// twelve hours away. With reference 2024-03-10 23:50 and 600 s, the first try of 00:10 that day is
// 85200 s too early, so the result is 2024-03-11 00:10. At exactly twelve hours the reference's
// date is kept. The reference has to be in UTC, since its date is joined to a UTC time.
QDateTime dateTimeWithTimeOfDayNear(double secondsOfDay, const QDateTime &reference)
{
    // The remainder keeps the count in the range QTime accepts, so 86400 s is read as midnight.
    const qint32 msecs = msecs32(secondsOfDay) % msecsPerDay;
    // A negative count is no time of day: the date's midnight stands in.
    const QTime time = msecs < 0 ? QTime(0, 0) : QTime::fromMSecsSinceStartOfDay(msecs);
    QDateTime result(reference.date(), time, Qt::UTC);

    const qint64 apart = reference.secsTo(result);
    if (apart > 43200)
        result = result.addDays(-1);
    else if (apart < -43200)
        result = result.addDays(1);
    return result;
}

double secondsWithTimeOfDayNear(double secondsOfDay, const QDateTime &reference)
{
    return static_cast<double>(
               dateTimeWithTimeOfDayNear(secondsOfDay, reference).toMSecsSinceEpoch())
        / 1000.0;
}

QDateTime qDateTimeFromSeconds(double seconds)
{
    return QDateTime::fromMSecsSinceEpoch(msecs64(seconds), Qt::UTC);
}

void splitSeconds(double seconds, qint32 &year, qint32 &month, qint32 &day, qint32 &hour,
    qint32 &minute, qint32 &second, qint32 &millisecond)
{
    // Rounding to milliseconds before the split lets the carry reach all fields: 59.9996 gives
    // minute 1, second 0 and millisecond 0, not second 59 with 1000 milliseconds.
    const QDateTime dateTime = qDateTimeFromSeconds(seconds);
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    year = date.year();
    month = date.month();
    day = date.day();
    hour = time.hour();
    minute = time.minute();
    second = time.second();
    millisecond = time.msec();
}

QDateTime fileTimeToDateTime(quint32 lowDateTime, quint32 highDateTime)
{
    SystemTime st;
    if (!fileTimeToSystemTime({ lowDateTime, highDateTime }, st))
        return QDateTime();
    return QDateTime(QDate(st.year, st.month, st.day),
        QTime(st.hour, st.minute, st.second, st.milliseconds), Qt::UTC);
}

QDateTime fileEarliestDateTime(const QString &filePath)
{
    const QFileInfo info(filePath);
    const QDateTime created = info.birthTime().toUTC();
    const QDateTime modified = info.lastModified().toUTC();
    // Not every file system records a creation time; an invalid one would
    // otherwise order first.
    if (!created.isValid())
        return modified;
    if (!modified.isValid())
        return created;
    // Both times were brought to UTC above, so the result is in UTC whichever is taken. When
    // neither is valid, the first test has already returned an invalid date-time.
    return modified < created ? modified : created;
}

double fileEarliestSeconds(const QString &filePath)
{
    return secondsFromQDateTime(fileEarliestDateTime(filePath));
}

double currentTimeSeconds()
{
    SystemTime st;
    preciseSystemClock().systemTime(st);
    return secondsFromDateTime(st.year, st.month, st.day, st.hour, st.minute,
        st.milliseconds * 0.001 + st.second, Qt::UTC);
}

// Two hours ahead of UTC, Qt reports 7200 and this returns -7200; adding the result to local time
// gives UTC.
qint32 utcOffsetSeconds()
{
    // The zone's own offset at this instant: reading the UTC fields as a local time would take
    // the offset in force hours away, or none inside a skipped hour.
    return -QDateTime::currentDateTime().offsetFromUtc();
}

// The time service's registry key lives in the system-wide settings file
// Registry/HKEY_LOCAL_MACHINE.ini under the key's path.
bool isWindowsTimeSyncOn()
{
    QSettings registry(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Registry"),
        QStringLiteral("HKEY_LOCAL_MACHINE"));
    registry.beginGroup(QStringLiteral("SYSTEM/ControlSet001/Services/W32Time/Parameters"));
    // Without this test, a missing file or key would yield a value other than NoSync and be
    // reported as synchronised.
    if (registry.childKeys().isEmpty())
        return false;
    return registry.value(QStringLiteral("Type")).toString() != QLatin1String("NoSync");
}

// The leap seconds are taken off before rounding, so they may have a fraction. Week 1 with 10 s
// and 18 leap seconds gives 315964800 + 604800 - 8 = 316569592.
double gpsToUnixSeconds(qint32 week, double secondsOfWeek, double leapSeconds)
{
    return secondsFromQDateTime(gpsEpoch()
                                    .addDays(7 * static_cast<qint64>(week))
                                    .addMSecs(msecs32(secondsOfWeek - leapSeconds)));
}

double gpsMinutesToUnixSeconds(quint32 minutes, double seconds, double leapSeconds)
{
    // The minutes are converted before the multiplication, as minutes times 60 can exceed 32 bits.
    // The sum counts from the GPS epoch, hence msecs64 below.
    const double sinceEpoch = static_cast<double>(minutes) * 60.0 + seconds - leapSeconds;
    return secondsFromQDateTime(gpsEpoch().addMSecs(msecs64(sinceEpoch)));
}

// Week 1930 starts at 2017-01-01 00:00:00 on the GPS scale. Second 18 has 18 leap seconds taken
// off and gives UTC midnight. Second 17, the leap second itself, has 17 taken off and gives
// midnight too, because Qt has no 23:59:60.
QDateTime gpsWeekToDateTime(qint32 week, double secondsOfWeek)
{
    const QDateTime gps = gpsWeekInstant(week, secondsOfWeek);
    return gps.addSecs(-leapSecondsAtGpsTime(gps));
}

double gpsWeekToSeconds(qint32 week, double secondsOfWeek)
{
    return secondsFromQDateTime(gpsWeekToDateTime(week, secondsOfWeek));
}

// Uses the caller's leap second count and leaves the table aside. The count is widened before the
// sign change, since the lowest 32-bit value has no positive counterpart.
QDateTime gpsWeekToDateTimeLeap(qint32 week, double secondsOfWeek, qint32 leapSeconds)
{
    return gpsWeekInstant(week, secondsOfWeek).addSecs(-static_cast<qint64>(leapSeconds));
}

double gpsWeekToSecondsLeap(qint32 week, double secondsOfWeek, qint32 leapSeconds)
{
    return secondsFromQDateTime(gpsWeekToDateTimeLeap(week, secondsOfWeek, leapSeconds));
}

QDateTime gpsSecondsToDateTime(double secondsSinceGpsEpoch)
{
    const QDateTime gps = gpsEpoch().addMSecs(msecs64(secondsSinceGpsEpoch));
    return gps.addSecs(-leapSecondsAtGpsTime(gps));
}

double gpsDateTimeToUnixSeconds(const QDateTime &gpsDateTime)
{
    return secondsFromQDateTime(gpsDateTime) - leapSecondsAtGpsTime(gpsDateTime);
}

// The input counts from 1970 on the GPS scale, unlike that of gpsSecondsToDateTime, which counts
// from 1980-01-06. Confusing the two shifts the result by 315964800 s.
double gpsSecondsToUnixSeconds(double gpsSeconds)
{
    const QDateTime gps = qDateTimeFromSeconds(gpsSeconds);
    return secondsFromQDateTime(gps) - leapSecondsAtGpsTime(gps);
}

// Expects an instant on the GPS scale. Given a UTC one, it would see the newest step 18 s late, as
// the last entry is 00:00:18 and not midnight.
qint32 leapSecondsAtGpsTime(const QDateTime &gpsDateTime)
{
    // Newest first: current times are settled after one comparison.
    const LeapTable &table = leapTable();
    qint32 n = static_cast<qint32>(table.size());
    while (n > 0 && gpsDateTime < table[static_cast<std::size_t>(n - 1)])
        --n;
    return n;
}

qint32 leapSecondsAtUtcDate(const QDateTime &utcDateTime)
{
    return leapSecondsAtDate(utcDateTime.toUTC().date());
}

qint32 leapSecondsAtUnixSeconds(double seconds)
{
    // The rounding to milliseconds comes first, so 1483228799.9996 already counts as 2017-01-01
    // and gives 18.
    return leapSecondsAtUtcDate(qDateTimeFromSeconds(seconds));
}

// Reverses gpsWeekToSeconds to the millisecond: 1483228800, which is 2017-01-01 in UTC, becomes
// 00:00:18 on the GPS scale and so week 1930 with 18.0 s.
GpsWeekTime unixSecondsToGpsWeek(double seconds)
{
    const QDateTime utc = qDateTimeFromSeconds(seconds);
    const QDateTime gps = utc.addSecs(leapSecondsAtDate(utc.date()));
    const double msecs = static_cast<double>(gpsEpoch().msecsTo(gps));
    // Truncation goes towards zero, so an instant one second before the GPS epoch is week 0 with
    // -1.0 s.
    const double weeks = std::trunc(msecs / static_cast<double>(msecsPerGpsWeek));

    GpsWeekTime result;
    result.week = static_cast<qint32>(weeks);
    result.secondsOfWeek = (msecs - weeks * static_cast<double>(msecsPerGpsWeek)) * 0.001;
    return result;
}

// No leap seconds are applied, so the result is on the same scale as the input. 1980-01-15 lies
// nine days after the epoch, which holds one whole week, and gives 1980-01-13.
QDateTime gpsWeekStart(const QDateTime &dateTime)
{
    const qint64 weeks = gpsEpoch().msecsTo(dateTime) / msecsPerGpsWeek;
    return gpsEpoch().addMSecs(weeks * msecsPerGpsWeek);
}

double gpsWeekStartSeconds(double seconds)
{
    return secondsFromQDateTime(gpsWeekStart(qDateTimeFromSeconds(seconds)));
}

} // namespace Tvl::Util
