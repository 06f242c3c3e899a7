#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <thread>

// Runs small file chores (lock stamps, free-space queries, locks left behind) one after the other
// in a thread of its own, so that a disk that hangs or crawls holds no thread that must keep time.
// A chore posted under a key whose last one still waits replaces it; one already running is let
// end, so that a disk that never answers gathers one waiting chore per key and no more.
class DiskChores
{
public:
    // How long the end waits for a running chore.
    static constexpr int endWaitMs = 1000;

    DiskChores();
    // Drops what waits and waits for the running chore, at most endWaitMs: one held by a disk that
    // does not answer is told and left to end on its own (a chore holds what it uses).
    ~DiskChores();
    DiskChores(const DiskChores &) = delete;
    DiskChores &operator=(const DiskChores &) = delete;

    void post(const QString &key, std::function<void()> chore);
    // No chore of the key waits or runs.
    bool idle(const QString &key) const;

private:
    struct State;
    static void run(State &state);

    std::shared_ptr<State> m_state;
    std::thread m_thread;
};
