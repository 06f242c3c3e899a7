#include "modules/clock/NtpTimestamp.h"

#include <QtEndian>

namespace {

constexpr qint64 MSecsFrom1900To1970 = NtpTimestamp::SecondsFrom1900To1970 * 1000LL;
constexpr quint64 FractionUnits = Q_UINT64_C(1) << 32;

} // namespace

NtpTimestamp NtpTimestamp::fromMSecsSinceEpoch(qint64 milliseconds)
{
    const quint64 since1900 = static_cast<quint64>(milliseconds + MSecsFrom1900To1970);
    NtpTimestamp timestamp;
    timestamp.seconds = static_cast<quint32>(since1900 / 1000U);
    timestamp.fraction = static_cast<quint32>(((since1900 % 1000U) * FractionUnits) / 1000U);
    return timestamp;
}

NtpTimestamp NtpTimestamp::fromDateTime(const QDateTime &dateTime)
{
    return fromMSecsSinceEpoch(dateTime.toMSecsSinceEpoch());
}

NtpTimestamp NtpTimestamp::fromBytes(const char *bigEndian8)
{
    NtpTimestamp timestamp;
    timestamp.seconds = qFromBigEndian<quint32>(bigEndian8);
    timestamp.fraction = qFromBigEndian<quint32>(bigEndian8 + 4);
    return timestamp;
}

qint64 NtpTimestamp::toMSecsSinceEpoch() const
{
    // Rounded, not truncated: a truncating read gives back one millisecond
    // less than was written for most values, which biases every offset.
    const qint64 milliseconds
        = static_cast<qint64>((static_cast<quint64>(fraction) * 1000U + FractionUnits / 2) >> 32);
    qint64 wholeSeconds = static_cast<qint64>(seconds);
    if ((seconds & 0x80000000U) == 0)
        wholeSeconds += static_cast<qint64>(FractionUnits);
    return (wholeSeconds - SecondsFrom1900To1970) * 1000LL + milliseconds;
}

QDateTime NtpTimestamp::toDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(toMSecsSinceEpoch(), Qt::UTC);
}

void NtpTimestamp::toBytes(char *bigEndian8) const
{
    qToBigEndian<quint32>(seconds, bigEndian8);
    qToBigEndian<quint32>(fraction, bigEndian8 + 4);
}
