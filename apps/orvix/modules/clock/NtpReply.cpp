#include "modules/clock/NtpReply.h"

#include <QSharedData>

class NtpReplyPrivate : public QSharedData
{
public:
    QByteArray packet = QByteArray(NtpReply::PacketSize, '\0');
    QDateTime destinationTime;
};

namespace {

constexpr int OriginateOffset = 24;
constexpr int ReceiveOffset = 32;
constexpr int TransmitOffset = 40;

} // namespace

NtpReply::NtpReply()
    : d(new NtpReplyPrivate)
{ }

NtpReply::NtpReply(const QByteArray &datagram, const QDateTime &destinationTime)
    : d(new NtpReplyPrivate)
{
    const int kept = qMin(datagram.size(), PacketSize);
    d->packet.replace(0, kept, datagram.constData(), kept);
    d->destinationTime = destinationTime.toUTC();
}

NtpReply::NtpReply(const NtpReply &other) = default;
NtpReply &NtpReply::operator=(const NtpReply &other) = default;
NtpReply::~NtpReply() = default;

const QByteArray &NtpReply::packet() const
{
    return d->packet;
}

QDateTime NtpReply::destinationTime() const
{
    return d->destinationTime;
}

int NtpReply::leapIndicator() const
{
    return (static_cast<quint8>(d->packet.at(0)) >> 6) & 0x3;
}

int NtpReply::versionNumber() const
{
    return (static_cast<quint8>(d->packet.at(0)) >> 3) & 0x7;
}

int NtpReply::mode() const
{
    return static_cast<quint8>(d->packet.at(0)) & 0x7;
}

int NtpReply::stratum() const
{
    return static_cast<quint8>(d->packet.at(1));
}

NtpTimestamp NtpReply::originateTimestamp() const
{
    return timestampAt(OriginateOffset);
}

NtpTimestamp NtpReply::receiveTimestamp() const
{
    return timestampAt(ReceiveOffset);
}

NtpTimestamp NtpReply::transmitTimestamp() const
{
    return timestampAt(TransmitOffset);
}

qint64 NtpReply::localClockOffset() const
{
    const qint64 t1 = originateTimestamp().toMSecsSinceEpoch();
    const qint64 t2 = receiveTimestamp().toMSecsSinceEpoch();
    const qint64 t3 = transmitTimestamp().toMSecsSinceEpoch();
    const qint64 t4 = d->destinationTime.toMSecsSinceEpoch();
    return ((t2 - t1) + (t3 - t4)) / 2;
}

NtpTimestamp NtpReply::timestampAt(int offset) const
{
    return NtpTimestamp::fromBytes(d->packet.constData() + offset);
}
