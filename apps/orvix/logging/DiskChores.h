#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

// Runs small file chores (lock stamps, free-space queries, locks left behind) one after the other
// in a thread of its own, so that a disk that hangs or crawls holds no thread that must keep time.
// A chore posted under a key whose last one still waits replaces it; one already running is let
// end, so that a disk that never answers gathers one waiting chore per key and no more.
class DiskChores
{
public:
    DiskChores();
    // Drops what waits and waits for the running chore.
    ~DiskChores();
    DiskChores(const DiskChores &) = delete;
    DiskChores &operator=(const DiskChores &) = delete;

    void post(const QString &key, std::function<void()> chore);
    // No chore of the key waits or runs.
    bool idle(const QString &key) const;

private:
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<QString, std::function<void()>>> m_waiting;
    QString m_runningKey;
    bool m_running = false;
    bool m_quit = false;
    std::thread m_thread;
};
