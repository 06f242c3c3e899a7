#pragma once

#include "DroneControlSetup.h"

#include "acquisition/io/PortControl.h"

#include <memory>

class PortControlCoreBase;
struct DroneStatus;

// The drone control's port control: hands the port's packets and connection changes and the
// worker's requests to the protocol core, and the core's status and the connection state to
// the worker. Requests while the port is not connected are dropped.
class IOPortControl : public Tvl::IO::PortControl
{
    Q_OBJECT

public:
    enum Token
    {
        TokenConnected = 1,
        TokenDisconnected = 2,
        TokenLoiter = 3,
        TokenToggleArm = 4,
        TokenStatus = 5,
        TokenRoute = 6,
        TokenAutoMode = 8,
        TokenManualMode = 9,
    };

    explicit IOPortControl(const DroneControlSetup &setup);
    ~IOPortControl() override;

    QByteArray connectionChanged(qint32 state) override;
    QByteArray handlePackets(
        const std::vector<Tvl::IO::DataMessage_Ptr> &packets, bool &pass) override;
    void settingsFromWorker(qint32 nToken, const QVariantMap &settings) override;

    // One line of the "DRONECONTROL" log, from any thread.
    static void logInfo(const QString &text);
    void publishStatus(const DroneStatus &status);
    void writeToPort(const QByteArray &bytes);

    bool isConnected() const { return m_connected; }
    PortControlCoreBase *core() const { return m_core.get(); }

private:
    bool m_connected = false;
    DroneControlSetup m_setup;
    std::unique_ptr<PortControlCoreBase> m_core;
};
