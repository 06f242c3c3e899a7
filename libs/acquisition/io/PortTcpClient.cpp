#include "acquisition/io/PortTcpClient.h"

#include "acquisition/io/PortLog.h"
#include "acquisition/io/ReadStamp.h"
#include "acquisition/packetizers/PacketizerDummy.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace Tvl::IO {

namespace {

quint16 smallestPort(const SurveyConfig::Devices::sPortProperties &properties)
{
    return properties.networkPorts.empty() ? 0
                                           : static_cast<quint16>(*properties.networkPorts.begin());
}

} // namespace

PortTcpClient::PortTcpClient()
    : m_packetizer(std::make_unique<PacketizerDummy>())
{
    m_reconnectTimer.setInterval(ReconnectIntervalMs);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &PortTcpClient::onReconnectTimer);
}

PortTcpClient::~PortTcpClient()
{
    close();
}

void PortTcpClient::setPacketizer(const IPacketizer &packetizer)
{
    m_packetizer.set(packetizer);
}

bool PortTcpClient::open(const SurveyConfig::Devices::sPortProperties &properties)
{
    close();
    m_properties = properties;
    m_portId = properties.portId;

    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &QPort::hasNewData);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &PortTcpClient::onError);
    connect(m_socket, &QTcpSocket::disconnected, this, &PortTcpClient::onDisconnected);
    connect(m_socket, &QTcpSocket::connected, this, &PortTcpClient::onConnected);
    m_connected = false;
    m_hasConnected = false;
    connectToServer();
    m_reconnectTimer.start();
    return true;
}

bool PortTcpClient::close()
{
    m_reconnectTimer.stop();
    if (m_socket) {
        // The socket's own disconnected must not reach the handler.
        m_socket->blockSignals(true);
        m_socket->close();
        m_socket->blockSignals(false);
        m_socket->disconnect(this);
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_connected = false;
    emit portIsDisconnected();
    return true;
}

bool PortTcpClient::isOpen() const
{
    return m_socket != nullptr;
}

sReadResult PortTcpClient::read()
{
    sReadResult result;
    if (!m_socket) {
        return result;
    }
    const qint64 available = m_socket->bytesAvailable();
    if (available <= 0) {
        return result;
    }
    m_receiveBuffer.resize(static_cast<std::size_t>(available));
    const qint64 count
        = m_socket->read(reinterpret_cast<char *>(m_receiveBuffer.data()), available);
    m_receiveBuffer.resize(static_cast<std::size_t>(std::max<qint64>(count, 0)));
    result.byteCount = available;
    if (!m_receiveBuffer.empty()) {
        result.packets = packetizeRead(m_packetizer.get(), m_portId, m_receiveBuffer);
    }
    return result;
}

bool PortTcpClient::write(const DataMessage &message)
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState) {
        return false;
    }
    const qint64 written = m_socket->write(reinterpret_cast<const char *>(message.bytes.data()),
        static_cast<qint64>(message.bytes.size()));
    const bool flushed = m_socket->flush();
    return written >= 0 && flushed;
}

qint32 PortTcpClient::portId() const
{
    return m_portId;
}

void PortTcpClient::connectToServer()
{
    m_socket->connectToHost(
        QHostAddress(m_properties.networkIp), smallestPort(m_properties), QIODevice::ReadWrite);
}

void PortTcpClient::onConnected()
{
    // What the connection before left unfinished is not the start of this
    // one's first packet.
    m_packetizer.restart();
    m_connected = true;
    m_hasConnected = true;
    emit portIsConnected();
}

void PortTcpClient::onDisconnected()
{
    m_connected = false;
    emit portIsDisconnected();
}

void PortTcpClient::onError(QAbstractSocket::SocketError error)
{
    qCDebug(lcPorts) << "TCP client" << m_portId << "socket error" << static_cast<int>(error);
    if (!m_connected && m_socket) {
        reportNotMade(static_cast<qint32>(error), m_socket->errorString());
    }
    m_connected = false;
}

void PortTcpClient::onReconnectTimer()
{
    if (!m_socket || m_connected) {
        return;
    }
    // A peer that has gone silent never answers: the system would give up
    // only long after the next retry.
    if (m_socket->state() != QAbstractSocket::UnconnectedState) {
        reportNotMade(static_cast<qint32>(QAbstractSocket::SocketTimeoutError),
            QStringLiteral("no answer within %1 s").arg(ReconnectIntervalMs / 1000));
    }
    m_socket->abort();
    connectToServer();
}

void PortTcpClient::reportNotMade(qint32 code, const QString &why)
{
    // Once it has connected, the loss was reported and stands until it
    // connects again.
    if (m_hasConnected) {
        return;
    }
    emit portError(code,
        QStringLiteral("TCP connection to %1:%2 not made: %3")
            .arg(m_properties.networkIp)
            .arg(smallestPort(m_properties))
            .arg(why));
}

} // namespace Tvl::IO
