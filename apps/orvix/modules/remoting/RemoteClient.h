#pragma once

#include "modules/remoting/RemoteMessage.h"

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace Remoting {

class LinkHandshake;
class RecordAuthenticator;
class RemoteRecordReader;

// Keeps one connection to a server alive, retrying every 5 s while the
// server cannot be reached. On each connection it first proves the link key
// and has the server prove it (LinkHandshake); only then it registers with a
// Hello and reports the records it receives. From then on every record in
// either direction is authenticated, and one that fails drops the connection.
class RemoteClient : public QObject
{
    Q_OBJECT

public:
    static constexpr int reconnectIntervalMs = 5000;
    static constexpr int handshakeTimeoutMs = 5000;

    // An empty key links only with a server that serves without one.
    explicit RemoteClient(
        const QString &clientName, const QByteArray &linkKey = {}, QObject *parent = nullptr);
    ~RemoteClient() override;

    // An empty host means this computer.
    void connectToServer(const QString &host, quint16 port);
    void reconnect();
    // False, nothing sent, while the link is not proven.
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
    // The link was not proven; the text says why, for the operator.
    void linkRefused(const QString &why);

private:
    void onConnected();
    void onDisconnected();
    void onStateChanged(QAbstractSocket::SocketState state);
    void onReadyRead();
    void writeRecord(const RemoteMessage &record);
    void continueHandshake(const RemoteMessage &record);
    void linkProven();
    void refuse(const QString &why);
    void dropUnauthentic(const QString &why);
    bool isProven() const;

    QTimer *m_reconnectTimer;
    QTimer *m_handshakeTimer;
    QString m_host = QStringLiteral("127.0.0.1");
    quint16 m_port = 0;
    QString m_clientName;
    QTcpSocket *m_socket;
    std::unique_ptr<RemoteRecordReader> m_reader;
    QByteArray m_linkKey;
    std::unique_ptr<LinkHandshake> m_handshake;
    // Signs what this end sends once the link is proven.
    std::unique_ptr<RecordAuthenticator> m_sending;
    qint64 m_maximumPayload;
    qint32 m_clientId = 0;
};

} // namespace Remoting
