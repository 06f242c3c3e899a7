/*
 * A ring for one producer and one consumer without a lock: push moves only the write index, pop
 * only the read index, and equal indexes mean empty.
 */
#include "ZFPortLowLatencyDecoding.h"

ZFPortLowLatencyDecoding::ZFPortLowLatencyDecoding(QObject *timerParent)
    : m_ring(ringSlots)
    , m_timer(new QTimer(timerParent))
{
    m_timer->setInterval(intervalMs);
}

ZFPortLowLatencyDecoding::~ZFPortLowLatencyDecoding()
{
    m_timer->stop();
    m_timer->deleteLater();
}

bool ZFPortLowLatencyDecoding::push(ZFLineJob job)
{
    const int write = m_write.load(std::memory_order_relaxed);
    const int next = (write + 1) % ringSlots;
    // One slot stays free to tell full from empty, so 2001 slots hold 2000 lines.
    if (next == m_read.load(std::memory_order_acquire))
        return false;
    m_ring[std::size_t(write)] = std::move(job);
    // Published after the job is stored, so pop never sees a half-written slot.
    m_write.store(next, std::memory_order_release);
    return true;
}

bool ZFPortLowLatencyDecoding::pop(ZFLineJob &job)
{
    const int read = m_read.load(std::memory_order_relaxed);
    if (read == m_write.load(std::memory_order_acquire))
        return false;
    job = std::move(m_ring[std::size_t(read)]);
    // Clears the slot before handing it back to push.
    m_ring[std::size_t(read)] = {};
    m_read.store((read + 1) % ringSlots, std::memory_order_release);
    return true;
}
