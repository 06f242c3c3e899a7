#pragma once

#include "ManualResetEvent.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

// What the control session shares with its callback and its event thread:
// the wait entries through which requests meet their responses, the
// notification queue, the mutex guarding both, and the survey's values.
struct PolarisSessionState
{
    struct WaitEntry
    {
        std::optional<QByteArray> payload;
        ManualResetEvent event;
    };

    struct Notification
    {
        int kind = 0;
        QByteArray record;
    };

    PolarisSessionState();

    WaitEntry &entry(int id);
    // Puts the payload into its entry under the mutex, then signals the entry.
    void store(int id, QByteArray payload);
    // Takes the payload under the mutex; empty when the entry holds none.
    std::optional<QByteArray> take(int id);
    std::optional<QByteArray> peek(int id);
    // Drops a stale payload and resets the event, before a request.
    void clear(int id);
    void queue(int kind, QByteArray record);
    std::optional<Notification> pop();

    // Entries are made once, so that their events can be waited on without the mutex.
    std::map<int, std::unique_ptr<WaitEntry>> entries;
    std::deque<Notification> notifications;
    std::mutex mutex;
    std::condition_variable queued;
    std::atomic<double> threadUsage { 1.0 };
    std::atomic<int> returnMode { 0 };
};
