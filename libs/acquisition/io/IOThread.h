#pragma once

#include "acquisition/io/PortEntry.h"

#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>

namespace Tvl::IO {

class DataQueue;
class PortDataPath;

// Runs one port in a thread of its own: opens it, reads it whenever bytes
// arrive, lets the port control see each batch of packets, appends the
// passed ones to the shared input queue and writes what is queued on the
// port's output queue. The port control is taken over into this thread while
// it runs and handed back when it ends.
class IOThread : public QThread
{
    Q_OBJECT

public:
    static constexpr unsigned long StopWaitMs = 5000;
    static constexpr unsigned long KillWaitMs = 2000;

    // Moves the entry's port control into the new thread. A missing
    // packetizer or port control is replaced by the defaults.
    IOThread(std::shared_ptr<DataQueue> inputQueue, std::shared_ptr<DataQueue> outputQueue,
        const sPortEntry &entry, QObject *parent = nullptr);
    ~IOThread() override;

    // Starts with the priority of the calling thread.
    virtual void startThread();
    // Asks the thread to end and waits for it. A thread is never killed
    // inside the data path: one that is still busy after both waits is left
    // to end by itself and no longer delivers packets (isFinished tells).
    // Never throws.
    virtual void stopThread();

    qint32 portId() const;
    // Packets cut since the thread was created.
    qint64 packetCount() const;

signals:
    void portConnected(qint32 nPortID);
    // The port is ready as its kind needs: bound, listening or open. A TCP client is ready
    // when it connects (portConnected).
    void portOpened(qint32 nPortID);
    // Why the port is not ready; a TCP client may still connect later.
    void portFailed(qint32 nPortID, const QString &sReason);
    void portDisconnected(qint32 nPortID);
    void unsynchedDataArrived(qint32 nPortID, qint32 nByteCount);

protected:
    void run() override;

private:
    void runPort(const std::shared_ptr<QPort> &port);
    std::shared_ptr<QPort> takeOrMakePort();
    void releasePort();
    void writePendingOutput(QPort &port);
    void returnPortControl();

    // Guards the share of the port against stopThread, which runs in the
    // handler's thread while this thread may still be making or dropping
    // the port.
    std::mutex m_portMutex;
    std::shared_ptr<QPort> m_port;
    const std::shared_ptr<IPacketizer> m_packetizer;
    const std::shared_ptr<PortControl> m_portControl;
    QThread *m_portControlHome = nullptr;
    bool m_portControlMoved = false;
    const std::shared_ptr<DataQueue> m_inputQueue;
    const std::shared_ptr<DataQueue> m_outputQueue;
    const SurveyConfig::Devices::sPortProperties m_properties;
    const std::shared_ptr<PortDataPath> m_dataPath;
    // Set last in the body, so that the thread which waited for the end
    // sees everything the body did.
    std::atomic<bool> m_bodyEnded { false };
};

} // namespace Tvl::IO
