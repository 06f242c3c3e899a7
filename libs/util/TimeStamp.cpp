#include "util/TimeStamp.h"

#include "util/TimeConversion.h"

#include <cmath>

namespace Tvl::Util {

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
    if (secondsOfDay > 86400.0)
        secondsOfDay = std::fmod(secondsOfDay, 86400.0);
    m_seconds = secondsFromFields(year, month, day, 0, 0, 0, 0, Qt::UTC) + secondsOfDay;
}

void TimeStamp::setFromTicks(quint64 ticks)
{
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

} // namespace Tvl::Util
