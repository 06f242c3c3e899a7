#include "RT_Integration.h"

#include "platform/polaris/IPolarisKit.h"

#include <QHostAddress>
#include <QtEndian>

#include <chrono>
#include <cstring>
#include <set>
#include <thread>

using namespace Tvl::Platform::Polaris;

namespace {

constexpr int defaultTimeoutMs = 5000;
constexpr int longTimeoutMs = 10000;
constexpr int scanStartTimeoutMs = 20000;
constexpr int idleSleepMs = 500;
constexpr int connectedPauseMs = 100;
constexpr quint64 presentSeconds = 2;

std::atomic<RT_Integration::LogFunction> logFunction { nullptr };
std::atomic<RT_Integration::LinkStatusFunction> linkStatusFunction { nullptr };
std::atomic<RT_Integration::RecordFunction> recordFunction { nullptr };

template <typename T> T valueAt(const QByteArray &bytes, int offset)
{
    T value {};
    if (offset >= 0 && offset + int(sizeof(T)) <= bytes.size())
        std::memcpy(&value, bytes.constData() + offset, sizeof(T));
    return value;
}

QString textOf(const char *buffer, std::size_t size)
{
    return QString::fromLatin1(buffer, int(strnlen(buffer, size)));
}

// The names of a list payload: an int32 count, then names of 260 characters.
std::set<QByteArray> listedNames(const QByteArray &list)
{
    std::set<QByteArray> names;
    const qint32 count = valueAt<qint32>(list, 0);
    for (qint32 i = 0; i < count; ++i) {
        const int at = 4 + i * int(sizeof(SPlsFileName));
        if (at + int(sizeof(SPlsFileName)) > list.size())
            break;
        const char *name = list.constData() + at;
        names.insert(QByteArray(name, int(strnlen(name, sizeof(SPlsFileName)))));
    }
    return names;
}

} // namespace

RT_Integration::RT_Integration(IPolarisKit &kit)
    : m_kit(kit)
    , m_callback(m_state, kit)
    , m_clock([](int milliseconds) { return milliseconds; })
    , m_events([this] { runEvents(); })
{ }

RT_Integration::~RT_Integration()
{
    m_running = false;
    m_state.queued.notify_all();
    m_events.join();
    // Calls of the kit after this would find no callback; the control stays with the kit.
    if (m_control)
        m_control->registerCallback(nullptr);
}

void RT_Integration::SetLogCallback(LogFunction function)
{
    logFunction = function;
}

void RT_Integration::SetLinkStatusCallback(LinkStatusFunction observer)
{
    linkStatusFunction = observer;
}

void RT_Integration::SetRecordCallback(RecordFunction observer)
{
    recordFunction = observer;
}

void RT_Integration::log(const QString &text)
{
    if (const LogFunction function = logFunction)
        function(text);
}

bool RT_Integration::connected() const
{
    return m_control && m_control->isConnected();
}

bool RT_Integration::IsConnected() const
{
    return connected();
}

bool RT_Integration::request(int entry, int timeoutMs, const std::function<void()> &issue)
{
    // A late answer to an earlier request must not pass for this one's.
    m_state.clear(entry);
    issue();
    const bool answered = m_state.entry(entry).event.wait(m_clock(timeoutMs));
    m_state.entry(entry).event.reset();
    return answered;
}

int RT_Integration::ConnectPolaris(const StartSurveyRecord &record)
{
    const QString text = QString::asprintf("%d.%d.%d.%d", record.scannerAddress[0],
        record.scannerAddress[1], record.scannerAddress[2], record.scannerAddress[3]);
    const quint32 address = qToBigEndian(QHostAddress(text).toIPv4Address());
    if (!m_control)
        m_control = m_kit.createPolarisControl();
    if (!m_control)
        return 0;
    if (m_control->isConnected())
        return 0;
    m_control->prepare();
    m_control->registerCallback(&m_callback);
    if (!request(-1, defaultTimeoutMs, [&] { m_control->startConnect(address); })) {
        log(QStringLiteral("Timeout 5000 on StartConnect \n"));
        return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(m_clock(connectedPauseMs)));
    return 0;
}

int RT_Integration::Disconnect()
{
    if (m_control)
        m_control->disconnect();
    return 0;
}

int RT_Integration::GetAvailableHardware(quint32 &hardware) const
{
    if (!connected()) {
        hardware = 0;
        return -1;
    }
    hardware = m_control->availableHardware();
    return 0;
}

