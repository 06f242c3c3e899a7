#pragma once

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>

namespace Tvl::IO {

class DataQueue;
class PortControl;
class QPort;

// The part of an I/O thread that its port's and port control's signals
// reach. A pseudo port signals from the thread that feeds it, so this runs in
// whichever thread emits; one recursive mutex serialises it (a port may
// signal again from inside its own read). After detach every entry point
// does nothing, so a late signal from a feeding thread cannot reach a port or
// port control that the I/O thread has let go.
class PortDataPath : public QObject
{
    Q_OBJECT

public:
    PortDataPath(
        qint32 portId, std::shared_ptr<DataQueue> input, std::shared_ptr<DataQueue> output);
    ~PortDataPath() override;

    // Both must stay valid until detach.
    void attach(QPort *port, PortControl *portControl);
    // Waits for a call in progress in another thread.
    void detach();
    // From now on no packet reaches the input queue: the handler has given
    // up waiting for this thread and may already run a new set of ports.
    void abandon();

    void onPortConnected();
    void onPortDisconnected();
    void onNewData();
    void onControlMessage(const QByteArray &bytes);

    // Packets cut since construction.
    qint64 packetCount() const;

signals:
    void connected(qint32 nPortID);
    void disconnected(qint32 nPortID);
    void unsynchedDataArrived(qint32 nPortID, qint32 nByteCount);

private:
    void queueOutputLocked(const QByteArray &bytes);

    mutable std::recursive_mutex m_mutex;
    const qint32 m_portId;
    const std::shared_ptr<DataQueue> m_input;
    const std::shared_ptr<DataQueue> m_output;
    QPort *m_port = nullptr;
    PortControl *m_portControl = nullptr;
    qint64 m_packetCount = 0;
    std::atomic<bool> m_abandoned { false };
};

} // namespace Tvl::IO
