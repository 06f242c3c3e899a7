#pragma once

#include "modules/clock/NtpTimestamp.h"

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QSharedDataPointer>

class NtpReplyPrivate;

// One datagram received from the time server with the process-clock time at
// which it was read. Copies share the data until one of them changes.
class NtpReply
{
public:
    // The NTP header; the rest of the packet is room for an authenticator.
    static constexpr int HeaderSize = 48;
    static constexpr int PacketSize = 68;

    NtpReply();
    // The packet keeps the first PacketSize bytes of the datagram, zero-filled
    // beyond its length.
    NtpReply(const QByteArray &datagram, const QDateTime &destinationTime);
    NtpReply(const NtpReply &other);
    NtpReply &operator=(const NtpReply &other);
    ~NtpReply();

    const QByteArray &packet() const;
    // The process-clock time of arrival, UTC, in milliseconds.
    QDateTime destinationTime() const;

    int leapIndicator() const;
    int versionNumber() const;
    int mode() const;
    int stratum() const;
    NtpTimestamp originateTimestamp() const;
    NtpTimestamp receiveTimestamp() const;
    NtpTimestamp transmitTimestamp() const;

    // The server's clock minus the process clock in whole milliseconds, from
    // the four times of the exchange: ((T2 - T1) + (T3 - T4)) / 2.
    qint64 localClockOffset() const;

private:
    NtpTimestamp timestampAt(int offset) const;

    QSharedDataPointer<NtpReplyPrivate> d;
};

Q_DECLARE_METATYPE(NtpReply)