int RT_Integration::GetModelNumber(int &model)
{
    model = -1;
    if (!connected())
        return -1;
    if (!request(77, defaultTimeoutMs, [&] { m_control->getModelNumber(); })) {
        log(QStringLiteral("TimeOut on GetModelNumber"));
        return -1;
    }
    const auto payload = m_state.peek(77);
    if (!payload)
        return -1;
    model = valueAt<qint32>(*payload, 0);
    log(QStringLiteral("GetModelNumber answered %1").arg(model));
    return 0;
}

int RT_Integration::GetSerialNumber(unsigned &serial)
{
    if (!connected())
        return -1;
    if (!request(2, defaultTimeoutMs, [&] { m_control->getSerialNumber(); })) {
        serial = 0;
        return -1;
    }
    const auto payload = m_state.peek(2);
    if (!payload)
        return -1;
    serial = unsigned(valueAt<qint32>(*payload, 0));
    return 0;
}

int RT_Integration::GetApiVersion(quint16 &a, quint16 &b, quint16 &c, quint16 &d) const
{
    const quint64 version = m_kit.getApiVersion(QStringLiteral("PolarisControl_APIx64.dll"));
    a = quint16(version);
    b = quint16(version >> 16);
    c = quint16(version >> 32);
    d = quint16(version >> 48);
    return 0;
}

int RT_Integration::GetSoftwareVersions(
    int &fpga, QString &linuxVersion, int &sbl, QString &scada, QString &ui, QString &obUi)
{
    if (!connected())
        return -1;
    if (!request(1, longTimeoutMs, [&] { m_control->getSoftwareVersion(); }))
        return -1;
    const auto payload = m_state.peek(1);
    if (!payload || payload->size() < int(sizeof(SoftwareVersionRecord)))
        return -1;
    SoftwareVersionRecord version;
    std::memcpy(&version, payload->constData(), sizeof version);
    fpga = version.fpgaVersion;
    linuxVersion = textOf(version.linuxVersion, sizeof version.linuxVersion);
    sbl = version.sblVersion;
    scada = textOf(version.scadaVersion, sizeof version.scadaVersion);
    ui = textOf(version.uiVersion, sizeof version.uiVersion);
    obUi = textOf(version.obUiVersion, sizeof version.obUiVersion);
    return 0;
}

int RT_Integration::GetInstrumentType(int &type) const
{
    type = 1;
    return 0;
}

int RT_Integration::GetLastPpsAndSerial(quint64 &pps, quint64 &serial) const
{
    pps = allOnes64;
    serial = allOnes64;
    if (m_control)
        m_control->lastPpsAndSerial(pps, serial);
    return 0;
}

int RT_Integration::GetDiskInfo(float &total, float &free)
{
    if (!connected())
        return -1;
    if (!request(10, defaultTimeoutMs, [&] { m_control->getDiskInfo(); }))
        return -1;
    const auto payload = m_state.peek(10);
    if (!payload)
        return -1;
    total = valueAt<float>(*payload, 0);
    free = valueAt<float>(*payload, 4);
    return 0;
}

