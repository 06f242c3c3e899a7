/*
 * Keeps an instant as one double of UTC seconds and leaves the calendar work to the conversion
 * functions. The setters overwrite that number, and the readers test isValid before they build a
 * date-time from it. The texts are made in two halves, a date in the system locale and a time
 * through formatTime, which have to agree when rounding crosses midnight.
 */
#include "util/TimeStamp.h"

#include "util/TimeConversion.h"
#include "util/TimeText.h"

#include <QLocale>

#include <cmath>

namespace Tvl::Util {

namespace {

QString invalidText()
{
    return QStringLiteral("<Invalid>");
}

QString shortDateText(const QDate &date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

} // namespace

void TimeStamp::fromFields(qint32 year, qint32 month, qint32 day, qint32 hour, qint32 minute,
    qint32 second, qint32 millisecond)
{
    m_seconds = secondsFromFields(year, month, day, hour, minute, second, millisecond, Qt::UTC);
}

void TimeStamp::fromFieldsAndSeconds(
    qint32 year, qint32 month, qint32 day, qint32 hour, qint32 minute, double seconds)
{
    m_seconds = secondsFromDateTime(year, month, day, hour, minute, seconds, Qt::UTC);
}

void TimeStamp::fromDateAndSeconds(qint32 year, qint32 month, qint32 day, double secondsOfDay)
{
    // Exactly 86400 is let through and gives midnight of the next date, while 86401 becomes
    // 00:00:01 on the given date.
    if (secondsOfDay > 86400.0)
        secondsOfDay = std::fmod(secondsOfDay, 86400.0);
    m_seconds = secondsFromFields(year, month, day, 0, 0, 0, 0, Qt::UTC) + secondsOfDay;
}

void TimeStamp::setFromTicks(quint64 ticks)
{
    // The start of year 1 is a large negative count of seconds, to which the ticks are added. Tick
    // counts near 6e17 are beyond what a double holds exactly, so the last microseconds are
    // rounded.
    m_seconds
        = secondsFromDateTime(1, 1, 1, 0, 0, 0.0, Qt::UTC) + static_cast<double>(ticks) * 1e-7;
}

double TimeStamp::setFromQDateTime(const QDateTime &dateTime)
{
    m_seconds = secondsFromQDateTime(dateTime);
    return m_seconds;
}

void TimeStamp::setToNow()
{
    m_seconds = secondsFromQDateTime(QDateTime::currentDateTimeUtc());
}

void TimeStamp::setFromDate(const QDate &date)
{
    m_seconds = secondsFromDateAndTime(date, QTime(0, 0));
}

void TimeStamp::setTimeOfDayNear(const QDateTime &reference, double secondsOfDay)
{
    m_seconds = secondsWithTimeOfDayNear(secondsOfDay, reference);
}

TimeStamp TimeStamp::withTimeOfDay(double secondsOfDay) const
{
    // Without a date to stay near there is no instant to give.
    TimeStamp result;
    if (isValid())
        result.m_seconds = secondsWithTimeOfDayNear(secondsOfDay, toQDateTime());
    return result;
}

void TimeStamp::add(double seconds)
{
    if (isValid())
        m_seconds += seconds;
    else
        m_seconds = seconds;
}

QDateTime TimeStamp::toQDateTime() const
{
    // The invalid marker must not reach the conversion, where multiplying it by 1000 would
    // overflow to minus infinity.
    return isValid() ? qDateTimeFromSeconds(m_seconds) : QDateTime();
}

QDate TimeStamp::date() const
{
    return isValid() ? toQDateTime().date() : QDate();
}

QTime TimeStamp::time() const
{
    return isValid() ? toQDateTime().time() : QTime();
}

QString TimeStamp::dateText() const
{
    return isValid() ? shortDateText(date()) : invalidText();
}

QString TimeStamp::timeText(unsigned int fractionDigits) const
{
    // A fraction rounded up just before midnight shows as 00:00:00 here with no sign of the new
    // date; toText covers that case.
    return isValid() ? formatTime(time(), timePattern(fractionDigits)) : invalidText();
}

QString TimeStamp::toText(unsigned int fractionDigits) const
{
    if (!isValid())
        return invalidText();
    // Round before splitting, so that a fraction carried into the next second
    // also carries into the date at midnight.
    QDateTime dateTime = toQDateTime();
    // With one digit, 970 ms becomes (970 + 50) / 100 * 100 = 1000, so 30 ms are added and the
    // next second begins. Three or more digits show the milliseconds exactly, and with none the
    // fraction is cut off.
    if (fractionDigits == 1 || fractionDigits == 2) {
        const int step = fractionDigits == 1 ? 100 : 10;
        const int msecs = dateTime.time().msec();
        dateTime = dateTime.addMSecs((msecs + step / 2) / step * step - msecs);
    }
    return shortDateText(dateTime.date()) + QLatin1Char(' ')
        + formatTime(dateTime.time(), timePattern(fractionDigits));
}

} // namespace Tvl::Util
