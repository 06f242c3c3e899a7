#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QtGlobal>

#include <limits>

namespace Tvl::Util {

// Seconds since 1970-01-01 00:00:00 UTC, or invalid. Comparisons are of the
// raw values, so an invalid stamp orders before every valid one.
class TimeStamp
{
public:
    TimeStamp() = default;

    void clear() { m_seconds = invalidSeconds; }
    bool isValid() const { return m_seconds != invalidSeconds; }

    bool operator==(const TimeStamp &other) const { return m_seconds == other.m_seconds; }
    bool operator!=(const TimeStamp &other) const { return m_seconds != other.m_seconds; }
    bool operator<(const TimeStamp &other) const { return m_seconds < other.m_seconds; }
    bool operator<=(const TimeStamp &other) const { return m_seconds <= other.m_seconds; }
    bool operator>(const TimeStamp &other) const { return m_seconds > other.m_seconds; }
    bool operator>=(const TimeStamp &other) const { return m_seconds >= other.m_seconds; }

    void set(double seconds) { m_seconds = seconds; }
    // Fields in UTC.
    void fromFields(qint32 year, qint32 month, qint32 day, qint32 hour, qint32 minute,
        qint32 second, qint32 millisecond);
    void fromFieldsAndSeconds(
        qint32 year, qint32 month, qint32 day, qint32 hour, qint32 minute, double seconds);
    // Seconds of the day beyond 86400 are taken modulo 86400.
    void fromDateAndSeconds(qint32 year, qint32 month, qint32 day, double secondsOfDay);
    // 100-ns ticks since 0001-01-01 00:00:00 UTC.
    void setFromTicks(quint64 ticks);
    double setFromQDateTime(const QDateTime &dateTime);
    void setToNow();
    void setFromDate(const QDate &date);
    // The instant with that time of day nearest the reference.
    void setTimeOfDayNear(const QDateTime &reference, double secondsOfDay);
    // Invalid for an invalid stamp.
    TimeStamp withTimeOfDay(double secondsOfDay) const;
    // An invalid stamp takes the value instead.
    void add(double seconds);

    // 0.0 when invalid.
    double seconds() const { return isValid() ? m_seconds : 0.0; }
    // UTC; invalid values when the stamp is invalid.
    QDateTime toQDateTime() const;
    QDate date() const;
    QTime time() const;

    // Display texts in UTC; "<Invalid>" for an invalid stamp.
    // The date in the system locale's short format.
    QString dateText() const;
    QString timeText(unsigned int fractionDigits) const;
    // Date text, a blank and time text.
    QString toText(unsigned int fractionDigits) const;

private:
    static constexpr double invalidSeconds = std::numeric_limits<double>::lowest();

    double m_seconds = invalidSeconds;
};

} // namespace Tvl::Util