int RT_Integration::StartSurvey(StartSurveyRecord &record, double threadUsage)
{
    if (!connected())
        return -1;
    const SPlsFileName context = plsFileName(record.contextName);
    if (!request(45, defaultTimeoutMs, [&] { m_control->setProjectContext(context); }))
        log(QStringLiteral("TimeOut on polarisControl->SetProjectContext(contextName)"));
    if (!request(27, defaultTimeoutMs, [&] { m_control->listSurveys(); }))
        log(QStringLiteral("TimeOut on polarisControl->ListSurveys()"));
    if (const auto list = m_state.peek(27)) {
        const std::set<QByteArray> names = listedNames(*list);
        if (record.surveyName[0] == '\0') {
            int free = 1;
            while (names.count(QByteArray::number(free)))
                ++free;
            std::snprintf(record.surveyName, sizeof record.surveyName, "%d", free);
        } else if (names.count(QByteArray(record.surveyName))) {
            return -2;
        }
        m_state.take(27);
    }
    const std::size_t nameLength = strnlen(record.surveyName, sizeof record.surveyName);
    m_control->setSurveyName(
        nameLength < sizeof(SPlsFileName) - 1 ? plsFileName(record.surveyName) : plsFileName(""));
    for (int regions = m_control->scanRegionCount(); regions > 0; --regions)
        m_control->removeScanRegion(regions - 1);
    ScanRegion &region = record.scanRegion;
    if (record.panFromScanner && region.panStart == 0.0F && region.panStop == 0.0F
        && region.panSpeed == 0.0F) {
        if (!request(11, defaultTimeoutMs, [&] { m_control->getPanPosition(); }))
            log(QStringLiteral("TimeOut on polarisControl->GetPanPosition()"));
        if (const auto position = m_state.take(11)) {
            region.panStart = region.panStop = valueAt<float>(*position, 0);
            log(QStringLiteral("Fixed scan at the pan position %1").arg(region.panStart));
        }
    }
    m_control->addScanRegion(region);
    if (record.extCamTrigger == 1) {
        m_control->setSurveyCameraSettings(0, 1, plsFileName(""));
        if (!request(78, defaultTimeoutMs,
                [&] { m_control->surveyExternalCamTriggerMode(1, record.extCamInterval); }))
            log(QStringLiteral(
                "TimeOut on polarisControl->SurveyExternalCamTriggerMode(triggerMode, interval)"));
        if (m_state.take(78))
            log(QStringLiteral("External camera trigger set"));
    } else {
        m_control->setSurveyCameraSettings(0, 0, plsFileName(""));
    }
    m_state.threadUsage = threadUsage;
    m_state.returnMode = record.rtMode;
    // The kit's name buffer holds 260 characters; the record's name may be longer.
    const SPlsFileName name = plsFileName(record.surveyName);
    m_state.clear(306);
    if (!request(35, defaultTimeoutMs,
            [&] { m_control->surveyStart(name, record.surveyContinuousMode, 0); })) {
        log(QStringLiteral("TimeOut on polarisControl->SurveyStart((SPlsFileName "
                           "&)surveyParameters.surveyName, surveyContinuousMode, surveyType)"));
        return -1;
    }
    const auto code = m_state.peek(35);
    const int result = code ? valueAt<qint32>(*code, 0) : 0;
    log(QStringLiteral("SurveyStart answered %1").arg(result));
    if (result == 0) {
        m_state.entry(306).event.wait(m_clock(scanStartTimeoutMs));
        m_state.entry(306).event.reset();
    }
    return result;
}

int RT_Integration::StopSurvey()
{
    int result = 0;
    if (m_control
        && !request(36, longTimeoutMs, [&] { m_control->surveyStop(); })) {
        log(QStringLiteral("TimeOut on polarisControl->SurveyStop()"));
        result = -1;
    }
    // The survey is given up either way: the computation must not run on.
    if (m_state.threadUsage > 0.0)
        m_kit.stopRT();
    return result;
}

int RT_Integration::DeleteSurvey(const char *surveyName)
{
    if (!m_control)
        return -1;
    const SPlsFileName name = plsFileName(surveyName);
    return request(28, defaultTimeoutMs, [&] { m_control->deleteSurvey(name); }) ? 0 : -1;
}

void RT_Integration::runEvents()
{
    while (m_running) {
        std::optional<PolarisSessionState::Notification> next = m_state.pop();
        if (!next) {
            {
                std::unique_lock<std::mutex> lock(m_state.mutex);
                m_state.queued.wait_for(lock, std::chrono::milliseconds(idleSleepMs),
                    [this] { return !m_running || !m_state.notifications.empty(); });
            }
            const LinkStatusFunction observer = linkStatusFunction;
            if (observer && connected()) {
                quint64 pps = allOnes64;
                quint64 serial = allOnes64;
                m_control->lastPpsAndSerial(pps, serial);
                observer(pps != allOnes64 && pps <= presentSeconds,
                    serial != allOnes64 && serial <= presentSeconds);
            }
            continue;
        }
        handle(*next);
    }
}

void RT_Integration::handle(const PolarisSessionState::Notification &notification)
{
    const QByteArray &record = notification.record;
    switch (notification.kind) {
    case -1:
    case -2:
        log(QStringLiteral("Connection notification %1: %2, %3")
                .arg(notification.kind)
                .arg(valueAt<qint32>(record, 0))
                .arg(valueAt<qint32>(record, 4)));
        break;
    case 300:
        if (valueAt<qint32>(record, 4) == 0)
            log(QStringLiteral("Scanner error message %1").arg(valueAt<qint32>(record, 0)));
        break;
    case 301:
        if (m_control) {
            const QString text = m_control->generalMessageText(valueAt<qint32>(record, 0));
            if (!text.isEmpty())
                log(text);
        }
        break;
    case 303:
    case 308:
        if (const RecordFunction observer = recordFunction)
            observer(record.constData() + 4, record.size() - 4, notification.kind);
        break;
    case 306:
        log(QStringLiteral("Scan started"));
        break;
    case 307:
        log(QStringLiteral("Scan ended"));
        m_state.entry(307).event.set();
        break;
    case 309:
    case 310:
        m_state.entry(notification.kind).event.set();
        break;
    default:
        break;
    }
}
