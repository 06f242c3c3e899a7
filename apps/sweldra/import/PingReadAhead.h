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

// Reads the pings of an open reader on a thread of its own, a few ahead of the caller, so that
// decoding a file and writing the project's files for it overlap. The pings come in file order;
// the reader is the thread's alone until this object is gone.
class PingReadAhead
{
public:
    PingReadAhead(Tvl::Decode::IResultFileReader &reader, const std::atomic<bool> *cancel);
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
    void readAll();
    bool stopped() const;

    static constexpr size_t Depth = 16;

    Tvl::Decode::IResultFileReader &m_reader;
    const std::atomic<bool> *m_cancel;
    std::atomic<int> m_progress { 0 };
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Tvl::Data::PingResult>> m_ready;
    std::vector<std::unique_ptr<Tvl::Data::PingResult>> m_spare;
    bool m_end = false;
    bool m_stop = false;
    std::thread m_thread;
};
