#pragma once

#include "PolarisControlSettings.h"
#include "PolarisSetup.h"
#include "RT_Integration.h"
#include "StartSurveyRecord.h"

#include "acquisition/drivers/DriverWorkerBase.h"

#include <QTimer>

#include <atomic>

class PolarisPort;

namespace Tvl::Platform::Polaris {
class IPolarisKit;
}

// Connects to the Polaris when Orvix goes online and disconnects when it goes
// offline, starts and stops surveys on the online widget's requests, and sends
// the scanner's timing and disk status every two seconds while connected.
class PolarisDriverWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    // Codes of the messages to the online widget and from it.
    enum eCode : qint32
    {
        CodeSettings = 0,
        CodeConnected = 1,
        CodeDisconnected = 2,
        CodeStarted = 3,
        CodeStopped = 4,
        CodeStatus = 5
    };
    static constexpr int statusIntervalMs = 2000;
    static constexpr int enumerationTries = 10;

    PolarisDriverWorker(PolarisPort *port, Tvl::Platform::Polaris::IPolarisKit &kit,
        QObject *parent = nullptr);
    ~PolarisDriverWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    // Nominal waits to actual ones, for the session and the hardware enumeration.
    void setWaitClock(RT_Integration::WaitClock clock);

    bool connectToScanner();
    bool disconnectFromScanner();
    void startScanning();
    void stopScanning();
    void pollStatus();
    // The settings into the record: modes and the scan region.
    void fillScanRegion();

    bool isConnected() const { return m_connected; }
    bool isScanning() const { return m_scanning; }
    const StartSurveyRecord &record() const { return m_record; }
    const PolarisControlSettings &settings() const { return m_settings; }
    const PolarisSetup &setup() const { return m_setup; }
    bool setupFromSettings() const { return m_setupRead; }
    RT_Integration &session() { return m_session; }
    static int backlog() { return s_backlog; }

protected:
    QVector<qint32> busKinds() const override;

private:
    void send(qint32 code, const QVariantMap &payload = {});
    void initStartSurveyRecord();
    void sleepMs(int milliseconds) const;

    QTimer m_statusTimer { this };
    StartSurveyRecord m_record;
    qint32 m_deviceId = 0;
    bool m_lastOnline = false;
    bool m_connected = false;
    bool m_scanning = false;
    Tvl::Platform::Polaris::IPolarisKit &m_kit;
    RT_Integration m_session;
    PolarisControlSettings m_settings;
    PolarisSetup m_setup;
    bool m_setupRead = false;
    RT_Integration::WaitClock m_clock;

    static std::atomic<qint32> s_backlog;
};
