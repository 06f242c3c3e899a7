#include "acquisition/io/PortMultiUdpClient.h"

#include "acquisition/io/PortLog.h"
#include "acquisition/io/ReadStamp.h"
#include "acquisition/io/UdpSockets.h"
#include "acquisition/packetizers/IPacketizer.h"
#include "surveyconfig/PortProperties.h"

#include <QUdpSocket>
#include <QVariant>

namespace Tvl::IO {

namespace {

const char *const receiverIndexProperty = "N";

} // namespace

PortMultiUdpClient::PortMultiUdpClient() = default;

PortMultiUdpClient::~PortMultiUdpClient()
{
    close();
}

void PortMultiUdpClient::setPacketizer(const IPacketizer &packetizer)
{
    m_packetizer = packetizer.clone();
    for (sReceiver &receiver : m_receivers) {
        receiver.packetizer = m_packetizer->clone();
    }
}

bool PortMultiUdpClient::open(const SurveyConfig::Devices::sPortProperties &properties)
{
    if (isOpen()) {
        close();
    }
    m_broadcast = (properties.networkFlags & SurveyConfig::Devices::NetworkFlagBroadcast) != 0;
    m_outputPortOffset = properties.networkOutputPortOffset;
    m_address = QHostAddress(properties.networkIp);
    m_portId = properties.portId;
    m_lastSignalled = 0;

    const QHostAddress bindAddress = udpBindAddress(m_address, properties.networkFlags, true);
    int boundCount = 0;
    int index = 0;
    for (const qint32 portNumber : properties.networkPorts) {
        sReceiver receiver;
        receiver.portNumber = portNumber;
        receiver.socket = new QUdpSocket(this);
        receiver.socket->setProperty(receiverIndexProperty, index++);
        if (m_packetizer) {
            receiver.packetizer = m_packetizer->clone();
        }
        QUdpSocket *socket = receiver.socket;
        connect(socket, &QUdpSocket::readyRead, this, [this, socket] { onReceiverData(socket); });
        receiver.drops = std::make_unique<UdpDropWatch>(this);
        // A count that was not yet due is delivered by one more read.
        connect(receiver.drops.get(), &UdpDropWatch::recheckDue, this,
            [this, socket] { onReceiverData(socket); });
        if (bindSharedUdpSocket(*socket, bindAddress, static_cast<quint16>(portNumber))) {
            receiver.drops->watch(socket->socketDescriptor());
            ++boundCount;
        } else {
            qCDebug(lcPorts) << "Binding Failed" << portNumber;
        }
        m_receivers.push_back(std::move(receiver));
    }
    if (boundCount > 0) {
        emit portIsConnected();
    } else {
        emit portError(-1, QStringLiteral("none of the UDP ports can be bound"));
    }
    return boundCount > 0;
}

bool PortMultiUdpClient::close()
{
    if (isOpen()) {
        for (sReceiver &receiver : m_receivers) {
            receiver.socket->disconnect(this);
            receiver.socket->close();
            receiver.socket->deleteLater();
        }
        m_receivers.clear();
    }
    m_lastSignalled = 0;
    emit portIsDisconnected();
    return true;
}

bool PortMultiUdpClient::isOpen() const
{
    return !m_receivers.empty();
}

sReadResult PortMultiUdpClient::read()
{
    sReadResult result;
    if (m_receivers.empty()) {
        return result;
    }
    const std::size_t first = static_cast<std::size_t>(m_lastSignalled) < m_receivers.size()
        ? static_cast<std::size_t>(m_lastSignalled)
        : 0;
    m_lastSignalled = 0;
    readReceiver(m_receivers[first], result);
    // A socket whose datagrams stay unread signals no more, so the others
    // are drained as well; each still through its own clone.
    for (std::size_t i = 0; i < m_receivers.size(); ++i) {
        if (i != first) {
            readReceiver(m_receivers[i], result);
        }
    }
    return result;
}

bool PortMultiUdpClient::write(const DataMessage &message)
{
    if (!isOpen()) {
        return false;
    }
    const sReceiver &first = m_receivers.front();
    const qint64 sent
        = first.socket->writeDatagram(reinterpret_cast<const char *>(message.bytes.data()),
            static_cast<qint64>(message.bytes.size()), udpSendAddress(m_address, m_broadcast),
            udpOutputPort(first.portNumber, m_outputPortOffset));
    if (sent < 0) {
        return false;
    }
    first.socket->flush();
    return true;
}

qint32 PortMultiUdpClient::portId() const
{
    return m_portId;
}

void PortMultiUdpClient::onReceiverData(QUdpSocket *socket)
{
    m_lastSignalled = socket->property(receiverIndexProperty).toInt();
    emit hasNewData();
}

void PortMultiUdpClient::readReceiver(sReceiver &receiver, sReadResult &result)
{
    // A receiver that did not bind never delivers.
    if (receiver.socket->state() != QAbstractSocket::BoundState) {
        return;
    }
    while (receiver.socket->hasPendingDatagrams()) {
        const qint64 size = receiver.socket->pendingDatagramSize();
        if (size < 0) {
            break;
        }
        receiver.buffer.resize(static_cast<std::size_t>(size));
        const qint64 count
            = receiver.socket->readDatagram(reinterpret_cast<char *>(receiver.buffer.data()), size);
        if (count < 0) {
            break;
        }
        receiver.buffer.resize(static_cast<std::size_t>(count));
        result.byteCount += count;
        auto packets = packetizeRead(receiver.packetizer.get(), m_portId, receiver.buffer);
        result.packets.insert(result.packets.end(), std::make_move_iterator(packets.begin()),
            std::make_move_iterator(packets.end()));
    }
    result.droppedCount += receiver.drops->takeNewDrops();
}

} // namespace Tvl::IO
