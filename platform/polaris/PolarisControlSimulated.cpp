/*
 * Plays the scanner's side of the control interface from values a test sets beforehand. A request
 * notes its name in the call record, looks up its scripted answer and queues a response, which the
 * object's own thread runs against the registered callback once it is due. Immediate calls skip
 * the queue and answer on the caller's thread. One mutex guards the queue, the answers, the
 * callback pointer and the call record; it is released while a callback runs, so a callback may
 * issue further requests.
 */
#include "platform/polaris/PolarisControlSimulated.h"

#include <algorithm>

namespace Tvl::Platform::Polaris {

// The thread is the last member declared, so the mutex, queue and flags that run() uses exist
// before it starts.
PolarisControlSimulated::PolarisControlSimulated()
    : m_thread([this] { run(); })
{ }

// The flag is set under the mutex so that run() cannot check it, miss the wake-up and sleep on.
// Responses still queued are dropped; one already running finishes before the join returns.
PolarisControlSimulated::~PolarisControlSimulated()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void PolarisControlSimulated::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        if (m_pending.empty()) {
            // Every wake-up goes back to the top of the loop, which covers spurious ones and a
            // stop as well as new work.
            m_wake.wait(lock);
            continue;
        }
        // The queue is in order of arrival, not of due time. With delays of 50 and 10 ms queued
        // together, the second goes first; for equal times min_element picks the earlier entry, so
        // arrival order holds.
        const auto next = std::min_element(m_pending.begin(), m_pending.end(),
            [](const Pending &a, const Pending &b) { return a.due < b.due; });
        if (next->due > std::chrono::steady_clock::now()) {
            // The wait ends early when something is queued, since the new entry may be due sooner
            // than this one.
            m_wake.wait_until(lock, next->due);
            continue;
        }
        // Taken out before the erase, which invalidates the iterator, and before the unlock, after
        // which other threads may grow the vector.
        Response response = std::move(next->response);
        m_pending.erase(next);
        IPlsControlCallback *callback = m_callback;
        // Set in the same locked stretch that copies the callback pointer, so registerCallback
        // either replaces the pointer before it is read or sees the call in progress and waits.
        m_calling = true;
        // The callback takes its own locks.
        lock.unlock();
        // Without a registered callback the response is used up and lost, not kept for a later
        // one.
        if (callback && response)
            response(*callback);
        lock.lock();
        m_calling = false;
        m_called.notify_all();
    }
}

void PolarisControlSimulated::deliver(Response response, int delayMs)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.push_back(
            { std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs),
                std::move(response) });
    }
    m_wake.notify_all();
}

// The name is recorded even when the script leaves the request unanswered, so a test can still see
// that it was made. A name without a script gets the default answer, at once.
void PolarisControlSimulated::request(const QString &name, Response response)
{
    Answer answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.requests.append(name);
        const auto it = m_answers.find(name);
        if (it != m_answers.end())
            answer = it->second;
    }
    // Outside the locked block because deliver() takes the same mutex, which is not recursive.
    if (answer.answered)
        deliver(std::move(response), answer.delayMs);
}

void PolarisControlSimulated::setAnswer(const QString &request, Answer answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers[request] = answer;
}

// Returns a copy, so the caller can look through it while further requests change the record.
PolarisControlSimulated::Calls PolarisControlSimulated::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

void PolarisControlSimulated::prepare()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_calls.prepares;
}

void PolarisControlSimulated::registerCallback(IPlsControlCallback *callback)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_callback = callback;
    // The owner may free the old callback once this returns, so a call still
    // running on it ends first; from inside a call there is nothing to wait for.
    if (std::this_thread::get_id() != m_thread.get_id())
        m_called.wait(lock, [this] { return !m_calling; });
}

int PolarisControlSimulated::startConnect(quint32 address)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_calls.startConnects;
        m_calls.address = address;
    }
    request(QStringLiteral("StartConnect"), [this](IPlsControlCallback &callback) {
        // Set before the notification, so a callback that asks isConnected() gets true. It happens
        // only when the response runs: an unanswered request, or one with no callback registered,
        // leaves the state unconnected.
        m_connected = true;
        callback.connectionNotification(1, 0);
    });
    return 0;
}

void PolarisControlSimulated::disconnect()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_calls.disconnects;
    m_connected = false;
}

bool PolarisControlSimulated::isConnected() const
{
    return m_connected;
}

void PolarisControlSimulated::getSoftwareVersion()
{
    // Copied when the request is made: changing the field during a delay affects the next request,
    // not this answer.
    const SoftwareVersionRecord record = versions;
    request(QStringLiteral("GetSoftwareVersion"),
        [record](IPlsControlCallback &callback) { callback.softwareVersion(record); });
}

