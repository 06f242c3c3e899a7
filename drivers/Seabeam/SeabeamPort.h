#pragma once

#include "acquisition/io/PortPseudo.h"
#include "surveyconfig/PortProperties.h"

#include <memory>

namespace Tvl::IO {
class PortTcpClient;
}

// Registers with Hydrostar, moves to its data port, subscribes and then hands
// every frame to the host as one packet. The host only reads.
class SeabeamPort : public Tvl::IO::PortPseudo
{
    Q_OBJECT

public:
    // Waited after closing, and before moving to the data port.
    static constexpr int SettleMs = 500;

    SeabeamPort();
    ~SeabeamPort() override;

    void setPacketizer(const Tvl::IO::IPacketizer &packetizer) override;
    bool open(const Tvl::SurveyConfig::Devices::sPortProperties &properties) override;
    bool close() override;
    bool isOpen() const override;
    void stopHook() override;
    void spareHook() override;
    // Nothing goes to Hydrostar from the host.
    bool write(const Tvl::IO::DataMessage &message) override;
    qint32 portId() const override;

    int handshakeState() const { return m_state; }

private:
    bool connectClient(bool shiftPort);
    qint32 listedPort() const;
    Tvl::SurveyConfig::Devices::sPortProperties shiftedProperties() const;
    void send(const QByteArray &bytes);
    void onClientConnected();
    void onClientData();
    void onClientDisconnected();
    void onClientError(qint32 code, const QString &text);

    Tvl::SurveyConfig::Devices::sPortProperties m_properties;
    qint32 m_portId = 0;
    bool m_open = false;
    std::unique_ptr<Tvl::IO::PortTcpClient> m_client;
    QString m_localAddress;
    quint32 m_messageNumber = 0;
    int m_state = 0;
};
