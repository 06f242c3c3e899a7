#pragma once

#include <condition_variable>
#include <mutex>

// An event that stays signalled until it is reset.
class ManualResetEvent
{
public:
    void set();
    void reset();
    // True when signalled within the time, false on a time-out.
    bool wait(int milliseconds);

private:
    std::mutex m_mutex;
    std::condition_variable m_signalled;
    bool m_set = false;
};
