#include "logging/DiskChores.h"

#include <algorithm>

DiskChores::DiskChores()
    : m_thread([this] { run(); })
{ }

DiskChores::~DiskChores()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_waiting.clear();
    }
    m_changed.notify_all();
    m_thread.join();
}

void DiskChores::post(const QString &key, std::function<void()> chore)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto same = std::find_if(m_waiting.begin(), m_waiting.end(),
            [&key](const auto &waiting) { return waiting.first == key; });
        if (same != m_waiting.end())
            same->second = std::move(chore);
        else
            m_waiting.emplace_back(key, std::move(chore));
    }
    m_changed.notify_all();
}

bool DiskChores::idle(const QString &key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !(m_running && m_runningKey == key)
        && std::none_of(m_waiting.begin(), m_waiting.end(),
            [&key](const auto &waiting) { return waiting.first == key; });
}

void DiskChores::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_quit || !m_waiting.empty(); });
        if (m_quit)
            return;
        std::function<void()> chore = std::move(m_waiting.front().second);
        m_runningKey = m_waiting.front().first;
        m_waiting.pop_front();
        m_running = true;
        lock.unlock();
        chore();
        // What it holds goes here too (a lock's release is a call to the disk).
        chore = nullptr;
        lock.lock();
        m_running = false;
    }
}
