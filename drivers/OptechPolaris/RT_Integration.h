#pragma once

#include "CPlsControlCallback.h"
#include "PolarisSessionState.h"
#include "StartSurveyRecord.h"

#include <QString>

#include <atomic>
#include <functional>
#include <thread>

namespace Tvl::Platform::Polaris {
class IPolarisControl;
class IPolarisKit;
} // namespace Tvl::Platform::Polaris

// The driver's session with one Polaris scanner through the kit. Each request
// issues the kit call, waits for its response's entry with a time-out and
// takes the payload; the kit's thread fills the entries. An event thread
// empties the notification queue. Called from the worker's thread only.
class RT_Integration
{
public:
    using LogFunction = void (*)(const QString &text);
    using LinkStatusFunction = void (*)(bool ppsPresent, bool serialPresent);
    using RecordFunction = void (*)(const char *bytes, int length, int kind);
    // Nominal time-outs in milliseconds to the time actually waited.
    using WaitClock = std::function<int(int milliseconds)>;

    static constexpr int timeoutCode = 258;

    explicit RT_Integration(Tvl::Platform::Polaris::IPolarisKit &kit);
    ~RT_Integration();
    RT_Integration(const RT_Integration &) = delete;
    RT_Integration &operator=(const RT_Integration &) = delete;

    // For every session of the process.
    static void SetLogCallback(LogFunction log);
    static void SetLinkStatusCallback(LinkStatusFunction observer);
    static void SetRecordCallback(RecordFunction observer);

    void setWaitClock(WaitClock clock) { m_clock = std::move(clock); }
    CPlsControlCallback &callback() { return m_callback; }

    int ConnectPolaris(const StartSurveyRecord &record);
    int Disconnect();
    bool IsConnected() const;
    int GetAvailableHardware(quint32 &hardware) const;
    int GetModelNumber(int &model);
    int GetSerialNumber(unsigned &serial);
    int GetApiVersion(quint16 &a, quint16 &b, quint16 &c, quint16 &d) const;
    int GetSoftwareVersions(int &fpga, QString &linuxVersion, int &sbl, QString &scada,
        QString &ui, QString &obUi);
    int GetInstrumentType(int &type) const;
    int GetLastPpsAndSerial(quint64 &pps, quint64 &serial) const;
    int GetDiskInfo(float &total, float &free);
    // 0 started, -1 not connected or no answer, -2 the name exists, else the scanner's code.
    int StartSurvey(StartSurveyRecord &record, double threadUsage);
    // 0 stopped, -1 no answer; the real-time computation ends either way.
    int StopSurvey();
    int DeleteSurvey(const char *surveyName);

private:
    bool connected() const;
    // Clears the entry, issues the request, waits and resets; false on a time-out.
    bool request(int entry, int timeoutMs, const std::function<void()> &issue);
    static void log(const QString &text);
    void runEvents();
    void handle(const PolarisSessionState::Notification &notification);

    Tvl::Platform::Polaris::IPolarisKit &m_kit;
    Tvl::Platform::Polaris::IPolarisControl *m_control = nullptr;
    PolarisSessionState m_state;
    CPlsControlCallback m_callback;
    WaitClock m_clock;
    std::atomic<bool> m_running { true };
    std::thread m_events;
};
