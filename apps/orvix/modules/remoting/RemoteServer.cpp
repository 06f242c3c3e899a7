/*
 * Accepts connections, takes each through a handshake and then passes records between the displays
 * and this object's signals. A connection goes from accepted (challenge sent, timeout running) to
 * proven (both directions get their authenticators) to registered (by its Hello), and data records
 * are passed on only in the last state. That state lives in m_clients, looked up by socket. drop()
 * merely aborts the socket; the disconnected signal then removes the entry, which can happen in
 * the middle of a call, so onReadyRead looks its client up again and again.
 */
#include "modules/remoting/RemoteServer.h"

#include "modules/remoting/LinkHandshake.h"
#include "modules/remoting/RecordAuthenticator.h"
#include "modules/remoting/RemoteRecordReader.h"
#include "modules/remoting/RemotingLog.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace Remoting {

bool RemoteServer::ClientRecord::proven() const
{
    return handshake && handshake->isDone();
}

RemoteServer::RemoteServer(const QHostAddress &address, quint16 port, const QByteArray &linkKey,
    QObject *parent, qint64 maximumPayloadBytes)
    : QObject(parent)
    , m_listener(new QTcpServer(this))
    , m_maximumPayload(maximumPayloadBytes)
    , m_linkKey(linkKey)
{
    // The throttle's times are seconds on this clock, so it must run before the first connection
    // is handled.
    m_clock.start();
    connect(m_listener, &QTcpServer::newConnection, this, &RemoteServer::onNewConnection);
    connect(m_listener, &QTcpServer::acceptError, this, [](QAbstractSocket::SocketError) { });
    // A failed listen leaves an object that serves nobody; the caller learns of it through
    // isListening() and errorString().
    if (!m_listener->listen(address, port))
        qCWarning(lcRemoting) << "Remote server: cannot listen on" << address.toString() << port
                              << m_listener->errorString();
}

