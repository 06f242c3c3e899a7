#include "acquisition/io/PortDataPath.h"

#include "acquisition/io/DataQueue.h"
#include "acquisition/io/PortControl.h"
#include "acquisition/io/QPort.h"

#include <algorithm>
#include <limits>

namespace Tvl::IO {

namespace {

ByteVector toByteVector(const QByteArray &bytes)
{
    const auto *first = reinterpret_cast<const uint8_t *>(bytes.constData());
    return ByteVector(first, first + bytes.size());
}

qint32 clampedCount(qint64 count)
{
    return static_cast<qint32>(std::min<qint64>(count, std::numeric_limits<qint32>::max()));
}

} // namespace

PortDataPath::PortDataPath(
    qint32 portId, std::shared_ptr<DataQueue> input, std::shared_ptr<DataQueue> output)
    : QObject(nullptr)
    , m_portId(portId)
    , m_input(std::move(input))
    , m_output(std::move(output))
{ }

PortDataPath::~PortDataPath() = default;

void PortDataPath::attach(QPort *port, PortControl *portControl)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_port = port;
    m_portControl = portControl;
}

void PortDataPath::detach()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_port = nullptr;
    m_portControl = nullptr;
}

void PortDataPath::abandon()
{
    m_abandoned = true;
}

void PortDataPath::onPortConnected()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_port) {
        return;
    }
    // A port control may set its device up on every connect.
    if (m_portControl) {
        const QByteArray setup = m_portControl->connectionChanged(0);
        if (!setup.isEmpty()) {
            queueOutputLocked(setup);
        }
    }
    emit connected(m_portId);
}

void PortDataPath::onPortDisconnected()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_port) {
        return;
    }
    emit disconnected(m_portId);
    if (m_portControl) {
        m_portControl->connectionChanged(1);
    }
}

void PortDataPath::onNewData()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_port) {
        return;
    }
    const sReadResult result = m_port->read();
    if (result.droppedCount > 0 && !m_abandoned) {
        m_input->countDropped(result.droppedCount);
    }
    if (result.packets.empty()) {
        // Only until the first packet: afterwards a read that completes
        // nothing is just a packet on its way.
        if (m_packetCount == 0 && result.byteCount > 0) {
            emit unsynchedDataArrived(m_portId, clampedCount(result.byteCount));
        }
        return;
    }
    m_packetCount += static_cast<qint64>(result.packets.size());
    bool pass = false;
    QByteArray answer;
    if (m_portControl) {
        answer = m_portControl->handlePackets(result.packets, pass);
    } else {
        pass = true;
    }
    if (pass && !m_abandoned) {
        m_input->pushAll(result.packets);
    }
    if (!answer.isEmpty()) {
        queueOutputLocked(answer);
    }
}

void PortDataPath::onControlMessage(const QByteArray &bytes)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_port) {
        return;
    }
    queueOutputLocked(bytes);
}

qint64 PortDataPath::packetCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_packetCount;
}

void PortDataPath::queueOutputLocked(const QByteArray &bytes)
{
    m_output->push(makeDataMessage(m_portId, 0.0, 0.0, toByteVector(bytes)));
}

} // namespace Tvl::IO
