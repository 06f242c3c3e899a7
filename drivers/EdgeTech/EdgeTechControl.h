#pragma once

#include "EdgeTechCtrlSocket.h"

#include "acquisition/io/PortControl.h"

// Opens Discover's control connection, on the data port minus one, whenever
// the data connection is up, and turns the worker's start and stop into
// logging commands. A stop that finds the control connection down goes out
// once it is back, unless recording started again meanwhile.
class EdgeTechControl : public Tvl::IO::PortControl
{
    Q_OBJECT

public:
    static constexpr qint32 StartToken = 1;

    EdgeTechControl();
    ~EdgeTechControl() override;

    void setup(const QVariantMap &detailedSettings,
        const Tvl::SurveyConfig::Devices::sPortProperties &port,
        const Tvl::SurveyConfig::DeviceDecodeSetup &decodeSetup) override;
    QByteArray connectionChanged(qint32 state) override;
    QByteArray handlePackets(
        const std::vector<Tvl::IO::DataMessage_Ptr> &packets, bool &pass) override;
    void settingsFromWorker(qint32 nToken, const QVariantMap &settings) override;

    const QString &host() const { return m_host; }
    // 0 when there is none.
    qint32 controlPort() const { return m_controlPort; }
    bool stopPending() const { return m_stopPending; }
    EdgeTechCtrlSocket &socket() { return m_socket; }

private:
    void onControlConnected();

    EdgeTechCtrlSocket m_socket;
    QString m_host;
    qint32 m_controlPort = 0;
    bool m_stopPending = false;
};
