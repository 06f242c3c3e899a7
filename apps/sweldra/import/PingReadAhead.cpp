/*
 * Carries pings from a reader to the caller through two bounded queues filled by background
 * threads. Without a preparer, readAll fills m_ready directly; with one it fills m_read, and
 * prepareAll moves each ping on to m_ready, from which next takes it. One mutex guards the queues,
 * the spare pings and m_stop, and it is free while a ping is decoded or prepared. Pings the caller
 * is done with return through m_spare to be filled again.
 */
#include "import/PingReadAhead.h"

#include "import/IPingPreparer.h"

#include "decode/files/IResultFileReader.h"

#include <initializer_list>
#include <utility>

PingReadAhead::PingReadAhead(Tvl::Decode::IResultFileReader &reader,
    const std::atomic<bool> *cancel, IPingPreparer *preparer)
    : m_reader(reader)
    , m_cancel(cancel)
    , m_preparer(preparer)
{
    m_readThread = std::thread([this] { readAll(); });
    if (m_preparer != nullptr)
        m_prepareThread = std::thread([this] { prepareAll(); });
}

PingReadAhead::~PingReadAhead()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, so that a thread between testing its wait condition and falling
        // asleep cannot miss the wake-up below.
        m_stop = true;
    }
    for (Queue *queue : { &m_read, &m_ready }) {
        queue->filled.notify_all();
        queue->drained.notify_all();
    }
    m_readThread.join();
    if (m_prepareThread.joinable())
        m_prepareThread.join();
}

bool PingReadAhead::stopped() const
{
    // Setting m_cancel wakes no waiting thread: the loops notice it between pings, while a thread
    // blocked on a queue needs m_stop and the destructor's notifications.
    return m_stop || (m_cancel != nullptr && m_cancel->load());
}

bool PingReadAhead::push(Queue &queue, PingPtr &ping, std::unique_lock<std::mutex> &lock)
{
    // A full queue waits until it is half drained, so that the threads do not wake each other
    // for every ping.
    if (queue.pings.size() >= Depth)
        queue.drained.wait(lock, [&] { return queue.pings.size() <= Depth / 2 || m_stop; });
    if (m_stop)
        return false;
    queue.pings.push_back(std::move(ping));
    // The consumer waits only on an empty queue.
    if (queue.pings.size() == 1)
        queue.filled.notify_one();
    return true;
}

bool PingReadAhead::pop(Queue &queue, PingPtr &ping, std::unique_lock<std::mutex> &lock)
{
    queue.filled.wait(lock, [&] { return !queue.pings.empty() || queue.end || m_stop; });
    // After end, the pings still queued are handed out first; m_stop gives them up at once.
    if (queue.pings.empty() || m_stop)
        return false;
    ping = std::move(queue.pings.front());
    queue.pings.pop_front();
    // Pushing pauses at 16 pings and resumes at 8. Pings leave one at a time, so the count meets 8
    // exactly on its way down.
    if (queue.pings.size() == Depth / 2)
        queue.drained.notify_one();
    return true;
}

void PingReadAhead::finish(Queue &queue)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    queue.end = true;
    queue.filled.notify_all();
}

void PingReadAhead::readAll()
{
    Queue &target = m_preparer != nullptr ? m_read : m_ready;
    PingPtr ping;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (stopped())
                break;
            if (ping == nullptr && !m_spare.empty()) {
                ping = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        if (ping == nullptr)
            ping = std::make_unique<Tvl::Data::PingResult>();
        const bool read = m_reader.readNextPing(*ping);
        m_progress = m_reader.progressPercent();
        // Leaving the loop releases this lock before finish takes the same mutex, which one thread
        // must not lock twice.
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!read || !push(target, ping, lock))
            break;
    }
    finish(target);
}

void PingReadAhead::prepareAll()
{
    PingPtr ping;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (stopped() || !pop(m_read, ping, lock))
                break;
        }
        m_preparer->prepare(*ping);
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!push(m_ready, ping, lock))
            break;
    }
    finish(m_ready);
}

bool PingReadAhead::next(PingPtr &ping)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    PingPtr read;
    if (!pop(m_ready, read, lock))
        return false;
    // Only a successful call takes the caller's old ping; at the end it stays with the caller.
    if (ping != nullptr)
        m_spare.push_back(std::move(ping));
    ping = std::move(read);
    return true;
}

bool PingReadAhead::next(Tvl::Data::PingResult &ping)
{
    PingPtr read;
    if (!next(read))
        return false;
    std::swap(ping, *read);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_spare.push_back(std::move(read));
    return true;
}
