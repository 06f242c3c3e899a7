#include "modules/remoting/RemoteServer.h"

#include "modules/remoting/RemoteRecordReader.h"

#include <QDataStream>
#include <QDebug>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

namespace Remoting {

RemoteServer::RemoteServer(quint16 port, QObject *parent, qint64 maximumPayloadBytes)
    : QObject(parent)
    , m_listener(new QTcpServer(this))
    , m_maximumPayload(maximumPayloadBytes)
{
    connect(m_listener, &QTcpServer::newConnection, this, &RemoteServer::onNewConnection);
    connect(m_listener, &QTcpServer::acceptError, this, [](QAbstractSocket::SocketError) { });
    if (!m_listener->listen(QHostAddress::Any, port))
        qDebug() << "Remote server: cannot listen on" << port << m_listener->errorString();
}

RemoteServer::~RemoteServer()
{
    for (ClientRecord &client : m_clients) {
        client.socket->disconnect();
        client.socket->close();
        client.socket->deleteLater();
    }
    m_clients.clear();
    m_listener->close();
}

bool RemoteServer::isListening() const
{
    return m_listener->isListening();
}

quint16 RemoteServer::port() const
{
    return m_listener->serverPort();
}

bool RemoteServer::sendMessage(RemoteMessage record, int compressionLevel)
{
    if (m_clients.empty())
        return false;
    record.setCompression(compressionLevel);
    for (const ClientRecord &client : m_clients) {
        if (!client.socket->isOpen() || !client.isRegistered())
            continue;
        if (record.clientId != 0 && record.clientId != client.clientId)
            continue;
        QDataStream stream(client.socket);
        stream.setVersion(RemoteMessage::StreamVersion);
        record.write(stream);
    }
    return true;
}

void RemoteServer::onNewConnection()
{
    while (QTcpSocket *socket = m_listener->nextPendingConnection()) {
        ClientRecord client;
        client.socket = socket;
        client.reader = std::make_shared<RemoteRecordReader>(socket, m_maximumPayload);
        client.clientId = qint32(socket->socketDescriptor());
        m_clients.push_back(client);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { onDisconnected(socket); });
    }
}

RemoteServer::ClientRecord *RemoteServer::findClient(QTcpSocket *socket)
{
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
        [socket](const ClientRecord &c) { return c.socket == socket; });
    return it == m_clients.end() ? nullptr : &*it;
}

void RemoteServer::onReadyRead(QTcpSocket *socket)
{
    ClientRecord *client = findClient(socket);
    if (!client)
        return;
    const std::shared_ptr<RemoteRecordReader> reader = client->reader;
    for (RemoteMessage &record : reader->readAvailable()) {
        client = findClient(socket);
        if (!client)
            return;
        if (record.type == RemoteMessage::Hello) {
            client->clientId = record.clientId;
            ClientInfo info;
            if (info.fromBytes(record.payload)) {
                client->info = info;
                client->helloSeen = true;
                emit clientConnected(client->clientId);
            }
        } else if (client->isRegistered()) {
            emit clientMessageArrived(record);
        }
    }
    if (reader->overrun()) {
        qDebug() << "Remote server: record too large, client dropped";
        socket->abort();
    }
}

void RemoteServer::onDisconnected(QTcpSocket *socket)
{
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
        [socket](const ClientRecord &c) { return c.socket == socket; });
    if (it != m_clients.end()) {
        const qint32 id = it->clientId;
        m_clients.erase(it);
        emit clientDisconnected(id);
    }
    socket->deleteLater();
}

} // namespace Remoting
