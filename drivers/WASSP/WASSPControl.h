#pragma once

#include "acquisition/io/PortControl.h"

#include <QStringList>

// The DRX connection's port control: subscribes the messages on every
// connect, asks for the ping and processing parameters once subscribed,
// reports every parameter reply to the worker and sends the operator's
// changes. Every packet goes on to decoding.
class WASSPControl : public Tvl::IO::PortControl
{
    Q_OBJECT

public:
    enum eState : qint32
    {
        NotConnected = 0,
        Subscribed = 1,
        PingAsked = 2,
        ProcessingAsked = 3,
        Synchronised = 4
    };
    // Token bits beside the state.
    static constexpr qint32 PingReplyToken = 0x10;
    static constexpr qint32 ProcessingReplyToken = 0x20;
    // Tokens of the online widget's requests.
    static constexpr qint32 SendPingGroupToken = 16;
    static constexpr qint32 SendProcessingGroupToken = 32;

    WASSPControl();
    ~WASSPControl() override;

    void setup(const QVariantMap &detailedSettings,
        const Tvl::SurveyConfig::Devices::sPortProperties &port,
        const Tvl::SurveyConfig::DeviceDecodeSetup &decodeSetup) override;
    QByteArray connectionChanged(qint32 state) override;
    QByteArray handlePackets(
        const std::vector<Tvl::IO::DataMessage_Ptr> &packets, bool &pass) override;
    void settingsFromWorker(qint32 nToken, const QVariantMap &settings) override;

    qint32 state() const { return m_state; }
    // The names subscribed, in order.
    QStringList subscribedNames() const;

private:
    bool m_correctedIntensities = false;
    qint32 m_state = NotConnected;
};
