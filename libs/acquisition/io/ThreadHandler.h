#pragma once

#include "acquisition/io/PortEntry.h"
#include "acquisition/packetizers/DataMessage.h"

#include <QByteArray>
#include <QObject>

#include <memory>
#include <mutex>
#include <vector>

namespace Tvl::IO {

class DataQueue;
class IOThread;

// Starts and stops one I/O thread per port. All its ports share one input
// queue, which consumers connect to and drain; each port has its own output
// queue, filled by writeToPort from any thread and written by the port's
// thread.
class ThreadHandler : public QObject
{
    Q_OBJECT

public:
    explicit ThreadHandler(QObject *parent = nullptr);
    ~ThreadHandler() override;

    // Stops every running port first, then starts one thread per entry;
    // true when at least one port runs afterwards.
    bool startPorts(const std::vector<sPortEntry> &entries);
    bool startPorts(const std::vector<SurveyConfig::Devices::sPortProperties> &definitions);
    bool startPort(const SurveyConfig::Devices::sPortProperties &definition,
        const std::shared_ptr<IPacketizer> &packetizer,
        const std::shared_ptr<PortControl> &portControl);
    bool hasPorts() const;
    // Stops every port in start order and drops the packets not yet taken.
    void closeAll();

    // Queues the bytes for the first running port with that id; false when
    // none runs. The times travel with the message; the write does not use
    // them, and its own success is not reported.
    bool writeToPort(qint32 portId, double systemTime, double upTime, const QByteArray &bytes);
    bool writeBytesToPort(qint32 portId, double systemTime, double upTime, const ByteVector &bytes);

    DataQueue *inputQueue() const;

signals:
    void portIsConnected(qint32 nPortID);
    // See IOThread::portOpened and IOThread::portFailed.
    void portIsOpen(qint32 nPortID);
    void portOpenFailed(qint32 nPortID, const QString &sReason);
    void portIsDisconnected(qint32 nPortID);
    void unsynchedDataArrived(qint32 nPortID, qint32 nByteCount);

public slots:
    void OnNewData();

private:
    struct RunningPort
    {
        qint32 portId = 0;
        IOThread *thread = nullptr;
        std::shared_ptr<DataQueue> outputQueue;
    };

    bool queueOutput(qint32 portId, DataMessage_Ptr message);
    void dispose(const RunningPort &running);

    // Shared with the threads, so that one that would not stop cannot
    // outlive the queues it writes to.
    const std::shared_ptr<DataQueue> m_inputQueue;
    // writeToPort may come from any thread.
    mutable std::mutex m_runningMutex;
    std::vector<RunningPort> m_running;
};

} // namespace Tvl::IO
