/*
 * Keeps a display connected to its server and hands on what arrives. Each connection starts with a
 * handshake under a small record limit; once it is done, linkProven() lifts the limit, turns on
 * record authentication in both directions and sends the hello. The socket's signals drive all of
 * this, and dropping a connection is done by abort(), whose signals lead through the same cleanup
 * and retry as a loss from outside. The state of m_handshake tells the handlers whether the link
 * is proven, still being proven or refused.
 */
#include "modules/remoting/RemoteClient.h"

#include "modules/remoting/ClientInfo.h"
#include "modules/remoting/LinkHandshake.h"
#include "modules/remoting/RecordAuthenticator.h"
#include "modules/remoting/RemoteRecordReader.h"
#include "modules/remoting/RemotingLog.h"
#include "util/UserAndMachine.h"

#include <QDebug>
#include <QRandomGenerator>

namespace Remoting {

namespace {
constexpr qint64 defaultMaximumPayload = qint64(256) * 1024 * 1024;
}

RemoteClient::RemoteClient(const QString &clientName, const QByteArray &linkKey, QObject *parent)
    : QObject(parent)
    , m_reconnectTimer(new QTimer(this))
    , m_handshakeTimer(new QTimer(this))
    , m_clientName(clientName)
    , m_socket(new QTcpSocket(this))
    , m_linkKey(linkKey)
    , m_maximumPayload(defaultMaximumPayload)
{
    m_handshakeTimer->setSingleShot(true);
    connect(m_handshakeTimer, &QTimer::timeout, this, [this] {
        // The timer may still be pending when the handshake has just finished.
        if (isProven())
            return;
        qCWarning(lcRemoting) << "Remote client: the server completed no link handshake in time";
        refuse(QStringLiteral("the server completed no handshake"));
        // Reset before the abort, so that onDisconnected() finds no waiting handshake and does not
        // report a second refusal.
        m_handshake.reset();
        m_socket->abort();
    });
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
    // Cuts the signal connections first; otherwise the abort below would call slots of an object
    // being destroyed and start the reconnect timer again.
    m_socket->disconnect();
    m_reconnectTimer->stop();
    m_handshakeTimer->stop();
    m_socket->abort();
}

bool RemoteClient::isProven() const
{
    return m_handshake && m_handshake->isDone();
}

void RemoteClient::setMaximumPayloadBytes(qint64 bytes)
{
    m_maximumPayload = bytes;
    // Before the proof the small limit stays in force, and linkProven() applies the new value
    // later.
    m_reader->setMaximumPayloadBytes(isProven() ? m_maximumPayload : LinkHandshake::LargestRecord);
}

void RemoteClient::connectToServer(const QString &host, quint16 port)
{
    m_host = host.isEmpty() ? QStringLiteral("127.0.0.1") : host;
    m_port = port;
    reconnect();
}

void RemoteClient::reconnect()
{
    // The socket must be unconnected before connectToHost() can start a new attempt.
    m_socket->abort();
    emit statusChanged(QStringLiteral("Trying To Connect to ") + m_host + QLatin1Char(':')
        + QString::number(m_port));
    m_socket->connectToHost(m_host, m_port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

bool RemoteClient::sendMessage(RemoteMessage record, int compressionLevel)
{
    // A connected socket is not enough: data sent before the proof would reach an unproven server.
    // True means that the record was handed to the socket, not that it arrived.
    if (m_socket->state() != QAbstractSocket::ConnectedState || !isProven())
        return false;
    record.clientId = m_clientId;
    record.setCompression(compressionLevel);
    writeRecord(record);
    return true;
}

void RemoteClient::writeRecord(const RemoteMessage &record)
{
    QByteArray bytes = record.toBytes();
    // Handshake records go out without a trailer, as the keys do not exist yet. The tag covers the
    // bytes exactly as they are sent, so they must not change after signing.
    if (m_sending)
        bytes += m_sending->sign(bytes);
    m_socket->write(bytes);
}

void RemoteClient::onConnected()
{
    qDebug() << "connected";
    // The server speaks first; nothing is sent or taken before both ends are proven.
    m_handshake = std::make_unique<LinkHandshake>(LinkHandshake::Role::Client, m_linkKey);
    // A signer left from the last connection would put a trailer behind the handshake response.
    m_sending.reset();
    // A new reader for each connection starts without the previous one's authenticator and with
    // the limit for unproven peers.
    m_reader = std::make_unique<RemoteRecordReader>(m_socket, LinkHandshake::LargestRecord);
    m_handshakeTimer->start(handshakeTimeoutMs);
    emit statusChanged(QStringLiteral("Proving the link"));
}

void RemoteClient::continueHandshake(const RemoteMessage &record)
{
    const std::optional<RemoteMessage> reply = m_handshake->receive(record);
    if (m_handshake->hasFailed()) {
        qCWarning(lcRemoting).noquote() << "Remote client: link refused -" << m_handshake->failure();
        refuse(m_handshake->failure());
        // The abort runs onDisconnected(), which deletes the handshake, so it must not be touched
        // after this. Its state is Failed by then, which keeps the refusal from being reported
        // twice.
        m_socket->abort();
        return;
    }
    if (reply)
        writeRecord(*reply);
    if (m_handshake->isDone())
        linkProven();
}

void RemoteClient::refuse(const QString &why)
{
    emit statusChanged(QStringLiteral("Link refused: ") + why);
    emit linkRefused(why);
}

void RemoteClient::dropUnauthentic(const QString &why)
{
    // Someone on the way writes into the link: nothing more of this connection is taken.
    qCWarning(lcRemoting).noquote() << "Remote client: dropped the link to" << m_host << "-" << why;
    m_socket->abort();
}

void RemoteClient::linkProven()
{
    m_handshakeTimer->stop();
    m_reader->setMaximumPayloadBytes(m_maximumPayload);
    // Received records are checked with the server's key and sent ones signed with the client's;
    // swapped, every check would fail.
    m_reader->authenticate(
        std::make_unique<RecordAuthenticator>(m_handshake->recordKey(LinkHandshake::Role::Server)));
    m_sending =
        std::make_unique<RecordAuthenticator>(m_handshake->recordKey(LinkHandshake::Role::Client));
    // Never 0: the local port is added.
    m_clientId = qint32(QRandomGenerator::global()->bounded(32768)) + m_socket->localPort();
    ClientInfo info;
    info.clientName = m_clientName;
    info.computerName = Tvl::Util::computerName();
    info.userName = Tvl::Util::userName();
    RemoteMessage hello(m_clientId);
    hello.type = RemoteMessage::Hello;
    hello.payload = info.toBytes();
    hello.setCompression(-1);
    // The first signed record, number 0. It goes out before connected() is emitted, so whatever a
    // listener sends in response follows the hello.
    writeRecord(hello);
    emit connected(m_clientId);
    emit statusChanged(QStringLiteral("Connected"));
}

void RemoteClient::onDisconnected()
{
    qDebug() << "disconnected";
    m_handshakeTimer->stop();
    // This and the refusal are read before the handshake is reset, as they could not be told
    // afterwards.
    const bool wasProven = isProven();
    // The server says no more than closing when this end's proof fails.
    const bool refused = m_handshake && m_handshake->state() == LinkHandshake::State::Waiting;
    m_handshake.reset();
    m_sending.reset();
    // Emitted only for a link that was proven, so it pairs with connected(), and while the client
    // id is still set.
    if (wasProven)
        emit disconnected(m_clientId);
    if (refused) {
        qCWarning(lcRemoting) << "Remote client: the server closed the link during the handshake";
        refuse(QStringLiteral("the server closed the link: the link keys differ, "
                              "or this computer tried too often"));
    }
    emit statusChanged(QStringLiteral("Disconnected"));
    m_clientId = 0;
}

void RemoteClient::onStateChanged(QAbstractSocket::SocketState state)
{
    qDebug() << "Remote client:" << state;
    if (state == QAbstractSocket::UnconnectedState) {
        emit statusChanged(QStringLiteral("Connection Attempt Failed"));
        // Failed attempts, refusals and lost links all end in this state, so the client keeps
        // trying after each of them.
        m_reconnectTimer->start(reconnectIntervalMs);
    }
}

void RemoteClient::onReadyRead()
{
    // The conditions are tested anew each round because continueHandshake() may have dropped the
    // connection and deleted the handshake.
    while (m_handshake && !isProven() && m_socket->state() == QAbstractSocket::ConnectedState) {
        // One record at a time: the record that completes the handshake may have authenticated
        // ones right behind it, and those must not be read before linkProven() has set up the
        // reader.
        const std::vector<RemoteMessage> step = m_reader->readAvailable(1);
        if (step.empty())
            break;
        continueHandshake(step.front());
    }
    // When the loop has just completed the handshake, control goes on below and takes the records
    // that came along with it.
    if (!isProven()) {
        if (m_reader->overrun()) {
            qCWarning(lcRemoting) << "Remote client: oversized record before the handshake";
            m_socket->abort();
        }
        return;
    }
    for (const RemoteMessage &record : m_reader->readAvailable())
        emit messageArrived(record);
    // The records read before the bad one have been delivered by now; the failure ends the
    // connection, and the retry proves a new one from the start.
    if (!m_reader->failure().isEmpty()) {
        dropUnauthentic(m_reader->failure());
        return;
    }
    if (m_reader->overrun()) {
        qDebug() << "Remote client: record too large, connection dropped";
        m_socket->abort();
    }
}

} // namespace Remoting
