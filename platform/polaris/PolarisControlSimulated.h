#pragma once

#include "platform/polaris/IPolarisControl.h"

#include <QStringList>

#include <atomic>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace Tvl::Platform::Polaris {

// An in-process, scripted Polaris: requests are answered on a thread of its
// own after the scripted delay, late, or not at all; tests also make it send
// unsolicited records. It never opens a network connection.
class PolarisControlSimulated : public IPolarisControl
{
public:
    using Response = std::function<void(IPlsControlCallback &)>;

    // How one request is answered; by default at once.
    struct Answer
    {
        bool answered = true;
        int delayMs = 0;
    };

    PolarisControlSimulated();
    // Stops the delivery thread before anything else goes.
    ~PolarisControlSimulated() override;

    void prepare() override;
    // Returns once no call of the callback registered before is running.
    void registerCallback(IPlsControlCallback *callback) override;
    int startConnect(quint32 address) override;
    void disconnect() override;
    bool isConnected() const override;

    void getSoftwareVersion() override;
    void getSerialNumber() override;
    void getDiskInfo() override;
    void getModelNumber() override;
    void setProjectContext(const SPlsFileName &context) override;
    void listSurveys() override;
    void getPanPosition() override;
    void surveyExternalCamTriggerMode(qint32 mode, qint32 interval) override;
    void surveyStart(const SPlsFileName &name, qint32 continuousMode, qint32 surveyType) override;
    void surveyStop() override;
    void deleteSurvey(const SPlsFileName &name) override;

    void setSurveyName(const SPlsFileName &name) override;
    int scanRegionCount() const override;
    void removeScanRegion(int index) override;
    void addScanRegion(const ScanRegion &region) override;
    void setSurveyCameraSettings(qint32 a, qint32 b, const SPlsFileName &configFile) override;
    void lastPpsAndSerial(quint64 &pps, quint64 &serial) const override;
    quint32 availableHardware() const override;
    QString generalMessageText(qint32 code) const override;

    // The script, by request name ("StartConnect", "SurveyStart", ...).
    void setAnswer(const QString &request, Answer answer);
    // Sends a record through the registered callback after the delay.
    void deliver(Response response, int delayMs = 0);

    // What the scanner answers.
    std::atomic<quint32> hardware { allOnes32 };
    std::atomic<quint64> ppsAge { allOnes64 };
    std::atomic<quint64> serialAge { allOnes64 };
    qint32 serial = 0;
    qint32 model = 0;
    float diskTotal = 0;
    float diskFree = 0;
    float pan = 0;
    qint32 surveyStartCode = 0;
    qint32 surveyStopCode = 0;
    SoftwareVersionRecord versions {};
    QStringList surveys;
    std::map<qint32, QString> generalTexts;

    // What the driver did; read after the requests.
    struct Calls
    {
        int prepares = 0;
        int startConnects = 0;
        quint32 address = 0;
        int disconnects = 0;
        QStringList requests;
        QByteArray surveyName;
        QByteArray startName;
        qint32 continuousMode = -1;
        qint32 surveyType = -1;
        std::vector<ScanRegion> regions;
        int cameraA = -1;
        int cameraB = -1;
        int triggerMode = -1;
        int triggerInterval = -1;
        QByteArray context;
        QByteArray deleted;
    };
    Calls calls() const;

private:
    struct Pending
    {
        std::chrono::steady_clock::time_point due;
        Response response;
    };

    void request(const QString &name, Response response);
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_called;
    std::vector<Pending> m_pending;
    std::map<QString, Answer> m_answers;
    IPlsControlCallback *m_callback = nullptr;
    std::atomic<bool> m_connected { false };
    bool m_stopping = false;
    bool m_calling = false;
    Calls m_calls;
    std::thread m_thread;
};

} // namespace Tvl::Platform::Polaris