void PolarisControlSimulated::getSerialNumber()
{
    const qint32 value = serial;
    request(QStringLiteral("GetSerialNumber"),
        [value](IPlsControlCallback &callback) { callback.serialNumber(value); });
}

void PolarisControlSimulated::getDiskInfo()
{
    const float total = diskTotal;
    const float free = diskFree;
    request(QStringLiteral("GetDiskInfo"),
        [total, free](IPlsControlCallback &callback) { callback.diskInfo(total, free); });
}

void PolarisControlSimulated::getModelNumber()
{
    const qint32 value = model;
    request(QStringLiteral("GetModelNumber"),
        [value](IPlsControlCallback &callback) { callback.modelNumber(value); });
}

void PolarisControlSimulated::setProjectContext(const SPlsFileName &context)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.context = QByteArray(context.text);
    }
    request(QStringLiteral("SetProjectContext"),
        [](IPlsControlCallback &callback) { callback.setProjectContext(0); });
}

void PolarisControlSimulated::listSurveys()
{
    const QStringList names = surveys;
    request(QStringLiteral("ListSurveys"), [names](IPlsControlCallback &callback) {
        // The array lives only for the length of the call, so a receiver has to copy the names it
        // wants to keep.
        std::vector<SPlsFileName> list;
        for (const QString &name : names)
            list.push_back(plsFileName(name.toLatin1().constData()));
        callback.listSurveys(qint32(list.size()), list.data());
    });
}

void PolarisControlSimulated::getPanPosition()
{
    const float position = pan;
    request(QStringLiteral("GetPanPosition"),
        [position](IPlsControlCallback &callback) { callback.panPosition(position); });
}

void PolarisControlSimulated::surveyExternalCamTriggerMode(qint32 mode, qint32 interval)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.triggerMode = mode;
        m_calls.triggerInterval = interval;
    }
    request(QStringLiteral("SurveyExternalCamTriggerMode"),
        [](IPlsControlCallback &callback) { callback.extCamTrigger(0); });
}

void PolarisControlSimulated::surveyStart(
    const SPlsFileName &name, qint32 continuousMode, qint32 surveyType)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The length is bounded by the field, so a name that fills it with no terminating zero is
        // still read correctly.
        m_calls.startName = QByteArray(name.text, int(strnlen(name.text, sizeof name.text)));
        m_calls.continuousMode = continuousMode;
        m_calls.surveyType = surveyType;
    }
    const qint32 code = surveyStartCode;
    request(QStringLiteral("SurveyStart"), [code](IPlsControlCallback &callback) {
        callback.surveyStart(code);
        // Code 0 is followed by the start of the scan; with any other code the receiver gets the
        // code alone.
        if (code == 0)
            callback.startScan(1);
    });
}

void PolarisControlSimulated::surveyStop()
{
    const qint32 code = surveyStopCode;
    request(QStringLiteral("SurveyStop"), [code](IPlsControlCallback &callback) {
        callback.surveyStop(code);
        // Sent whatever the stop code, unlike the start of a scan.
        callback.endScan(1);
    });
}

void PolarisControlSimulated::deleteSurvey(const SPlsFileName &name)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.deleted = QByteArray(name.text);
    }
    request(QStringLiteral("DeleteSurvey"),
        [](IPlsControlCallback &callback) { callback.deleteSurvey(0); });
}

void PolarisControlSimulated::setSurveyName(const SPlsFileName &name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.surveyName = QByteArray(name.text);
}

int PolarisControlSimulated::scanRegionCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_calls.regions.size());
}

void PolarisControlSimulated::removeScanRegion(int index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An index out of range is ignored. Later regions move down by one: removing 0 of three leaves
    // the former 1 and 2 at 0 and 1, so a loop that clears them must not count upwards.
    if (index >= 0 && index < int(m_calls.regions.size()))
        m_calls.regions.erase(m_calls.regions.begin() + index);
}

void PolarisControlSimulated::addScanRegion(const ScanRegion &region)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.regions.push_back(region);
}

void PolarisControlSimulated::setSurveyCameraSettings(qint32 a, qint32 b, const SPlsFileName &)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.cameraA = a;
    m_calls.cameraB = b;
}

// Needs no lock as both values are atomic, but they are read one after the other, so a test
// changing both may be seen halfway.
void PolarisControlSimulated::lastPpsAndSerial(quint64 &pps, quint64 &serialRecord) const
{
    pps = ppsAge;
    serialRecord = serialAge;
}

quint32 PolarisControlSimulated::availableHardware() const
{
    return hardware;
}

QString PolarisControlSimulated::generalMessageText(qint32 code) const
{
    // Uses find because the subscript operator would insert an entry and is not available in a
    // const method.
    const auto it = generalTexts.find(code);
    return it == generalTexts.end() ? QString() : it->second;
}

} // namespace Tvl::Platform::Polaris
