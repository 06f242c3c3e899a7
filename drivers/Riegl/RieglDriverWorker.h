#pragma once

#include "RieglControlSettings.h"
#include "RieglSetup.h"

#include "drivers/scanner/ScannerWorker.h"

#include <functional>

class RieglPort;
class TvlRieglControl;

namespace Tvl::IO {
class PortPseudo;
}

namespace Tvl::Platform::Riegl {
class IRieglKit;
}

// Holds the scanner's control session while Orvix is online and carries out the online
// widget's start, stop, reboot and shut-down requests.
class RieglDriverWorker : public ScannerWorker
{
    Q_OBJECT

public:
    static constexpr int controlPort = 20002;

    RieglDriverWorker(Tvl::IO::PortPseudo *port, Tvl::Platform::Riegl::IRieglKit &kit,
        QObject *parent = nullptr);
    ~RieglDriverWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    // False when a command of the sequence failed; the scan is then not started.
    bool startScanning();
    void stopScanning();
    void sendPowerCommand(bool reboot);
    bool sendCommand(const QString &command, const QString &arguments);
    bool isVqModel();

    // The stored access code unless a test gives another.
    void setAccessCode(std::function<QString()> provider) { m_accessCode = std::move(provider); }
    const RieglSetup &setup() const { return m_setup; }

protected:
    bool openSession() override;
    void closeSession() override;
    QString model() const override;
    QString address() const override { return m_setup.ipAddress; }

private:
    RieglPort *m_port = nullptr;
    TvlRieglControl *m_control = nullptr;
    RieglControlSettings m_settings;
    RieglSetup m_setup;
    std::function<QString()> m_accessCode;
};
