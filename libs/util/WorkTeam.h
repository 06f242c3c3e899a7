#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Tvl::Util {

// A few threads of its own that share many short runs of work with the caller's thread: a run
// is over when its last item is done, without waiting for a thread that woke too late to take
// one. The threads live as long as the team.
class WorkTeam
{
public:
    // With no threads the caller does every item itself.
    explicit WorkTeam(int threads);
    ~WorkTeam();
    WorkTeam(const WorkTeam &) = delete;
    WorkTeam &operator=(const WorkTeam &) = delete;

    // work(i) once for each i below count, on the team's threads and this one; returns when
    // every call has returned, passing on the first exception one of them threw.
    void forEach(size_t count, const std::function<void(size_t)> &work);
    // The same in two steps, the caller free for other work between them: start hands the
    // items to the team's threads, wait does those still left and returns as forEach does.
    // The work must outlive the wait (or the team, which ends a run left running); one run at
    // a time.
    void start(size_t count, const std::function<void(size_t)> &work);
    void wait();

private:
    struct Run;

    void serve();
    // Items of the run until none is left, counted under the lock (held on entry and return).
    void take(Run &run, std::unique_lock<std::mutex> &lock);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::unique_ptr<Run> m_run;
    unsigned long long m_generation = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace Tvl::Util
