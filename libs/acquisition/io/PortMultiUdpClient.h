#pragma once

#include "acquisition/io/QPort.h"
#include "acquisition/io/UdpDropWatch.h"

#include <QHostAddress>

#include <memory>
#include <vector>

class QUdpSocket;

namespace Tvl::IO {

// Receives on every UDP port number of the definition, one socket each, and
// sends through the first. Each socket's datagrams are cut by its own clone
// of the packetizer, so partial packets of two ports never mix.
class PortMultiUdpClient : public QPort
{
    Q_OBJECT

public:
    PortMultiUdpClient();
    ~PortMultiUdpClient() override;

    // Every receiver gets a fresh clone too.
    void setPacketizer(const IPacketizer &packetizer) override;
    // True when at least one port number could be bound.
    bool open(const SurveyConfig::Devices::sPortProperties &properties) override;
    bool close() override;
    bool isOpen() const override;
    sReadResult read() override;
    bool write(const DataMessage &message) override;
    qint32 portId() const override;

private:
    struct sReceiver
    {
        std::unique_ptr<IPacketizer> packetizer;
        qint32 portNumber = 0;
        QUdpSocket *socket = nullptr;
        ByteVector buffer;
        std::unique_ptr<UdpDropWatch> drops;
    };

    void onReceiverData(QUdpSocket *socket);
    void readReceiver(sReceiver &receiver, sReadResult &result);

    std::vector<sReceiver> m_receivers;
    QHostAddress m_address;
    qint32 m_portId = 0;
    qint32 m_outputPortOffset = 0;
    bool m_broadcast = false;
    std::unique_ptr<IPacketizer> m_packetizer;
    qint32 m_lastSignalled = 0;
};

} // namespace Tvl::IO
