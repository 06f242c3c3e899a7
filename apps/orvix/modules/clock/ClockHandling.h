#pragma once

#include "acquisition/items/ClockSyncStatus.h"
#include "modules/clock/NtpReply.h"
#include "modules/clock/OffsetFilter.h"
#include "surveyconfig/settings/ClockSettings.h"

#include <QObject>

class NtpClient;

namespace Tvl::Data {
class IRawData;
}
namespace Tvl::Platform {
class ISystemClock;
}
namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace ClockSync {

// Keeps the process clock synchronised to an outside reference: the decoded
// times of one positioning system, or a network time server. Samples pair the
// seconds since start-up of a reception with the true time of that moment;
// once enough agree, the process clock is re-anchored at most once per adjust
// interval, and the operating system's clock with it when so configured.
//
// Lives in the data handling's thread; every entry point is called there.
class ClockHandling : public QObject
{
    Q_OBJECT

public:
    static constexpr int NtpPollIntervalMs = 1000;
    // Windows clock agreement that needs no setting, seconds.
    static constexpr double WindowsClockTolerance = 0.001;

    // The system clock is set through systemClock, which must outlive this.
    explicit ClockHandling(Tvl::Platform::ISystemClock &systemClock, QObject *parent = nullptr);
    ~ClockHandling() override;

    // For every survey configuration: applies its clock settings when they
    // differ from the ones in force.
    void setClockSettings(const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    // For every published raw item with a valid decoded device time: the
    // decoded time as the device gave it and the packet's seconds since
    // start-up. Used only in mode 1 for the sync system's items.
    void onDecodedItem(
        const Tvl::Data::IRawData &item, double decodedTime, double receptionSeconds);
    void addSample(double timeTag, double referenceTime, double localSeconds);

    const Tvl::OrvixShared::ClockSyncStatus &status() const { return m_status; }
    const Tvl::SurveyConfig::ClockSettings &clockSettings() const { return m_settings; }
    const OffsetFilter &filter() const { return m_filter; }
    const NtpClient &ntpClient() const { return *m_ntpClient; }

    // Where the time server is asked; 123 and 1000 ms unless a test server
    // needs otherwise. Taken when the settings next select the server.
    void setNtpServerPort(quint16 port) { m_ntpPort = port; }
    void setNtpPollInterval(int milliseconds) { m_ntpPollIntervalMs = milliseconds; }

public slots:
    void onNtpReply(double dArrivalClock, const NtpReply &reply);

private:
    void adjustClocks(double now);

    Tvl::Platform::ISystemClock &m_systemClock;
    Tvl::SurveyConfig::ClockSettings m_settings;
    OffsetFilter m_filter;
    Tvl::OrvixShared::ClockSyncStatus m_status;
    // Seconds since start-up of the last adjustment.
    double m_lastAdjustment = 0.0;
    NtpClient *m_ntpClient = nullptr;
    quint16 m_ntpPort;
    int m_ntpPollIntervalMs = NtpPollIntervalMs;
};

} // namespace ClockSync
