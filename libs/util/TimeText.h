#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QtGlobal>

#include <limits>
#include <utility>
#include <vector>

// Time and date texts: a formatter that extends Qt's patterns, and the parsers
// for device times, imported dates and input fields. Failures are invalid Qt
// values, a false flag or parseTimeTextFailed; nothing throws or reports.
namespace Tvl::Util {

// What parseTimeText gives when the text holds no time.
constexpr double parseTimeTextFailed = std::numeric_limits<double>::min();

// Qt's date-time patterns, plus "U" (seconds since 1970, 3 decimals), "u"
// (microseconds of the second) and a run of any number of z for the fraction
// digits; anything after the run of z is dropped. A fraction that rounds up
// to a whole second is carried into the seconds.
QString formatDateTime(const QDateTime &dateTime, const QString &pattern);
// The time on 2000-01-01 UTC, formatted as above.
QString formatTime(const QTime &time, const QString &pattern);
// "hh:mm:ss" followed by a point and that many z when there are fraction digits.
QString timePattern(unsigned int fractionDigits);

// hhmmss.sss to seconds of the day; cut keeps at most three fraction digits.
// Not valid: (false, 0).
std::pair<bool, double> parseNmeaTime(const QString &text, bool cut);

// Two-digit years become 2000-2099; years 51 to 1000 before the reference
// year move forward by a century. The reference year is the year in which
// the program started.
QDate dateFromShortYear(qint32 year, qint32 month, qint32 day);
QDate dateFromShortYear(qint32 year, qint32 month, qint32 day, qint32 referenceYear);

// Parts split at "-" or "/", or a compact text of fixed widths (8 characters,
// 6 for the short form with a two-digit year); invalid when a part is no number.
QDate parseDateYmd(const QString &text);
QDate parseDateDmy(const QString &text);
QDate parseDateMdy(const QString &text);
QDate parseDateDmyShort(const QString &text);

// h:m or h:m:s with the seconds possibly fractional or beyond 59; invalid when a part that is
// there (empty ones included) is no number.
QTime timeFromHmsText(const QString &text);
// Also hhmm, hhmmss[.ss] and h/m/s.
QTime parseTimeFree(const QString &text);
// Qt's parse with the pattern first, then the free forms.
QTime parseTime(const QString &text, const QString &pattern);
// Seconds: of the day, or with the patterns "U" and "u" the text itself as
// seconds or microseconds; parseTimeTextFailed when nothing reads.
double parseTimeText(const QString &text, const QString &pattern);

// A text of a UTC date and time read with a Qt pattern (C locale's names); valid in every
// local zone, also at an hour the local clock skips. Invalid when the text does not match.
QDateTime parseUtcDateTime(const QString &text, const QString &pattern);

// Dates and times of day combined as UTC; invalid unless both read.
QDateTime parseDateTime(const QString &dateText, const QString &timeText);
QDateTime parseDateTimeDmy(const QString &dateText, const QString &timeText);
QDateTime parseDateTimeMdy(const QString &dateText, const QString &timeText);

// One entry per distinct standard offset from UTC (seconds), ascending, named
// by the first zone met with that offset; without the prefix "UTC" unless kept.
std::vector<std::pair<QString, qint32>> timeZoneOffsetList(bool keepPrefix);

} // namespace Tvl::Util
