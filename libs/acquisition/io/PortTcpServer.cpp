#include "acquisition/io/PortTcpServer.h"

#include "acquisition/io/PortLog.h"
#include "acquisition/io/ReadStamp.h"
#include "acquisition/packetizers/IPacketizer.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

namespace Tvl::IO {

PortTcpServer::PortTcpServer() = default;

PortTcpServer::~PortTcpServer()
{
    close();
}

void PortTcpServer::setPacketizer(const IPacketizer &packetizer)
{
    m_packetizer = packetizer.clone();
}

bool PortTcpServer::open(const SurveyConfig::Devices::sPortProperties &properties)
{
    close();
    m_properties = properties;
    m_portId = properties.portId;

    m_server = std::make_unique<QTcpServer>();
    connect(m_server.get(), &QTcpServer::newConnection, this, &PortTcpServer::acceptClients);
    connect(m_server.get(), &QTcpServer::acceptError, this, [](QAbstractSocket::SocketError) {});
    const quint16 port = properties.networkPorts.empty()
        ? 0
        : static_cast<quint16>(*properties.networkPorts.begin());
    const bool listening = m_server->listen(QHostAddress::Any, port);
    if (!listening) {
        qCDebug(lcPorts) << "TCP server" << m_portId << "cannot listen on" << port << ":"
                         << m_server->errorString();
        emit portError(static_cast<qint32>(m_server->serverError()),
            QStringLiteral("TCP server port %1 cannot listen: %2")
                .arg(port)
                .arg(m_server->errorString()));
    }
    return listening;
}

bool PortTcpServer::close()
{
    if (m_server) {
        for (sClient &client : m_clients) {
            dropSocket(client.socket);
        }
        m_clients.clear();
        m_server->disconnect(this);
        m_server->close();
        // Its sockets are its children; they go with it.
        m_server.release()->deleteLater();
    }
    return true;
}

bool PortTcpServer::isOpen() const
{
    return m_server != nullptr;
}

sReadResult PortTcpServer::read()
{
    sReadResult result;
    auto client = std::find_if(
        m_clients.begin(), m_clients.end(), [](const sClient &c) { return !c.pending.empty(); });
    if (client == m_clients.end()) {
        return result;
    }
    result.byteCount = static_cast<qint64>(client->pending.size());
    result.packets = packetizeRead(client->packetizer.get(), m_portId, client->pending);
    client->pending.clear();
    if (!client->socket) {
        m_clients.erase(client);
    }
    return result;
}

bool PortTcpServer::write(const DataMessage &message)
{
    qint64 total = 0;
    for (sClient &client : m_clients) {
        if (!client.socket) {
            continue;
        }
        const qint64 written
            = client.socket->write(reinterpret_cast<const char *>(message.bytes.data()),
                static_cast<qint64>(message.bytes.size()));
        client.socket->flush();
        if (written > 0) {
            total += written;
        }
    }
    return total > 0;
}

qint32 PortTcpServer::portId() const
{
    return m_portId;
}

void PortTcpServer::acceptClients()
{
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket *socket = m_server->nextPendingConnection();
        if (!socket) {
            break;
        }
        sClient client;
        client.socket = socket;
        // Without a packetizer each read of the client is one packet.
        if (m_packetizer) {
            client.packetizer = m_packetizer->clone();
        }
        client.descriptor = socket->socketDescriptor();
        m_clients.push_back(std::move(client));
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onClientData(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { onClientGone(socket); });
    }
}

void PortTcpServer::onClientData(QTcpSocket *socket)
{
    const auto client = findClient(socket);
    if (client == m_clients.end() || socket->bytesAvailable() <= 0) {
        return;
    }
    appendAvailable(socket, client->pending);
    emit hasNewData();
}

void PortTcpServer::onClientGone(QTcpSocket *socket)
{
    const auto client = findClient(socket);
    if (client == m_clients.end()) {
        return;
    }
    // Bytes that came with the disconnection are still served.
    const bool arrived = socket->bytesAvailable() > 0;
    appendAvailable(socket, client->pending);
    dropSocket(socket);
    client->socket = nullptr;
    if (client->pending.empty()) {
        m_clients.erase(client);
    } else if (arrived) {
        emit hasNewData();
    }
}

std::vector<PortTcpServer::sClient>::iterator PortTcpServer::findClient(const QTcpSocket *socket)
{
    return std::find_if(m_clients.begin(), m_clients.end(),
        [socket](const sClient &c) { return c.socket == socket; });
}

void PortTcpServer::dropSocket(QTcpSocket *socket)
{
    if (!socket) {
        return;
    }
    socket->disconnect();
    socket->close();
    socket->deleteLater();
}

void PortTcpServer::appendAvailable(QTcpSocket *socket, ByteVector &pending)
{
    const qint64 available = socket->bytesAvailable();
    if (available <= 0) {
        return;
    }
    const std::size_t before = pending.size();
    pending.resize(before + static_cast<std::size_t>(available));
    const qint64 count = socket->read(reinterpret_cast<char *>(pending.data() + before), available);
    pending.resize(before + static_cast<std::size_t>(std::max<qint64>(count, 0)));
}

} // namespace Tvl::IO
