#include "modules/remoting/RemoteClient.h"

#include "modules/remoting/ClientInfo.h"
#include "modules/remoting/RemoteRecordReader.h"
#include "util/UserAndMachine.h"

#include <QDataStream>
#include <QDebug>
#include <QRandomGenerator>

namespace Remoting {

namespace {
constexpr qint64 defaultMaximumPayload = qint64(256) * 1024 * 1024;
}

RemoteClient::RemoteClient(const QString &clientName, QObject *parent)
    : QObject(parent)
    , m_reconnectTimer(new QTimer(this))
    , m_clientName(clientName)
    , m_socket(new QTcpSocket(this))
    , m_maximumPayload(defaultMaximumPayload)
{
    m_reconnectTimer->setSingleShot(true);
    m_reconnectTimer->setInterval(reconnectIntervalMs);
    m_reader = std::make_unique<RemoteRecordReader>(m_socket, m_maximumPayload);
    connect(m_socket, &QTcpSocket::connected, this, &RemoteClient::onConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &RemoteClient::onDisconnected);
    connect(m_socket, &QTcpSocket::stateChanged, this, &RemoteClient::onStateChanged);
    connect(m_socket, &QTcpSocket::errorOccurred, this,
        [](QAbstractSocket::SocketError error) { qDebug() << "Remote client:" << error; });
    connect(m_socket, &QTcpSocket::readyRead, this, &RemoteClient::onReadyRead);
    connect(m_reconnectTimer, &QTimer::timeout, this, &RemoteClient::reconnect);
}

RemoteClient::~RemoteClient()
{
    m_socket->disconnect();
    m_reconnectTimer->stop();
    m_socket->abort();
}

void RemoteClient::setMaximumPayloadBytes(qint64 bytes)
{
    m_maximumPayload = bytes;
    m_reader = std::make_unique<RemoteRecordReader>(m_socket, m_maximumPayload);
}

void RemoteClient::connectToServer(const QString &host, quint16 port)
{
    m_host = host.isEmpty() ? QStringLiteral("127.0.0.1") : host;
    m_port = port;
    reconnect();
}

void RemoteClient::reconnect()
{
    m_socket->abort();
    emit statusChanged(QStringLiteral("Trying To Connect to ") + m_host + QLatin1Char(':')
        + QString::number(m_port));
    m_socket->connectToHost(m_host, m_port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

bool RemoteClient::sendMessage(RemoteMessage record, int compressionLevel)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return false;
    record.clientId = m_clientId;
    record.setCompression(compressionLevel);
    writeRecord(record);
    return true;
}

void RemoteClient::writeRecord(const RemoteMessage &record)
{
    QDataStream stream(m_socket);
    stream.setVersion(RemoteMessage::StreamVersion);
    record.write(stream);
}

void RemoteClient::onConnected()
{
    qDebug() << "connected";
    // Never 0: the local port is added.
    m_clientId = qint32(QRandomGenerator::global()->bounded(32768)) + m_socket->localPort();
    m_reader = std::make_unique<RemoteRecordReader>(m_socket, m_maximumPayload);
    ClientInfo info;
    info.clientName = m_clientName;
    info.computerName = Tvl::Util::computerName();
    info.userName = Tvl::Util::userName();
    RemoteMessage hello(m_clientId);
    hello.type = RemoteMessage::Hello;
    hello.payload = info.toBytes();
    hello.setCompression(-1);
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        m_socket->disconnectFromHost();
        return;
    }
    writeRecord(hello);
    emit connected(m_clientId);
    emit statusChanged(QStringLiteral("Connected"));
}

void RemoteClient::onDisconnected()
{
    qDebug() << "disconnected";
    emit disconnected(m_clientId);
    emit statusChanged(QStringLiteral("Disconnected"));
    m_clientId = 0;
}

void RemoteClient::onStateChanged(QAbstractSocket::SocketState state)
{
    qDebug() << "Remote client:" << state;
    if (state == QAbstractSocket::UnconnectedState) {
        emit statusChanged(QStringLiteral("Connection Attempt Failed"));
        m_reconnectTimer->start(reconnectIntervalMs);
    }
}

void RemoteClient::onReadyRead()
{
    for (const RemoteMessage &record : m_reader->readAvailable())
        emit messageArrived(record);
    if (m_reader->overrun()) {
        qDebug() << "Remote client: record too large, connection dropped";
        m_socket->abort();
    }
}

} // namespace Remoting
