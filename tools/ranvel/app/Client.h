#pragma once

#include "ranvel/app/CasterReply.h"
#include "ranvel/app/RanvelSettings.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace Tvl::Decode::Fmt {
class PositionOutputEncoder;
}

// One connection to an NTRIP 1.0 caster for one stream: request, login, corrections, the
// position as GGA, and the connect and receive time-outs. Never reused for a second
// connection.
class Client : public QObject
{
    Q_OBJECT

public:
    enum eClientState : qint32
    {
        eNotConnected = 0,
        eConnecting = 1,
        eConnected = 2,
        eLoggedIn = 3,
        eDisconnecting = 4
    };
    Q_ENUM(eClientState)

    static constexpr int connectTimeOutMs = 15000;

    Client(const RanvelSettings &settings, QObject *parent = nullptr);
    ~Client() override;

    void connectToCaster();
    void disconnectFromCaster();
    // Degrees, north and east positive; written only while logged in.
    void sendPosition(double latitude, double longitude);

    eClientState state() const { return m_state; }
    quint64 bytesReceived() const { return m_bytesReceived; }
    quint64 chunksReceived() const { return m_chunksReceived; }

    // The request as written; the Authorization line only with showCredentials.
    QByteArray request(bool showCredentials) const;

signals:
    void connectionStateChanged(Client::eClientState state);
    void rxTimeOutOccurred();
    void receivedData(const QByteArray &data);
    void clientError(const QString &sErrorMessage);

private slots:
    void onSocketConnected();
    void onSocketError(QAbstractSocket::SocketError error);
    void onSocketDisconnected();
    void onSocketReplied();
    void onRxTimeOut();
    void onConnectTimeOut();

private:
    void setState(eClientState state, bool notify);
    void clearCounters();
    void refuseLogin(const QString &message);

    QTimer m_connectTimer;
    QTimer m_rxTimer;
    QTcpSocket m_socket;
    eClientState m_state = eNotConnected;
    const RanvelSettings m_settings;
    std::unique_ptr<Tvl::Decode::Fmt::PositionOutputEncoder> m_encoder;
    CasterReply m_reply;
    quint64 m_bytesReceived = 0;
    quint64 m_chunksReceived = 0;
};
