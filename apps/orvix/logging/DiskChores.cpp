/*
 * A worker thread takes chores from the front of a queue that post() fills and runs each with the
 * mutex released, so that post() and idle() do not wait for a disk. The queue, the running key and
 * the flags sit in one State, shared by the object and its thread. The destructor sets quit, then
 * joins the thread or lets it go.
 */
#include "logging/DiskChores.h"

#include "modules/ModuleLog.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

struct DiskChores::State
{
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<QString, std::function<void()>>> waiting;
    QString runningKey;
    bool running = false;
    bool quit = false;
    bool ended = false;
};

// The lambda holds its own reference to the State, so a detached thread can still lock the mutex
// after this object is gone.
DiskChores::DiskChores()
    : m_state(std::make_shared<State>())
    , m_thread([state = m_state] { run(*state); })
{ }

DiskChores::~DiskChores()
{
    State &state = *m_state;
    std::unique_lock<std::mutex> lock(state.mutex);
    state.quit = true;
    state.waiting.clear();
    state.changed.notify_all();
    if (state.changed.wait_for(
            lock, std::chrono::milliseconds(endWaitMs), [&state] { return state.ended; })) {
        lock.unlock();
        m_thread.join();
        return;
    }
    qCWarning(lcOrvixModules).noquote()
        << "A disk did not answer within" << endWaitMs << "ms at the end:" << state.runningKey
        << "is left unfinished.";
    lock.unlock();
    m_thread.detach();
}

void DiskChores::post(const QString &key, std::function<void()> chore)
{
    State &state = *m_state;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        const auto same = std::find_if(state.waiting.begin(), state.waiting.end(),
            [&key](const auto &waiting) { return waiting.first == key; });
        // A replaced chore keeps its place: with A and B waiting, a new A still runs before B.
        if (same != state.waiting.end())
            same->second = std::move(chore);
        else
            state.waiting.emplace_back(key, std::move(chore));
    }
    state.changed.notify_all();
}

bool DiskChores::idle(const QString &key) const
{
    const State &state = *m_state;
    std::lock_guard<std::mutex> lock(state.mutex);
    return !(state.running && state.runningKey == key)
        && std::none_of(state.waiting.begin(), state.waiting.end(),
            [&key](const auto &waiting) { return waiting.first == key; });
}

void DiskChores::run(State &state)
{
    std::unique_lock<std::mutex> lock(state.mutex);
    for (;;) {
        // The condition is tested before sleeping, so a chore posted before the thread got here is
        // not missed.
        state.changed.wait(lock, [&state] { return state.quit || !state.waiting.empty(); });
        if (state.quit)
            break;
        std::function<void()> chore = std::move(state.waiting.front().second);
        state.runningKey = state.waiting.front().first;
        state.waiting.pop_front();
        // Set before the mutex is released, so idle() cannot find the key neither waiting nor
        // running.
        state.running = true;
        lock.unlock();
        chore();
        // What it holds goes here too (a lock's release is a call to the disk).
        chore = nullptr;
        lock.lock();
        state.running = false;
    }
    state.ended = true;
    state.changed.notify_all();
}
