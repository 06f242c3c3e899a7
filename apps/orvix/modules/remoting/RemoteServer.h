#pragma once

#include "modules/remoting/ClientInfo.h"
#include "modules/remoting/RemoteMessage.h"

#include <QObject>

#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace Remoting {

class RemoteRecordReader;

// Listens on one port for remote displays, registers each by its Hello
// and sends records to one display or all. There is no login: any peer
// that sends a well-formed Hello is served.
class RemoteServer : public QObject
{
    Q_OBJECT

public:
    explicit RemoteServer(quint16 port, QObject *parent = nullptr,
        qint64 maximumPayloadBytes = qint64(16) * 1024 * 1024);
    ~RemoteServer() override;

    // False without clients. Client id 0 in the record: every registered
    // client; otherwise the registered clients of that id.
    bool sendMessage(RemoteMessage record, int compressionLevel);
    bool isListening() const;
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
        ClientInfo info;
        bool helloSeen = false;
        qint32 clientId = 0;

        bool isRegistered() const
        {
            return helloSeen && info.registered != 0 && !info.clientName.isEmpty();
        }
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void onDisconnected(QTcpSocket *socket);
    ClientRecord *findClient(QTcpSocket *socket);

    QTcpServer *m_listener;
    std::vector<ClientRecord> m_clients;
    qint64 m_maximumPayload;
};

} // namespace Remoting
