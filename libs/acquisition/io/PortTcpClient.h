#pragma once

#include "acquisition/io/ConnectionPacketizer.h"
#include "acquisition/io/QPort.h"
#include "surveyconfig/PortProperties.h"

#include <QAbstractSocket>
#include <QTimer>

class QTcpSocket;

namespace Tvl::IO {

// A TCP connection to a server at a numeric address; while open it retries
// every 5 s until connected and after every loss. Until it first connects it
// reports why not (portError), also an attempt that got no answer before the
// retry gave it up; after that a loss is reported once (portIsDisconnected),
// the attempts to connect again are not. Every connection starts cutting
// afresh.
class PortTcpClient : public QPort
{
public:
    static constexpr int ReconnectIntervalMs = 5000;

    PortTcpClient();
    ~PortTcpClient() override;

    void setPacketizer(const IPacketizer &packetizer) override;
    bool open(const SurveyConfig::Devices::sPortProperties &properties) override;
    bool close() override;
    bool isOpen() const override;
    sReadResult read() override;
    // Only while connected; nothing is kept for a later connection.
    bool write(const DataMessage &message) override;
    qint32 portId() const override;

private:
    void connectToServer();
    void onConnected();
    void onDisconnected();
    void onError(QAbstractSocket::SocketError error);
    void onReconnectTimer();
    void reportNotMade(qint32 code, const QString &why);

    ByteVector m_receiveBuffer;
    ConnectionPacketizer m_packetizer;
    SurveyConfig::Devices::sPortProperties m_properties;
    qint32 m_portId = 0;
    QTcpSocket *m_socket = nullptr;
    QTimer m_reconnectTimer;
    bool m_connected = false;
    // Connected at least once since the open.
    bool m_hasConnected = false;
};

} // namespace Tvl::IO
