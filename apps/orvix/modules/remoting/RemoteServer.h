#pragma once

#include "modules/remoting/ClientInfo.h"
#include "modules/remoting/FailureThrottle.h"
#include "modules/remoting/RemoteMessage.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>

#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace Remoting {

class LinkHandshake;
class RecordAuthenticator;
class RemoteRecordReader;

// Listens on one address and port for remote displays. Each connection must first prove the
// link key (LinkHandshake); one that fails, or says nothing in time, is dropped and logged
// with its address, and an address that keeps failing is refused for a while. A proven
// display registers by its Hello; records go to one display or all. After the proof every
// record in either direction is authenticated; a display whose record fails is dropped.
class RemoteServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int handshakeTimeoutMs = 3000;
    // Connections still to prove themselves; more are refused at once.
    static constexpr int mostUnprovenConnections = 16;

    // An empty key serves any peer that completes an open handshake.
    RemoteServer(const QHostAddress &address, quint16 port, const QByteArray &linkKey,
        QObject *parent = nullptr, qint64 maximumPayloadBytes = qint64(16) * 1024 * 1024);
    ~RemoteServer() override;

    // False without clients. Client id 0 in the record: every registered
    // client; otherwise the registered clients of that id.
    bool sendMessage(RemoteMessage record, int compressionLevel);
    bool isListening() const;
    QString errorString() const;
    quint16 port() const;
    int clientCount() const { return int(m_clients.size()); }

signals:
    void clientDisconnected(int clientId);
    void clientConnected(int clientId);
    void clientMessageArrived(const Remoting::RemoteMessage &record);

private:
    struct ClientRecord
    {
        QTcpSocket *socket = nullptr;
        std::shared_ptr<RemoteRecordReader> reader;
        std::shared_ptr<LinkHandshake> handshake;
        // Signs what goes to this display once it is proven.
        std::shared_ptr<RecordAuthenticator> sending;
        QString address;
        ClientInfo info;
        bool helloSeen = false;
        qint32 clientId = 0;

        bool proven() const;

        bool isRegistered() const
        {
            return proven() && helloSeen && info.registered != 0 && !info.clientName.isEmpty();
        }
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void onDisconnected(QTcpSocket *socket);
    // False when the client was dropped.
    bool continueHandshake(ClientRecord &client, const RemoteMessage &record);
    void drop(QTcpSocket *socket, const QString &why);
    // The record's bytes, signed once the display is proven.
    static void writeTo(const ClientRecord &client, const QByteArray &record);
    ClientRecord *findClient(QTcpSocket *socket);

    QTcpServer *m_listener;
    std::vector<ClientRecord> m_clients;
    qint64 m_maximumPayload;
    QByteArray m_linkKey;
    FailureThrottle m_throttle;
    QElapsedTimer m_clock;
};

} // namespace Remoting
