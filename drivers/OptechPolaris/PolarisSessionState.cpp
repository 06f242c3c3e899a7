#include "PolarisSessionState.h"

PolarisSessionState::PolarisSessionState()
{
    const auto add = [this](int first, int last) {
        for (int id = first; id <= last; ++id)
            entries[id] = std::make_unique<WaitEntry>();
    };
    add(-2, -1);
    add(1, 91);
    add(100, 107);
    add(200, 213);
    add(300, 310);
}

PolarisSessionState::WaitEntry &PolarisSessionState::entry(int id)
{
    return *entries.at(id);
}

void PolarisSessionState::store(int id, QByteArray payload)
{
    WaitEntry &waiting = entry(id);
    {
        std::lock_guard<std::mutex> lock(mutex);
        waiting.payload = std::move(payload);
    }
    waiting.event.set();
}

std::optional<QByteArray> PolarisSessionState::take(int id)
{
    std::lock_guard<std::mutex> lock(mutex);
    std::optional<QByteArray> payload;
    payload.swap(entry(id).payload);
    return payload;
}

std::optional<QByteArray> PolarisSessionState::peek(int id)
{
    std::lock_guard<std::mutex> lock(mutex);
    return entry(id).payload;
}

void PolarisSessionState::clear(int id)
{
    WaitEntry &waiting = entry(id);
    {
        std::lock_guard<std::mutex> lock(mutex);
        waiting.payload.reset();
    }
    waiting.event.reset();
}

void PolarisSessionState::queue(int kind, QByteArray record)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        notifications.push_back({ kind, std::move(record) });
    }
    queued.notify_all();
}

std::optional<PolarisSessionState::Notification> PolarisSessionState::pop()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (notifications.empty())
        return std::nullopt;
    Notification next = std::move(notifications.front());
    notifications.pop_front();
    return next;
}