RemoteServer::~RemoteServer()
{
    for (ClientRecord &client : m_clients) {
        // Signals go first: close() can emit disconnected, and onDisconnected would then erase
        // from m_clients while this loop walks it.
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

QString RemoteServer::errorString() const
{
    return m_listener->errorString();
}

quint16 RemoteServer::port() const
{
    return m_listener->serverPort();
}

void RemoteServer::writeTo(const ClientRecord &client, const QByteArray &record)
{
    // Until the proof, sending is null and records go out bare, as the handshake needs.
    client.socket->write(client.sending ? record + client.sending->sign(record) : record);
}

bool RemoteServer::sendMessage(RemoteMessage record, int compressionLevel)
{
    if (m_clients.empty())
        return false;
    record.setCompression(compressionLevel);
    // Serialised once for all; writeTo adds the trailer for each display, since each has its own
    // authenticator.
    const QByteArray bytes = record.toBytes();
    for (const ClientRecord &client : m_clients) {
        if (!client.socket->isOpen() || !client.isRegistered())
            continue;
        if (record.clientId != 0 && record.clientId != client.clientId)
            continue;
        writeTo(client, bytes);
    }
    // True says only that some connection existed, even if none was registered or had the id.
    return true;
}

void RemoteServer::onNewConnection()
{
    // One signal may stand for several waiting connections, so take them until none is left.
    while (QTcpSocket *socket = m_listener->nextPendingConnection()) {
        const QString address = socket->peerAddress().toString();
        const double pause = m_throttle.pauseLeft(address, m_clock.elapsed() / 1000.0);
        if (pause > 0.0) {
            qCWarning(lcRemoting).nospace() << "Remote server: refused " << address << ", "
                                            << "too many failed link handshakes; again in "
                                            << qRound(pause) << " s";
            // The socket has no entry and no slots yet, so onDisconnected will not delete it; left
            // alone it would live as long as the listener.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Only connections still in their handshake count: with 16 of them waiting the next is
        // refused, however many proven displays there are.
        const auto unproven = std::count_if(m_clients.begin(), m_clients.end(),
            [](const ClientRecord &c) { return !c.proven(); });
        if (unproven >= mostUnprovenConnections) {
            qCWarning(lcRemoting).noquote()
                << "Remote server: refused" << address << "- too many connections waiting to prove the link";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ClientRecord client;
        client.socket = socket;
        client.address = address;
        // Nothing larger than a handshake record is taken from an unproven peer.
        client.reader = std::make_shared<RemoteRecordReader>(socket, LinkHandshake::LargestRecord);
        client.handshake = std::make_shared<LinkHandshake>(LinkHandshake::Role::Server, m_linkKey);
        // A provisional id; the Hello replaces it with the one the display names.
        client.clientId = qint32(socket->socketDescriptor());
        // The vector may move its entries when it grows, so the slots below capture the socket and
        // look the entry up.
        m_clients.push_back(client);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { onDisconnected(socket); });
        // As a child of the socket the timer dies with it. It is not stopped after the proof; when
        // it fires, it finds the client proven and does nothing.
        auto *timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, this, [this, socket] {
            const ClientRecord *waiting = findClient(socket);
            if (waiting && !waiting->proven())
                drop(socket,
                    QStringLiteral("completed no link handshake within %1 s")
                        .arg(handshakeTimeoutMs / 1000));
        });
        timeout->start(handshakeTimeoutMs);
        // The server speaks first, and only after the slots are connected and the entry is stored,
        // so the answer finds both.
        writeTo(m_clients.back(), m_clients.back().handshake->challenge().toBytes());
    }
}

RemoteServer::ClientRecord *RemoteServer::findClient(QTcpSocket *socket)
{
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
        [socket](const ClientRecord &c) { return c.socket == socket; });
    return it == m_clients.end() ? nullptr : &*it;
}

void RemoteServer::drop(QTcpSocket *socket, const QString &why)
{
    ClientRecord *client = findClient(socket);
    const QString address = client ? client->address : socket->peerAddress().toString();
    qCWarning(lcRemoting).noquote() << "Remote server: dropped" << address << "-" << why;
    // Every drop counts against the address, also that of a proven display whose record failed or
    // was too large.
    m_throttle.failed(address, m_clock.elapsed() / 1000.0);
    // A connected socket emits disconnected from within abort(), so the entry may be gone on
    // return; callers must not touch their ClientRecord afterwards.
    socket->abort();
}

bool RemoteServer::continueHandshake(ClientRecord &client, const RemoteMessage &record)
{
    const std::optional<RemoteMessage> reply = client.handshake->receive(record);
    if (client.handshake->hasFailed()) {
        drop(client.socket, client.handshake->failure());
        return false;
    }
    // The last reply leaves before client.sending is set below, so it goes unsigned like the rest
    // of the handshake.
    if (reply)
        writeTo(client, reply->toBytes());
    if (client.handshake->isDone()) {
        m_throttle.succeeded(client.address);
        client.reader->setMaximumPayloadBytes(m_maximumPayload);
        // Each direction has its own key: the reader checks with the client's, writeTo signs with
        // the server's. Swapping them would make every record fail.
        client.reader->authenticate(std::make_unique<RecordAuthenticator>(
            client.handshake->recordKey(LinkHandshake::Role::Client)));
        client.sending = std::make_shared<RecordAuthenticator>(
            client.handshake->recordKey(LinkHandshake::Role::Server));
        qCInfo(lcRemoting).noquote() << "Remote server: link proven by" << client.address;
    }
    return true;
}

void RemoteServer::onReadyRead(QTcpSocket *socket)
{
    ClientRecord *client = findClient(socket);
    if (!client)
        return;
    // This copy keeps the reader alive even if its entry is erased while the loop runs.
    const std::shared_ptr<RemoteRecordReader> reader = client->reader;
    // One record at a time while unproven: the reader's limit rises only after the proof.
    for (;;) {
        client = findClient(socket);
        if (!client)
            return;
        const bool proven = client->proven();
        std::vector<RemoteMessage> records = reader->readAvailable(proven ? 0 : 1);
        // Also ends the loop after an overrun or a failure, as the reader then returns nothing
        // more.
        if (records.empty())
            break;
        for (RemoteMessage &record : records) {
            // A slot run by an earlier record's signal may have removed this client or changed the
            // vector, so the old pointer cannot be kept.
            client = findClient(socket);
            if (!client)
                return;
            if (!client->proven()) {
                if (!continueHandshake(*client, record))
                    return;
            } else if (record.type == RemoteMessage::Hello) {
                client->clientId = record.clientId;
                ClientInfo info;
                if (info.fromBytes(record.payload)) {
                    client->info = info;
                    client->helloSeen = true;
                    emit clientConnected(client->clientId);
                }
            } else if (client->isRegistered()) {
                // Records from a proven display that has not registered are passed over silently.
                emit clientMessageArrived(record);
            }
        }
    }
    // Records that came before the bad one have been handled by now; only then is the connection
    // dropped.
    client = findClient(socket);
    if (client && !reader->failure().isEmpty())
        drop(socket, reader->failure());
    else if (client && reader->overrun())
        drop(socket, client->proven() ? QStringLiteral("sent a record over the size limit")
                                      : QStringLiteral("sent an oversized record before the handshake"));
}

void RemoteServer::onDisconnected(QTcpSocket *socket)
{
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
        [socket](const ClientRecord &c) { return c.socket == socket; });
    if (it != m_clients.end()) {
        // Read both before the erase and emit after it, so that a slot asking clientCount() no
        // longer counts this display.
        const qint32 id = it->clientId;
        const bool registered = it->isRegistered();
        m_clients.erase(it);
        if (registered)
            emit clientDisconnected(id);
    }
    // This runs inside the socket's own signal, so it cannot be deleted on the spot.
    socket->deleteLater();
}

} // namespace Remoting
