/*
 * Keeps paths with weak pointers, so an entry stops counting by itself once the last owner drops
 * its lock.
 */
#include "logging/HeldLocks.h"

#include <QLockFile>

#include <algorithm>

void HeldLocks::add(const QString &path, const std::shared_ptr<QLockFile> &lock)
{
    // Expired entries are cleared here; holds() only skips them.
    m_locks.erase(std::remove_if(m_locks.begin(), m_locks.end(),
                      [](const auto &held) { return held.second.expired(); }),
        m_locks.end());
    m_locks.emplace_back(path, lock);
}

bool HeldLocks::holds(const QString &path)
{
    return std::any_of(m_locks.begin(), m_locks.end(), [&path](const auto &held) {
        return !held.second.expired() && held.first.compare(path, Qt::CaseInsensitive) == 0;
    });
}
