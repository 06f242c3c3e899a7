#include "modules/clock/NtpClient.h"

#include "acquisition/timing/ClockAccess.h"
#include "modules/clock/ClockLog.h"
#include "modules/clock/NtpReplyCheck.h"
#include "util/TimeConversion.h"

#include <QHostInfo>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>

namespace {

// Leap indicator 0, version 4, mode 3 (client).
constexpr char RequestFirstByte = 0x23;
constexpr int TransmitOffset = 40;

} // namespace

NtpClient::NtpClient(QObject *parent)
    : QObject(parent)
    , m_pollTimer(new QTimer(this))
{
    qRegisterMetaType<NtpReply>();
    m_pollTimer->setTimerType(Qt::PreciseTimer);
    m_pollTimer->setInterval(1000);
    connect(m_pollTimer, &QTimer::timeout, this, &NtpClient::sendRequest);
}

NtpClient::~NtpClient() = default;

void NtpClient::setServer(const QString &host, quint16 port, int pollIntervalMs)
{
    // An earlier look-up still running is left to finish and then ignored.
    m_lookupId = -1;
    m_serverAddress = QHostAddress(host);
    if (m_serverAddress.isNull())
        m_lookupId = QHostInfo::lookupHost(host, this, &NtpClient::onlookupHostInfo);
    m_serverPort = port;
    m_pollTimer->setInterval(pollIntervalMs);
}

void NtpClient::setActive(bool active)
{
    if (active == isActive())
        return;
    if (!active) {
        m_pollTimer->stop();
        // Deferred: this may run while the socket is delivering a datagram.
        m_socket->disconnect(this);
        m_socket->close();
        m_socket->deleteLater();
        m_socket = nullptr;
        m_outstanding.clear();
        return;
    }
    m_socket = new QUdpSocket(this);
    if (!m_socket->bind(QHostAddress(QHostAddress::Any), 0))
        qCWarning(lcOrvixClock) << "NTP socket could not be bound:" << m_socket->errorString();
    connect(m_socket, &QUdpSocket::readyRead, this, &NtpClient::readPendingDatagrams);
    m_pollTimer->start();
}

quint16 NtpClient::localPort() const
{
    return m_socket ? m_socket->localPort() : 0;
}

QByteArray NtpClient::requestPacket(const NtpTimestamp &transmit)
{
    QByteArray packet(NtpReply::HeaderSize, '\0');
    packet[0] = RequestFirstByte;
    transmit.toBytes(packet.data() + TransmitOffset);
    return packet;
}

bool NtpClient::sendRequest()
{
    if (!m_socket || m_socket->state() != QAbstractSocket::BoundState || m_serverAddress.isNull())
        return false;
    const QDateTime now = Tvl::Util::qDateTimeFromSeconds(Tvl::OrvixShared::currentClockTime());
    const NtpTimestamp transmit = NtpTimestamp::fromDateTime(now);
    m_outstanding.push_back(transmit);
    while (m_outstanding.size() > static_cast<size_t>(OutstandingRequests))
        m_outstanding.pop_front();
    m_socket->writeDatagram(requestPacket(transmit), m_serverAddress, m_serverPort);
    return true;
}

void NtpClient::readPendingDatagrams()
{
    // The socket may go away while a reply is handed on.
    while (m_socket && m_socket->hasPendingDatagrams()) {
        QByteArray datagram(NtpReply::PacketSize, '\0');
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 size
            = m_socket->readDatagram(datagram.data(), datagram.size(), &sender, &senderPort);
        if (size < NtpReply::HeaderSize)
            continue;
        if (!sender.isEqual(m_serverAddress, QHostAddress::TolerantConversion)
            || senderPort != m_serverPort)
            continue;

        const auto [clockTime, secondsSinceStartup]
            = Tvl::OrvixShared::currentClockTimeAndSecondsSinceStartup();
        const NtpReply reply(datagram, Tvl::Util::qDateTimeFromSeconds(clockTime));
        if (!acceptReply(reply))
            continue;
        qCDebug(lcOrvixClock).nospace() << "Local Offset = " << reply.localClockOffset() << " msec";
        emit replyReceived(secondsSinceStartup, reply);
    }
}

bool NtpClient::acceptReply(const NtpReply &reply)
{
    const NtpTimestamp originate = reply.originateTimestamp();
    const auto request = std::find(m_outstanding.begin(), m_outstanding.end(), originate);
    const NtpReplyFault fault
        = ntpReplyFault(reply, request != m_outstanding.end() ? *request : NtpTimestamp());
    if (fault != NtpReplyFault::None) {
        qCDebug(lcOrvixClock) << "NTP reply dropped:" << ntpReplyFaultText(fault);
        return false;
    }
    // Each request is answered once; a repeated reply is not a new sample.
    m_outstanding.erase(request);
    return true;
}

void NtpClient::onlookupHostInfo(const QHostInfo &info)
{
    if (info.lookupId() != m_lookupId)
        return;
    m_lookupId = -1;
    if (info.addresses().isEmpty()) {
        qCDebug(lcOrvixClock) << "NTP server" << info.hostName()
                              << "not found:" << info.errorString();
        return;
    }
    m_serverAddress = info.addresses().constFirst();
    qCDebug(lcOrvixClock) << "NTP server" << info.hostName() << "is at"
                          << m_serverAddress.toString();
}
