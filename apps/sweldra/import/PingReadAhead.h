#pragma once

#include "data/results/PingResult.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Tvl::Decode {
class IResultFileReader;
} // namespace Tvl::Decode

class IPingPreparer;

// Reads the pings of an open reader on a thread of its own, a few ahead of the caller, so that
// decoding a file and writing the project's files for it overlap. With a preparer, each ping
// read is prepared on a second thread before the caller gets it. The pings come in file order;
// the reader (and the preparer) are the threads' alone until this object is gone.
class PingReadAhead
{
public:
    // preparer may be null.
    PingReadAhead(Tvl::Decode::IResultFileReader &reader, const std::atomic<bool> *cancel,
        IPingPreparer *preparer = nullptr);
    ~PingReadAhead();
    PingReadAhead(const PingReadAhead &) = delete;
    PingReadAhead &operator=(const PingReadAhead &) = delete;

    // The next ping into ping (whose old content is recycled); false at the end of the file.
    bool next(Tvl::Data::PingResult &ping);
    // As above, handing over the ping itself: moving a ping relinks each of its beams.
    bool next(std::unique_ptr<Tvl::Data::PingResult> &ping);
    // The reader's progress after the last ping it read.
    int progressPercent() const { return m_progress.load(); }

private:
    using PingPtr = std::unique_ptr<Tvl::Data::PingResult>;
    // One producer and one consumer; each waits on a condition of its own, so that a change
    // wakes only the thread it concerns.
    struct Queue
    {
        std::deque<PingPtr> pings;
        bool end = false;
        std::condition_variable filled;
        std::condition_variable drained;
    };

    void readAll();
    void prepareAll();
    bool stopped() const;
    // Both with the mutex held; false once stopped.
    bool push(Queue &queue, PingPtr &ping, std::unique_lock<std::mutex> &lock);
    bool pop(Queue &queue, PingPtr &ping, std::unique_lock<std::mutex> &lock);
    void finish(Queue &queue);

    static constexpr size_t Depth = 16;

    Tvl::Decode::IResultFileReader &m_reader;
    const std::atomic<bool> *m_cancel;
    IPingPreparer *m_preparer;
    std::atomic<int> m_progress { 0 };
    std::mutex m_mutex;
    // Read and not yet prepared (with a preparer only), and ready for the caller.
    Queue m_read;
    Queue m_ready;
    std::vector<PingPtr> m_spare;
    bool m_stop = false;
    std::thread m_readThread;
    std::thread m_prepareThread;
};
