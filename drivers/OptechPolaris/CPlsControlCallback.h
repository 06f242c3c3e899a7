#pragma once

#include "platform/polaris/IPlsControlCallback.h"

#include <QByteArray>

#include <functional>

struct PolarisSessionState;

namespace Tvl::Platform::Polaris {
class IPolarisKit;
}

// The session's answer to the kit's calls, on the kit's thread: responses go
// into their wait entries, stream events into the notification queue, scan
// data, PPS and serial records into the real-time computation, and the rest
// is printed.
class CPlsControlCallback : public Tvl::Platform::Polaris::IPlsControlCallback
{
public:
    using Report = std::function<void(const QByteArray &text)>;
    static constexpr int scanBlockBytes = 65536;

    CPlsControlCallback(PolarisSessionState &state, Tvl::Platform::Polaris::IPolarisKit &kit);
    ~CPlsControlCallback() override;

    // Where the printed lines go; standard output by default.
    void setReport(Report report) { m_report = std::move(report); }

    void connectionNotification(qint32 a, qint32 b) override;
    void secondConnectionNotification(qint32 a, qint32 b) override;
    void softwareVersion(const Tvl::Platform::Polaris::SoftwareVersionRecord &record) override;
    void serialNumber(qint32 value) override;
    void setSystemTime(qint32 flag) override;
    void diskInfo(float total, float free) override;
    void modelNumber(qint32 value) override;
    void extCamTrigger(qint32 value) override;
    void panPosition(float position) override;
    void wirelessRadioMode(qint32 mode) override;
    void listSurveys(qint32 count, const Tvl::Platform::Polaris::SPlsFileName *names) override;
    void deleteSurvey(qint32 code) override;
    void surveyStart(qint32 code) override;
    void surveyStop(qint32 code) override;
    void scanIndex(qint32 index) override;
    void setProjectContext(qint32 code) override;
    void errorMessage(qint32 a, qint32 b, qint32 c) override;
    void generalMessage(qint32 code) override;
    void surveyProgress(qint32 a, qint32 b, float c, quint64 d) override;
    void startScan(qint32 value) override;
    void endScan(qint32 value) override;
    // Whole blocks of 65536 bytes go on; a shorter tail waits for the next call.
    void scanData(const char *bytes, qint32 length) override;
    void scanHeader(const char *bytes, qint32 length) override;
    void ppsRecord(const char *bytes, qint32 length) override;
    void nmeaRecord(const char *bytes, qint32 length) override;
    void alert(const QString &text) override;

private:
    void report(const QByteArray &text) const;
    void storeInt(int id, qint32 value);
    bool feeding() const;

    PolarisSessionState &m_state;
    Tvl::Platform::Polaris::IPolarisKit &m_kit;
    Report m_report;
    // Scan bytes short of a whole block, kept for the next call; kit thread only.
    QByteArray m_scanTail;
};
