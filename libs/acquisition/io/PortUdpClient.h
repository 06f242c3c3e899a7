#pragma once

#include "acquisition/io/QPort.h"
#include "acquisition/io/UdpDropWatch.h"

#include <QHostAddress>

#include <memory>

class QUdpSocket;

namespace Tvl::IO {

// Receives datagrams on one UDP port and sends to the configured address, or
// as broadcast, on that port plus the output offset.
class PortUdpClient : public QPort
{
    Q_OBJECT

public:
    PortUdpClient();
    ~PortUdpClient() override;

    void setPacketizer(const IPacketizer &packetizer) override;
    bool open(const SurveyConfig::Devices::sPortProperties &properties) override;
    bool close() override;
    bool isOpen() const override;
    // Drains every pending datagram; a datagram is never split across reads.
    sReadResult read() override;
    bool write(const DataMessage &message) override;
    qint32 portId() const override;

private:
    std::unique_ptr<IPacketizer> m_packetizer;
    qint32 m_portId = 0;
    qint32 m_receivePort = 0;
    qint32 m_outputPortOffset = 0;
    bool m_broadcast = false;
    QUdpSocket *m_socket = nullptr;
    QHostAddress m_address;
    ByteVector m_receiveBuffer;
    UdpDropWatch m_drops;
};

} // namespace Tvl::IO
