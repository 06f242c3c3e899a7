#include "acquisition/io/PortUdpClient.h"

#include "acquisition/io/PortLog.h"
#include "acquisition/io/ReadStamp.h"
#include "acquisition/io/UdpSockets.h"
#include "acquisition/packetizers/IPacketizer.h"
#include "surveyconfig/PortProperties.h"

#include <QUdpSocket>

namespace Tvl::IO {

PortUdpClient::PortUdpClient()
    : m_drops(this)
{
    // A count that was not yet due is delivered by one more read.
    connect(&m_drops, &UdpDropWatch::recheckDue, this, &QPort::hasNewData);
}

PortUdpClient::~PortUdpClient()
{
    close();
}

void PortUdpClient::setPacketizer(const IPacketizer &packetizer)
{
    m_packetizer = packetizer.clone();
}

bool PortUdpClient::open(const SurveyConfig::Devices::sPortProperties &properties)
{
    if (m_socket) {
        close();
    }
    m_receivePort = properties.networkPorts.empty() ? 0 : *properties.networkPorts.begin();
    m_outputPortOffset = properties.networkOutputPortOffset;
    m_address = QHostAddress(properties.networkIp);
    m_portId = properties.portId;
    m_broadcast = (properties.networkFlags & SurveyConfig::Devices::NetworkFlagBroadcast) != 0;

    m_socket = new QUdpSocket(this);
    connect(m_socket, &QUdpSocket::readyRead, this, &QPort::hasNewData);
    const QHostAddress bindAddress = udpBindAddress(m_address, properties.networkFlags, false);
    const bool bound
        = bindSharedUdpSocket(*m_socket, bindAddress, static_cast<quint16>(m_receivePort));
    if (bound) {
        m_drops.watch(m_socket->socketDescriptor());
        emit portIsConnected();
    } else {
        // The socket stays, so the port counts as open but receives nothing.
        qCDebug(lcPorts) << "Binding Failed" << m_receivePort;
        emit portError(static_cast<qint32>(m_socket->error()),
            QStringLiteral("UDP port %1 cannot be bound: %2")
                .arg(m_receivePort)
                .arg(m_socket->errorString()));
    }
    return bound;
}

bool PortUdpClient::close()
{
    m_drops.stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->close();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    emit portIsDisconnected();
    return true;
}

bool PortUdpClient::isOpen() const
{
    return m_socket != nullptr;
}

sReadResult PortUdpClient::read()
{
    sReadResult result;
    if (!m_socket || m_socket->state() != QAbstractSocket::BoundState) {
        return result;
    }
    while (m_socket->hasPendingDatagrams()) {
        const qint64 size = m_socket->pendingDatagramSize();
        if (size < 0) {
            break;
        }
        m_receiveBuffer.resize(static_cast<std::size_t>(size));
        const qint64 count
            = m_socket->readDatagram(reinterpret_cast<char *>(m_receiveBuffer.data()), size);
        if (count < 0) {
            break;
        }
        m_receiveBuffer.resize(static_cast<std::size_t>(count));
        result.byteCount += static_cast<qint64>(m_receiveBuffer.size());
        auto packets = packetizeRead(m_packetizer.get(), m_portId, m_receiveBuffer);
        result.packets.insert(result.packets.end(), std::make_move_iterator(packets.begin()),
            std::make_move_iterator(packets.end()));
    }
    result.droppedCount = m_drops.takeNewDrops();
    return result;
}

bool PortUdpClient::write(const DataMessage &message)
{
    if (!m_socket) {
        return false;
    }
    const qint64 sent
        = m_socket->writeDatagram(reinterpret_cast<const char *>(message.bytes.data()),
            static_cast<qint64>(message.bytes.size()), udpSendAddress(m_address, m_broadcast),
            udpOutputPort(m_receivePort, m_outputPortOffset));
    if (sent < 0) {
        return false;
    }
    m_socket->flush();
    return true;
}

qint32 PortUdpClient::portId() const
{
    return m_portId;
}

} // namespace Tvl::IO
