#pragma once

#include "acquisition/io/PortControl.h"

#include <QString>

namespace Tvl::Decode {

// The Livox link (SDK protocol version 1): a handshake when the port
// connects, the start-sampling command on the first packet after it, and a
// heartbeat on every tick of the worker while connected. Every packet goes on
// to decoding.
class LivoxControl : public IO::PortControl
{
    Q_OBJECT

public:
    LivoxControl();
    ~LivoxControl() override;

    // The command frames; the handshake and start take the next number of the
    // process-wide sequence, the heartbeat always carries 0.
    static QByteArray handshakeFrame(const QString &localAddress, quint16 localPort);
    static QByteArray startSamplingFrame();
    static QByteArray heartbeatFrame();

    void setup(const QVariantMap &detailedSettings,
        const SurveyConfig::Devices::sPortProperties &port,
        const SurveyConfig::DeviceDecodeSetup &decodeSetup) override;
    QByteArray connectionChanged(qint32 state) override;
    QByteArray handlePackets(const std::vector<IO::DataMessage_Ptr> &packets, bool &pass) override;

    // Stands in for the local addresses the host finds, for tests.
    void setLocalAddress(const QString &address) { m_localAddress = address; }
    QString localAddress() const { return m_localAddress; }
    quint16 localPort() const { return m_localPort; }

public slots:
    void settingsFromWorker(qint32 nToken, const QVariantMap &settings) override;

private:
    quint16 m_localPort = 0;
    QString m_localAddress;
    bool m_connected = false;
    bool m_startSent = false;
};

} // namespace Tvl::Decode
