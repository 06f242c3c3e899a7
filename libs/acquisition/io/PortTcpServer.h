#pragma once

#include "acquisition/io/QPort.h"
#include "surveyconfig/PortProperties.h"

#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace Tvl::IO {

// Listens on a TCP port and serves any number of clients; each client's
// bytes are cut by its own clone of the packetizer, and writes go to all.
class PortTcpServer : public QPort
{
    Q_OBJECT

public:
    PortTcpServer();
    ~PortTcpServer() override;

    void setPacketizer(const IPacketizer &packetizer) override;
    bool open(const SurveyConfig::Devices::sPortProperties &properties) override;
    bool close() override;
    bool isOpen() const override;
    // Serves one client, the first with bytes pending.
    sReadResult read() override;
    bool write(const DataMessage &message) override;
    qint32 portId() const override;

signals:
    void clientDisconnected(qint32 nClientID);
    void clientConnected(qint32 nClientID);

private:
    struct sClient
    {
        // Null once the client has gone while bytes of it were still pending.
        QTcpSocket *socket = nullptr;
        std::unique_ptr<IPacketizer> packetizer;
        ByteVector pending;
        qintptr descriptor = -1;
    };

    void acceptClients();
    void onClientData(QTcpSocket *socket);
    void onClientGone(QTcpSocket *socket);
    std::vector<sClient>::iterator findClient(const QTcpSocket *socket);
    static void dropSocket(QTcpSocket *socket);
    static void appendAvailable(QTcpSocket *socket, ByteVector &pending);

    std::unique_ptr<QTcpServer> m_server;
    std::vector<sClient> m_clients;
    std::unique_ptr<IPacketizer> m_packetizer;
    SurveyConfig::Devices::sPortProperties m_properties;
    qint32 m_portId = 0;
};

} // namespace Tvl::IO
