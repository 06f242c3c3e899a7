#include "acquisition/io/DataQueue.h"

#include "acquisition/io/PortLog.h"

#include <algorithm>

namespace Tvl::IO {

namespace {

qint64 byteSize(const DataMessage_Ptr &message)
{
    return static_cast<qint64>(message->bytes.size());
}

} // namespace

DataQueue::DataQueue(std::size_t maxMessages, qint64 maxBytes)
    : QObject(nullptr)
    , m_maxMessages(std::max<std::size_t>(maxMessages, 1))
    , m_maxBytes(std::max<qint64>(maxBytes, 1))
{
    registerDataMessageMetaTypes();
}

DataQueue::~DataQueue() = default;

void DataQueue::setLimits(std::size_t maxMessages, qint64 maxBytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_maxMessages = std::max<std::size_t>(maxMessages, 1);
    m_maxBytes = std::max<qint64>(maxBytes, 1);
}

void DataQueue::push(const DataMessage_Ptr &message)
{
    pushAll({ message });
}

void DataQueue::pushAll(const std::vector<DataMessage_Ptr> &messages)
{
    bool added = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const DataMessage_Ptr &message : messages) {
            if (!message) {
                continue;
            }
            m_messages.push_back(message);
            m_bytes += byteSize(message);
            added = true;
        }
        if (added) {
            dropOverLimitLocked();
        }
    }
    if (added) {
        emit HasNewData();
    }
}

std::vector<DataMessage_Ptr> DataQueue::takeAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<DataMessage_Ptr> result(
        std::make_move_iterator(m_messages.begin()), std::make_move_iterator(m_messages.end()));
    m_messages.clear();
    m_bytes = 0;
    m_overflowReported = false;
    return result;
}

DataMessage_Ptr DataQueue::takeFirst()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_messages.empty()) {
        m_overflowReported = false;
        return nullptr;
    }
    DataMessage_Ptr first = std::move(m_messages.front());
    m_messages.pop_front();
    m_bytes -= byteSize(first);
    return first;
}

void DataQueue::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_messages.clear();
    m_bytes = 0;
    m_overflowReported = false;
}

std::size_t DataQueue::size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_messages.size();
}

qint64 DataQueue::queuedBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bytes;
}

qint64 DataQueue::droppedCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dropped;
}

void DataQueue::countDropped(qint64 count)
{
    if (count <= 0) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dropped += count;
}

void DataQueue::dropOverLimitLocked()
{
    qint64 dropped = 0;
    while (m_messages.size() > 1 && (m_messages.size() > m_maxMessages || m_bytes > m_maxBytes)) {
        m_bytes -= byteSize(m_messages.front());
        m_messages.pop_front();
        ++dropped;
    }
    if (dropped == 0) {
        return;
    }
    m_dropped += dropped;
    if (!m_overflowReported) {
        m_overflowReported = true;
        qCWarning(lcPorts) << "data queue full: dropping the oldest messages, limits"
                           << m_maxMessages << "messages," << m_maxBytes << "bytes";
    }
}

} // namespace Tvl::IO
