#include "acquisition/io/PortPseudo.h"

#include "acquisition/io/PortLog.h"
#include "acquisition/io/ReadStamp.h"
#include "surveyconfig/PortProperties.h"

#include <mutex>

#include <limits>

namespace Tvl::IO {

PortPseudo::PortPseudo() = default;

PortPseudo::~PortPseudo()
{
    qCDebug(lcPorts) << "destroying Pseudo Port" << m_portId.load();
    if (m_open.exchange(false)) {
        clearQueue();
        emit portIsDisconnected();
    }
}

bool PortPseudo::isPseudoPort() const
{
    return true;
}

void PortPseudo::setPacketizer(const IPacketizer &) { }

bool PortPseudo::open(const SurveyConfig::Devices::sPortProperties &properties)
{
    if (isOpen()) {
        close();
    }
    m_portId = properties.portId;
    m_open = true;
    emit portIsConnected();
    return true;
}

bool PortPseudo::close()
{
    if (m_open.exchange(false)) {
        clearQueue();
        emit portIsDisconnected();
    }
    return true;
}

bool PortPseudo::isOpen() const
{
    return m_open;
}

sReadResult PortPseudo::read()
{
    sReadResult result;
    std::lock_guard<std::mutex> lock(m_queueMutex);
    while (!m_queue.empty()) {
        const QByteArray block = std::move(m_queue.front());
        m_queue.pop_front();
        const sReadTimes times = readTimesNow();
        const auto *first = reinterpret_cast<const uint8_t *>(block.constData());
        result.packets.push_back(makeDataMessage(
            m_portId, times.upTime, times.systemTime, ByteVector(first, first + block.size())));
        result.byteCount += block.size();
    }
    return result;
}

bool PortPseudo::write(const DataMessage &)
{
    return false;
}

qint32 PortPseudo::portId() const
{
    return m_portId;
}

bool PortPseudo::pushData(const char *data, qint64 count)
{
    if (count > std::numeric_limits<int>::max()) {
        return false;
    }
    if (!data || count <= 0) {
        return pushData(QByteArray());
    }
    return pushData(QByteArray(data, static_cast<int>(count)));
}

bool PortPseudo::pushData(const ByteVector &bytes)
{
    return pushData(
        QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<int>(bytes.size())));
}

bool PortPseudo::pushData(const QByteArray &bytes)
{
    {
        // Checked under the mutex, so a block pushed while another thread
        // closes the port is either refused or dropped by the close.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (!m_open) {
            return false;
        }
        m_queue.push_back(bytes);
    }
    emit hasNewData();
    return true;
}

void PortPseudo::clearQueue()
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.clear();
}

} // namespace Tvl::IO
