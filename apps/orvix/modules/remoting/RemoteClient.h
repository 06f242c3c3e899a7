#pragma once

#include "modules/remoting/RemoteMessage.h"

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace Remoting {

class RemoteRecordReader;

// Keeps one connection to a server alive, retrying every 5 s while the
// server cannot be reached, registers with a Hello and reports every
// record it receives.
class RemoteClient : public QObject
{
    Q_OBJECT

public:
    static constexpr int reconnectIntervalMs = 5000;

    explicit RemoteClient(const QString &clientName, QObject *parent = nullptr);
    ~RemoteClient() override;

    // An empty host means this computer.
    void connectToServer(const QString &host, quint16 port);
    void reconnect();
    // False, nothing sent, while not connected.
    bool sendMessage(RemoteMessage record, int compressionLevel);

    QString host() const { return m_host; }
    qint32 clientId() const { return m_clientId; }
    // Records announcing more are refused by dropping the connection.
    void setMaximumPayloadBytes(qint64 bytes);

signals:
    void connected(int clientId);
    void disconnected(int clientId);
    void messageArrived(const Remoting::RemoteMessage &record);
    void statusChanged(const QString &message);

private:
    void onConnected();
    void onDisconnected();
    void onStateChanged(QAbstractSocket::SocketState state);
    void onReadyRead();
    void writeRecord(const RemoteMessage &record);

    QTimer *m_reconnectTimer;
    QString m_host = QStringLiteral("127.0.0.1");
    quint16 m_port = 0;
    QString m_clientName;
    QTcpSocket *m_socket;
    std::unique_ptr<RemoteRecordReader> m_reader;
    qint64 m_maximumPayload;
    qint32 m_clientId = 0;
};

} // namespace Remoting
