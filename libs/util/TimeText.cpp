/*
 * Turns date and time texts into Qt values and back. The date readers differ only in field order
 * and compact widths and share parseDate, which ends in dateFromShortYear to complete short years.
 * Time texts go through parseTimeFree, which brings its accepted forms to colon-separated fields
 * for timeFromHmsText. Failure is reported through invalid Qt values, a false flag or
 * parseTimeTextFailed, so callers must check before using a result. Formatting does its own
 * rounding of the fraction in formatDateTime, which the time-only functions use too.
 */
#include "util/TimeText.h"

#include "math/ScalarMath.h"
#include "util/TimeConversion.h"

#include <QLocale>
#include <QStringList>
#include <QTimeZone>

#include <cmath>
#include <map>

namespace Tvl::Util {

namespace {

// Fixed for the whole run, so that a two-digit year reads the same all day.
const qint32 referenceYear = QDate::currentDate().year();

constexpr qint64 msecsPerDay = 86400000;

// Milliseconds with n fraction digits, rounded half up; may reach 10^n for n < 3.
qint64 scaledFraction(int msecs, int digits)
{
    if (digits >= 3)
        return msecs;
    // One digit gives a divisor of 100, so 970 ms becomes 1020 / 100 = 10, which no longer fits
    // the one digit. formatDateTime carries that case into the next second before it asks for the
    // text.
    qint64 divisor = 1;
    for (int i = digits; i < 3; ++i)
        divisor *= 10;
    return (msecs + divisor / 2) / divisor;
}

QString fractionText(int msecs, int digits)
{
    // Digits beyond the third are filled with zeros: 5 ms with five digits is 00500.
    if (digits >= 3)
        return QStringLiteral("%1").arg(msecs, 3, 10, QLatin1Char('0'))
            + QString(digits - 3, QLatin1Char('0'));
    return QStringLiteral("%1").arg(scaledFraction(msecs, digits), digits, 10, QLatin1Char('0'));
}

QStringList dateParts(const QString &text, const int compactWidths[3])
{
    QStringList parts = text.split(QLatin1Char('-'), Qt::KeepEmptyParts);
    // Empty parts are kept so that a text such as 2024--15 still has three fields and then fails
    // on the empty one, instead of having its fields shift.
    if (parts.size() < 3)
        parts = text.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    if (parts.size() >= 3)
        return parts;

    parts.clear();
    const int total = compactWidths[0] + compactWidths[1] + compactWidths[2];
    // Without separators, only the exact total length is cut up: 20240315 with widths 4, 2, 2
    // gives 2024, 03 and 15. Other lengths leave the list empty, which parseDate rejects.
    if (text.size() == total) {
        int start = 0;
        for (int i = 0; i < 3; ++i) {
            parts << text.mid(start, compactWidths[i]);
            start += compactWidths[i];
        }
    }
    return parts;
}

// A field that is there but is no number gives no date or time: read as 0 it would put a
// damaged line at midnight, or in the year 2000.
bool readField(const QString &text, qint32 &value)
{
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

enum class DateOrder
{
    Ymd,
    Dmy,
    Mdy
};

// Brings the three fields into year, month, day order. Ranges are left to QDate, so month 13 also
// comes back as an invalid date.
QDate parseDate(const QString &text, DateOrder order, const int compactWidths[3])
{
    const QStringList parts = dateParts(text, compactWidths);
    if (parts.size() != 3)
        return QDate();
    qint32 a = 0;
    qint32 b = 0;
    qint32 c = 0;
    if (!readField(parts[0], a) || !readField(parts[1], b) || !readField(parts[2], c))
        return QDate();
    switch (order) {
    case DateOrder::Ymd:
        return dateFromShortYear(a, b, c);
    case DateOrder::Dmy:
        return dateFromShortYear(c, b, a);
    case DateOrder::Mdy:
        return dateFromShortYear(c, a, b);
    }
    return QDate();
}

// Qt would make a valid date with an invalid time into midnight.
QDateTime combineUtc(const QDate &date, const QString &timeText)
{
    const QTime time = parseTimeFree(timeText);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

QString formatDateTime(const QDateTime &dateTime, const QString &pattern)
{
    if (pattern == QLatin1String("U"))
        return QString::number(secondsFromQDateTime(dateTime), 'f', 3);
    if (pattern == QLatin1String("u")) {
        const double seconds = secondsFromQDateTime(dateTime);
        // Gives the microseconds within the second. Using floor keeps them positive before 1970:
        // -0.25 s lies 0.75 s after -1 and gives 750000.
        return QString::number((seconds - std::floor(seconds)) * 1000000.0, 'f', 0);
    }

    // The fraction is written here and not by Qt, which neither rounds nor pads to a chosen number
    // of digits. The run of z must end the pattern, as what follows it is not output.
    const int first = pattern.indexOf(QLatin1Char('z'));
    if (first < 0)
        return dateTime.toString(pattern);

    int digits = 0;
    while (first + digits < pattern.size() && pattern[first + digits] == QLatin1Char('z'))
        ++digits;

    QDateTime shown = dateTime;
    int msecs = dateTime.time().msec();
    // The carry starts at 950 ms with one digit and at 995 ms with two.
    if (digits < 3 && scaledFraction(msecs, digits) >= (digits == 1 ? 10 : 100)) {
        // 59.97 with one digit is 00.0 of the next minute, not 59.10.
        shown = dateTime.addMSecs(1000 - msecs);
        msecs = 0;
    }
    return shown.toString(pattern.left(first)) + fractionText(msecs, digits);
}

QString formatTime(const QTime &time, const QString &pattern)
{
    // The date only carries the time. If 23:59:59.97 is rounded to one digit, the date moves on
    // unseen and the text reads 00:00:00.0.
    return formatDateTime(QDateTime(QDate(2000, 1, 1), time, Qt::UTC), pattern);
}

QString timePattern(unsigned int fractionDigits)
{
    QString pattern = QStringLiteral("hh:mm:ss");
    if (fractionDigits > 0)
        pattern += QLatin1Char('.') + QString(int(fractionDigits), QLatin1Char('z'));
    return pattern;
}

std::pair<bool, double> parseNmeaTime(const QString &text, bool cut)
{
    if (text.isEmpty())
        return { false, 0.0 };

    QString number = text;
    if (cut) {
        const int point = number.lastIndexOf(QLatin1Char('.'));
        // The extra decimals are cut, not rounded: 1.23456 becomes 1.234.
        if (point >= 0 && number.size() - point - 1 > 3)
            number.truncate(point + 4);
    }

    bool ok = false;
    double v = number.toDouble(&ok);
    if (!ok)
        return { false, 0.0 };
    // The digits hhmmss are taken apart as one number: 123519.5 gives 12 hours and 3519.5, then 35
    // minutes and 19.5 s, in all 45319.5. The fields are not checked against 24 or 60.
    const double hours = std::trunc(v / 10000.0);
    v -= hours * 10000.0;
    const double minutes = std::trunc(v * 0.01);
    return { true, v - minutes * 100.0 + (minutes * 60.0 + hours * 3600.0) };
}

QDate dateFromShortYear(qint32 year, qint32 month, qint32 day)
{
    return dateFromShortYear(year, month, day, referenceYear);
}

QDate dateFromShortYear(qint32 year, qint32 month, qint32 day, qint32 reference)
{
    // 64 bits, so that no year can overflow the difference.
    const qint64 behind = qint64(reference) - year;
    // Against reference 2024, year 5 is 2019 behind and becomes 2005, 1924 is 100 behind and
    // becomes 2024, and 1999 stays. At most one of the two corrections is applied.
    if (behind > 1000)
        year += 2000;
    else if (behind > 50)
        year += 100;
    return QDate(year, month, day);
}

QDate parseDateYmd(const QString &text)
{
    static const int widths[3] = { 4, 2, 2 };
    return parseDate(text, DateOrder::Ymd, widths);
}

QDate parseDateDmy(const QString &text)
{
    static const int widths[3] = { 2, 2, 4 };
    return parseDate(text, DateOrder::Dmy, widths);
}

QDate parseDateMdy(const QString &text)
{
    static const int widths[3] = { 2, 2, 4 };
    return parseDate(text, DateOrder::Mdy, widths);
}

QDate parseDateDmyShort(const QString &text)
{
    // The widths matter only without separators: 150324 is day 15, month 3 and year 24, which is
    // then completed.
    static const int widths[3] = { 2, 2, 2 };
    return parseDate(text, DateOrder::Dmy, widths);
}

QTime timeFromHmsText(const QString &text)
{
    QStringList parts = text.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() == 2)
        parts << QStringLiteral("0");
    if (parts.size() != 3)
        return QTime();

    qint32 hours = 0;
    qint32 minutes = 0;
    bool secondsRead = false;
    const double seconds = parts[2].toDouble(&secondsRead);
    if (!readField(parts[0], hours) || !readField(parts[1], minutes) || !secondsRead)
        return QTime();
    // Qt wraps added milliseconds at midnight; wrapping first keeps huge
    // second counts within an int.
    const qint64 msecs = Math::roundToInt64(Math::roundToDecimals(seconds * 1000.0, 0));
    // Hours and minutes must form a valid time, as adding to an invalid QTime leaves it invalid.
    // Seconds may run over: 10:20:75.5 gives 10:21:15.500.
    return QTime(hours, minutes, 0).addMSecs(int(msecs % msecsPerDay));
}

QTime parseTimeFree(const QString &text)
{
    if (text.contains(QLatin1Char(':')))
        return timeFromHmsText(text);

    QString copy = text;
    if (copy.contains(QLatin1Char('/'))) {
        copy.replace(QLatin1Char('/'), QLatin1Char(':'));
    } else if (copy.size() == 4) {
        copy.insert(2, QLatin1Char(':'));
    } else if (copy.size() >= 6) {
        // The later colon goes in first, so the earlier insertion cannot shift its place: 123519.5
        // becomes 12:35:19.5. A text of five characters, or fewer than four, gets no colon and is
        // refused.
        copy.insert(4, QLatin1Char(':'));
        copy.insert(2, QLatin1Char(':'));
    }
    return timeFromHmsText(copy);
}

// The pattern is only a first try; a text that does not match it may still be read in one of the
// free forms.
QTime parseTime(const QString &text, const QString &pattern)
{
    if (!pattern.isEmpty()) {
        const QTime time = QTime::fromString(text, pattern);
        if (time.isValid())
            return time;
    }
    return parseTimeFree(text);
}

double parseTimeText(const QString &text, const QString &pattern)
{
    if (pattern == QLatin1String("U") || pattern == QLatin1String("u")) {
        // A text that is no number is no time, not 1970.
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok)
            return parseTimeTextFailed;
        // These two patterns give an absolute count of seconds, whereas the others give seconds
        // since midnight, so the caller must know the pattern to interpret the result.
        return pattern == QLatin1String("U") ? value : value * 1e-6;
    }
    const QTime time = parseTime(text, pattern);
    if (!time.isValid())
        return parseTimeTextFailed;
    return time.msecsSinceStartOfDay() * 0.001;
}

QDateTime parseUtcDateTime(const QString &text, const QString &pattern)
{
    // Qt builds a zoneless text as local time, which has no instant in a skipped hour; marked
    // Z it is read as UTC. Not "UTC": Qt takes that for the local zone where TZ names itself so
    // (TZ=UTC-3).
    return QLocale::c().toDateTime(text + QStringLiteral(" Z"), pattern + QStringLiteral(" t"));
}

QDateTime parseDateTime(const QString &dateText, const QString &timeText)
{
    return combineUtc(parseDateYmd(dateText), timeText);
}

QDateTime parseDateTimeDmy(const QString &dateText, const QString &timeText)
{
    return combineUtc(parseDateDmy(dateText), timeText);
}

QDateTime parseDateTimeMdy(const QString &dateText, const QString &timeText)
{
    return combineUtc(parseDateMdy(dateText), timeText);
}

std::vector<std::pair<QString, qint32>> timeZoneOffsetList(bool keepPrefix)
{
    const QDateTime now = QDateTime::currentDateTime();
    std::map<qint32, QString> byOffset;
    const QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
    for (const QByteArray &id : ids) {
        const QTimeZone zone(id);
        if (!zone.isValid())
            continue;
        const qint32 offset = zone.standardTimeOffset(now);
        // Many zones share an offset, and the first valid one in Qt's list supplies the name.
        // Standard time is used for both offset and name, so daylight saving in force now does not
        // alter the list.
        if (byOffset.count(offset))
            continue;
        QString name = zone.displayName(QTimeZone::StandardTime, QTimeZone::OffsetName, QLocale());
        if (!keepPrefix)
            name.remove(QStringLiteral("UTC"), Qt::CaseInsensitive);
        byOffset.emplace(offset, name);
    }
    std::vector<std::pair<QString, qint32>> list;
    list.reserve(byOffset.size());
    // The map is ordered by its key, so the list runs from the westernmost offset to the
    // easternmost.
    for (const auto &entry : byOffset)
        list.emplace_back(entry.second, entry.first);
    return list;
}

} // namespace Tvl::Util
