#pragma once

#include "RieglControlSettings.h"
#include "RieglSetup.h"

#include "acquisition/drivers/DriverWorkerBase.h"

#include <functional>

class RieglPort;
class TvlRieglControl;

namespace Tvl::IO {
class PortPseudo;
}

namespace Tvl::Platform::Riegl {
class IRieglKit;
}

// Opens the scanner's control session when Orvix goes online and closes it
// when it goes offline, and carries out the online widget's start, stop,
// reboot and shut-down requests.
class RieglDriverWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    static constexpr int controlPort = 20002;

    RieglDriverWorker(Tvl::IO::PortPseudo *port, Tvl::Platform::Riegl::IRieglKit &kit,
        QObject *parent = nullptr);
    ~RieglDriverWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    bool connectToScanner();
    bool disconnectFromScanner();
    // False when a command of the sequence failed; the scan is then not started.
    bool startScanning();
    void stopScanning();
    void sendPowerCommand(bool reboot);
    bool sendCommand(const QString &command, const QString &arguments);
    bool isVqModel();

    // The stored access code unless a test gives another.
    void setAccessCode(std::function<QString()> provider) { m_accessCode = std::move(provider); }
    bool isConnected() const { return m_connected; }
    const RieglSetup &setup() const { return m_setup; }

protected:
    QVector<qint32> busKinds() const override;

private:
    void notifyOnlineWidget(qint32 code);

    RieglPort *m_port = nullptr;
    QString m_model;
    qint32 m_deviceId = 0;
    bool m_online = false;
    bool m_connected = false;
    TvlRieglControl *m_control = nullptr;
    RieglControlSettings m_settings;
    RieglSetup m_setup;
    std::function<QString()> m_accessCode;
};
