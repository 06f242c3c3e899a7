#pragma once

#include "SBFControlSetup.h"

#include "acquisition/io/PortControl.h"

namespace Tvl::Decode {

// Asks an active receiver for its SBF outputs on connecting and puts the
// blocks the decoder needs on a stream of this connection. Every packet goes
// on to decoding.
class SBFControl : public IO::PortControl
{
    Q_OBJECT

public:
    enum eState : qint32
    {
        Idle = 0,
        Passive = 1,
        WaitingForStreams = 2,
        StreamCommanded = 4
    };

    SBFControl();
    ~SBFControl() override;

    void setup(const QVariantMap &detailedSettings,
        const SurveyConfig::Devices::sPortProperties &port,
        const SurveyConfig::DeviceDecodeSetup &decodeSetup) override;
    QByteArray connectionChanged(qint32 state) override;
    QByteArray handlePackets(const std::vector<IO::DataMessage_Ptr> &packets, bool &pass) override;

    // Reads the settings; false when the map held none.
    bool configure(const QVariantMap &detailedSettings);
    qint32 state() const { return m_state; }
    const SBFControlSetup &settings() const { return m_settings; }

    // "SetSBFOutput" for the stream on the connection, with the requested
    // blocks at the interval of the output rate.
    static QByteArray outputCommand(
        const SBFControlSetup &settings, int stream, const QString &connection);
    static QString blockList(const SBFControlSetup &settings);
    static QString interval(int outputRate);

private:
    // The command for the first stream of this connection, or else the first
    // free one, that the reply lists; empty when it lists none.
    QByteArray commandFromReply(const QString &text) const;

    SBFControlSetup m_settings;
    qint32 m_state = Idle;
};

} // namespace Tvl::Decode
