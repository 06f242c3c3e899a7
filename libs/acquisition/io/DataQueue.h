#pragma once

#include "acquisition/packetizers/DataMessage.h"

#include <QObject>

#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace Tvl::IO {

// A first-in-first-out queue of packets between threads. Every operation
// holds the queue's mutex only for its own duration; HasNewData is emitted
// after the mutex is released.
//
// The queue is bounded, so that a consumer that falls behind cannot exhaust
// memory: when a push takes it past its message or byte limit, the oldest
// messages are dropped (the newest one is always kept) and counted.
class DataQueue : public QObject
{
    Q_OBJECT

public:
    static constexpr std::size_t DefaultMaxMessages = 250000;
    static constexpr qint64 DefaultMaxBytes = qint64(512) * 1024 * 1024;

    explicit DataQueue(
        std::size_t maxMessages = DefaultMaxMessages, qint64 maxBytes = DefaultMaxBytes);
    ~DataQueue() override;

    // Limits below 1 count as 1. Applies from the next push on.
    void setLimits(std::size_t maxMessages, qint64 maxBytes);

    // Null pointers are left out.
    void push(const DataMessage_Ptr &message);
    // Appends in order and notifies once; an empty list does nothing.
    void pushAll(const std::vector<DataMessage_Ptr> &messages);
    // Everything, oldest first, leaving the queue empty.
    std::vector<DataMessage_Ptr> takeAll();
    // The oldest message, or null when the queue is empty.
    DataMessage_Ptr takeFirst();
    // Drops every queued message without notifying.
    void clear();

    std::size_t size() const;
    qint64 queuedBytes() const;
    // Messages dropped at the limits, and those a port reported lost before they reached
    // it, since construction.
    qint64 droppedCount() const;
    // Adds packets that a port lost before they could be queued (a full socket buffer).
    void countDropped(qint64 count);

signals:
    void HasNewData();

private:
    void dropOverLimitLocked();

    mutable std::mutex m_mutex;
    std::deque<DataMessage_Ptr> m_messages;
    qint64 m_bytes = 0;
    std::size_t m_maxMessages;
    qint64 m_maxBytes;
    qint64 m_dropped = 0;
    // Warn once per overflow, not once per dropped message.
    bool m_overflowReported = false;
};

} // namespace Tvl::IO
