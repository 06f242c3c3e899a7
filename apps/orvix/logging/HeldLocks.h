#pragma once

#include <QString>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class QLockFile;

// The recording locks this process's sessions hold, and the guard under which one is taken and a
// lock left behind is removed: a lock is judged left and removed while no session can take one at
// its path, so that a recording started meanwhile never loses its own.
class HeldLocks
{
public:
    std::mutex &guard() { return m_guard; }
    // Under guard(): the session took the lock at the path; it counts while the lock lives.
    void add(const QString &path, const std::shared_ptr<QLockFile> &lock);
    // Under guard(): a live lock is held at the path or at a spelling a disk may take as it.
    bool holds(const QString &path);

private:
    std::mutex m_guard;
    std::vector<std::pair<QString, std::weak_ptr<QLockFile>>> m_locks;
};
