#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// Conversions between seconds since 1970-01-01 00:00:00 UTC (double), Qt's
// date and time types, date and time fields, file times, 100-ns ticks and
// GPS week and seconds.
//
// Seconds become Qt milliseconds rounded half away from zero; Qt date-times
// become seconds as milliseconds since the epoch × 0.001.
namespace Tvl::Util {

struct GpsWeekTime
{
    qint32 week = 0;
    double secondsOfWeek = 0.0;
};

// Fields and seconds
double secondsFromFields(qint32 year, qint32 month, qint32 day, qint32 hour, qint32 minute,
    qint32 second, qint32 millisecond, Qt::TimeSpec spec);
// hour:minute:00 in the time spec, plus the seconds unrounded.
double secondsFromDateTime(qint32 year, qint32 month, qint32 day, qint32 hour, qint32 minute,
    double seconds, Qt::TimeSpec spec);
double secondsFromQDateTime(const QDateTime &dateTime);
double secondsFromDateAndTime(const QDate &date, const QTime &time);
// The time of day wraps at midnight on the same date.
double secondsFromQDateAndSeconds(const QDate &date, double secondsOfDay);
double secondsFromDateAndTimeOfDay(qint32 year, qint32 month, qint32 day, double secondsOfDay);
double secondsFromYearDayAndSeconds(qint32 year, qint32 daysAfterFirstJanuary, double secondsOfDay);
double secondsOfDayFromQTime(const QTime &time);
double secondsOfDay(double seconds);
// Leaves the day start in seconds and returns the time of day.
double splitTimeOfDay(double &seconds);

// Partial times: move a time by whole hours (days) to within half an hour
// (half a day) of the reference; returns the shift that was taken off.
double alignToReferenceHour(double &time, double reference);
double alignedToReferenceHour(double time, double reference);
double alignToReferenceDay(double &time, double reference);
QDateTime dateTimeWithTimeOfDayNear(double secondsOfDay, const QDateTime &reference);
double secondsWithTimeOfDayNear(double secondsOfDay, const QDateTime &reference);

QDateTime qDateTimeFromSeconds(double seconds);
void splitSeconds(double seconds, qint32 &year, qint32 &month, qint32 &day, qint32 &hour,
    qint32 &minute, qint32 &second, qint32 &millisecond);

// File times: 100-ns ticks since 1601-01-01 00:00:00 UTC in two 32-bit halves.
QDateTime fileTimeToDateTime(quint32 lowDateTime, quint32 highDateTime);
QDateTime fileEarliestDateTime(const QString &filePath);
double fileEarliestSeconds(const QString &filePath);

// The system clock at millisecond resolution.
double currentTimeSeconds();
// UTC minus local time in seconds: negative east of Greenwich.
qint32 utcOffsetSeconds();
// Whether the time service keeps the clock synchronised.
bool isWindowsTimeSyncOn();

// GPS time: GPS-scale instants run ahead of UTC by the leap seconds.
double gpsToUnixSeconds(qint32 week, double secondsOfWeek, double leapSeconds);
double gpsMinutesToUnixSeconds(quint32 minutes, double seconds, double leapSeconds);
QDateTime gpsWeekToDateTime(qint32 week, double secondsOfWeek);
double gpsWeekToSeconds(qint32 week, double secondsOfWeek);
QDateTime gpsWeekToDateTimeLeap(qint32 week, double secondsOfWeek, qint32 leapSeconds);
double gpsWeekToSecondsLeap(qint32 week, double secondsOfWeek, qint32 leapSeconds);
QDateTime gpsSecondsToDateTime(double secondsSinceGpsEpoch);
double gpsDateTimeToUnixSeconds(const QDateTime &gpsDateTime);
double gpsSecondsToUnixSeconds(double gpsSeconds);
qint32 leapSecondsAtGpsTime(const QDateTime &gpsDateTime);
qint32 leapSecondsAtUtcDate(const QDateTime &utcDateTime);
qint32 leapSecondsAtUnixSeconds(double seconds);
GpsWeekTime unixSecondsToGpsWeek(double seconds);
QDateTime gpsWeekStart(const QDateTime &dateTime);
double gpsWeekStartSeconds(double seconds);

} // namespace Tvl::Util
