#include "ManualResetEvent.h"

#include <chrono>

void ManualResetEvent::set()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_set = true;
    }
    m_signalled.notify_all();
}

void ManualResetEvent::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_set = false;
}

bool ManualResetEvent::wait(int milliseconds)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (milliseconds < 0) {
        m_signalled.wait(lock, [this] { return m_set; });
        return true;
    }
    return m_signalled.wait_for(
        lock, std::chrono::milliseconds(milliseconds), [this] { return m_set; });
}
