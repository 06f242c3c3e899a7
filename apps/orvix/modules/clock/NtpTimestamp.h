#pragma once

#include <QDateTime>
#include <QtGlobal>

// An NTP timestamp: whole seconds since 1900-01-01 00:00:00 UTC and a 32-bit
// binary fraction of a second, both as they travel (big-endian on the wire).
struct NtpTimestamp
{
    // Seconds from 1900-01-01 to 1970-01-01.
    static constexpr qint64 SecondsFrom1900To1970 = 2208988800LL;

    quint32 seconds = 0;
    quint32 fraction = 0;

    // Milliseconds since 1970; the seconds wrap into the 32-bit field, as
    // they will from 2036 on.
    static NtpTimestamp fromMSecsSinceEpoch(qint64 milliseconds);
    static NtpTimestamp fromDateTime(const QDateTime &dateTime);
    // Both 32-bit words from a big-endian 8-byte field.
    static NtpTimestamp fromBytes(const char *bigEndian8);

    // Nearest millisecond since 1970. Seconds with the top bit clear belong
    // to the era starting 2036-02-07 06:28:16 UTC.
    qint64 toMSecsSinceEpoch() const;
    QDateTime toDateTime() const;
    void toBytes(char *bigEndian8) const;

    bool isZero() const { return seconds == 0 && fraction == 0; }
    bool operator==(const NtpTimestamp &other) const
    {
        return seconds == other.seconds && fraction == other.fraction;
    }
    bool operator!=(const NtpTimestamp &other) const { return !(*this == other); }
};
