#include "acquisition/io/ThreadHandler.h"

#include "acquisition/io/DataQueue.h"
#include "acquisition/io/IOThread.h"
#include "acquisition/io/PortControl.h"
#include "acquisition/io/PortLog.h"
#include "acquisition/packetizers/PacketizerDummy.h"

#include <algorithm>

namespace Tvl::IO {

ThreadHandler::ThreadHandler(QObject *parent)
    : QObject(parent)
    , m_inputQueue(std::make_shared<DataQueue>())
{
    connect(m_inputQueue.get(), &DataQueue::HasNewData, this, &ThreadHandler::OnNewData);
}

ThreadHandler::~ThreadHandler()
{
    closeAll();
}

bool ThreadHandler::startPorts(const std::vector<sPortEntry> &entries)
{
    if (hasPorts()) {
        closeAll();
    }
    std::vector<RunningPort> started;
    started.reserve(entries.size());
    for (sPortEntry entry : entries) {
        auto outputQueue = std::make_shared<DataQueue>();
        if (!entry.portControl) {
            entry.portControl = std::make_shared<PortControl>();
        }
        if (!entry.packetizer) {
            entry.packetizer = std::make_shared<PacketizerDummy>();
        }
        auto *thread = new IOThread(m_inputQueue, outputQueue, entry, this);
        connect(thread, &IOThread::portConnected, this, &ThreadHandler::portIsConnected,
            Qt::QueuedConnection);
        connect(thread, &IOThread::portDisconnected, this, &ThreadHandler::portIsDisconnected,
            Qt::QueuedConnection);
        connect(
            thread, &IOThread::portOpened, this, &ThreadHandler::portIsOpen, Qt::QueuedConnection);
        connect(thread, &IOThread::portFailed, this, &ThreadHandler::portOpenFailed,
            Qt::QueuedConnection);
        connect(thread, &IOThread::unsynchedDataArrived, this, &ThreadHandler::unsynchedDataArrived,
            Qt::QueuedConnection);
        started.push_back({ entry.properties.portId, thread, std::move(outputQueue) });
    }
    {
        std::lock_guard<std::mutex> lock(m_runningMutex);
        m_running.insert(m_running.end(), started.begin(), started.end());
    }
    for (const RunningPort &running : started) {
        running.thread->startThread();
    }
    return hasPorts();
}

bool ThreadHandler::startPorts(
    const std::vector<SurveyConfig::Devices::sPortProperties> &definitions)
{
    std::vector<sPortEntry> entries;
    entries.reserve(definitions.size());
    for (const SurveyConfig::Devices::sPortProperties &definition : definitions) {
        sPortEntry entry;
        entry.properties = definition;
        entries.push_back(std::move(entry));
    }
    return startPorts(entries);
}

bool ThreadHandler::startPort(const SurveyConfig::Devices::sPortProperties &definition,
    const std::shared_ptr<IPacketizer> &packetizer, const std::shared_ptr<PortControl> &portControl)
{
    sPortEntry entry;
    entry.properties = definition;
    entry.packetizer = packetizer;
    entry.portControl = portControl;
    return startPorts(std::vector<sPortEntry> { entry });
}

bool ThreadHandler::hasPorts() const
{
    std::lock_guard<std::mutex> lock(m_runningMutex);
    return !m_running.empty();
}

void ThreadHandler::closeAll()
{
    std::vector<RunningPort> running;
    {
        std::lock_guard<std::mutex> lock(m_runningMutex);
        running.swap(m_running);
    }
    for (const RunningPort &port : running) {
        port.thread->stopThread();
    }
    for (const RunningPort &port : running) {
        dispose(port);
    }
    m_inputQueue->clear();
}

bool ThreadHandler::writeToPort(
    qint32 portId, double systemTime, double upTime, const QByteArray &bytes)
{
    const auto *first = reinterpret_cast<const uint8_t *>(bytes.constData());
    return queueOutput(portId,
        makeDataMessage(portId, upTime, systemTime, ByteVector(first, first + bytes.size())));
}

bool ThreadHandler::writeBytesToPort(
    qint32 portId, double systemTime, double upTime, const ByteVector &bytes)
{
    return queueOutput(portId, makeDataMessage(portId, upTime, systemTime, bytes));
}

DataQueue *ThreadHandler::inputQueue() const
{
    return m_inputQueue.get();
}

void ThreadHandler::OnNewData() { }

bool ThreadHandler::queueOutput(qint32 portId, DataMessage_Ptr message)
{
    std::shared_ptr<DataQueue> outputQueue;
    {
        std::lock_guard<std::mutex> lock(m_runningMutex);
        const auto found = std::find_if(m_running.begin(), m_running.end(),
            [portId](const RunningPort &running) { return running.portId == portId; });
        if (found == m_running.end()) {
            return false;
        }
        outputQueue = found->outputQueue;
    }
    outputQueue->push(message);
    return true;
}

void ThreadHandler::dispose(const RunningPort &running)
{
    IOThread *const thread = running.thread;
    if (thread->isFinished()) {
        thread->deleteLater();
        return;
    }
    // Deleting a running thread aborts the process: the thread deletes
    // itself once it has ended, keeping its share of the queues until then.
    qCWarning(lcPorts) << "Thread" << thread << "of port" << running.portId
                       << "still runs; it is deleted when it ends";
    thread->setParent(nullptr);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (thread->isFinished()) {
        thread->deleteLater();
    }
}

} // namespace Tvl::IO
