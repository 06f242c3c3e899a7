#include "import/PingReadAhead.h"

#include "decode/files/IResultFileReader.h"

#include <utility>

PingReadAhead::PingReadAhead(
    Tvl::Decode::IResultFileReader &reader, const std::atomic<bool> *cancel)
    : m_reader(reader)
    , m_cancel(cancel)
{
    m_thread = std::thread([this] { readAll(); });
}

PingReadAhead::~PingReadAhead()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

bool PingReadAhead::stopped() const
{
    return m_stop || (m_cancel != nullptr && m_cancel->load());
}

void PingReadAhead::readAll()
{
    std::unique_ptr<Tvl::Data::PingResult> ping;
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
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!read)
            break;
        // A full queue waits until it is half drained, so that the two threads do not wake
        // each other for every ping.
        if (m_ready.size() >= Depth)
            m_changed.wait(lock, [this] { return m_ready.size() <= Depth / 2 || m_stop; });
        if (m_stop)
            break;
        m_ready.push_back(std::move(ping));
        if (m_ready.size() == 1)
            m_changed.notify_all();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_end = true;
    m_changed.notify_all();
}

bool PingReadAhead::next(std::unique_ptr<Tvl::Data::PingResult> &ping)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_ready.empty() || m_end; });
    if (m_ready.empty())
        return false;
    if (ping != nullptr)
        m_spare.push_back(std::move(ping));
    ping = std::move(m_ready.front());
    m_ready.pop_front();
    if (m_ready.size() == Depth / 2)
        m_changed.notify_all();
    return true;
}

bool PingReadAhead::next(Tvl::Data::PingResult &ping)
{
    std::unique_ptr<Tvl::Data::PingResult> read;
    if (!next(read))
        return false;
    std::swap(ping, *read);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_spare.push_back(std::move(read));
    return true;
}
