#include "util/WorkTeam.h"

#include <atomic>
#include <exception>

namespace Tvl::Util {

// One run: a thread takes part in it only while it counts among the holders.
struct WorkTeam::Run
{
    Run(const std::function<void(size_t)> &work, size_t count)
        : work(work)
        , count(count)
    { }

    const std::function<void(size_t)> &work;
    const size_t count;
    std::atomic<size_t> next { 0 };
    size_t finished = 0;
    int holders = 0;
    std::exception_ptr failure;

    bool over() const { return finished == count && holders == 0; }
};

WorkTeam::WorkTeam(int threads)
{
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { serve(); });
}

WorkTeam::~WorkTeam()
{
    {
        // A run started and never waited for is ended first: its work may still be running.
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_run) {
            take(*m_run, lock);
            m_done.wait(lock, [&] { return m_run->over(); });
            m_run.reset();
        }
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
}

void WorkTeam::forEach(size_t count, const std::function<void(size_t)> &work)
{
    if (count == 1) {
        work(0);
        return;
    }
    start(count, work);
    wait();
}

void WorkTeam::start(size_t count, const std::function<void(size_t)> &work)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_run = std::make_unique<Run>(work, count);
    ++m_generation;
    if (!m_threads.empty())
        m_wake.notify_all();
}

void WorkTeam::wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_run)
        return;
    take(*m_run, lock);
    m_done.wait(lock, [&] { return m_run->over(); });
    const std::exception_ptr failure = m_run->failure;
    m_run.reset();
    lock.unlock();
    if (failure)
        std::rethrow_exception(failure);
}

void WorkTeam::take(Run &run, std::unique_lock<std::mutex> &lock)
{
    lock.unlock();
    size_t done = 0;
    std::exception_ptr failure;
    for (size_t i = run.next.fetch_add(1); i < run.count; i = run.next.fetch_add(1)) {
        try {
            run.work(i);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        ++done;
    }
    lock.lock();
    run.finished += done;
    if (failure && !run.failure)
        run.failure = failure;
}

void WorkTeam::serve()
{
    unsigned long long seen = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || m_generation != seen; });
        if (m_stopping)
            return;
        seen = m_generation;
        Run *run = m_run.get();
        if (run == nullptr || run->next >= run->count)
            continue;
        ++run->holders;
        take(*run, lock);
        --run->holders;
        if (run->over())
            m_done.notify_all();
    }
}

} // namespace Tvl::Util
