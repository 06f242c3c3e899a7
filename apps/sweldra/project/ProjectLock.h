#pragma once

#include <QLockFile>
#include <QString>

#include <memory>
#include <utility>

class ProjectFolderHold;

// The lock of an open project: a QLockFile in the project folder, reached through the folder's
// hold, so that it is released where the folder went and never at its old path, where another
// instance may hold a lock of its own by then.
class ProjectLock
{
public:
    ProjectLock() = default;
    ~ProjectLock();
    ProjectLock(const ProjectLock &) = delete;
    ProjectLock &operator=(const ProjectLock &) = delete;

    // Lets go of a lock held before, then tries to lock path (the lock file of the folder held)
    // without waiting; the lock file's error after the try. A lock file that no live program
    // holds (empty, not a lock's text, of a program that is gone, or naming this process where
    // none of its locks holds it) is taken over.
    QLockFile::LockError take(const ProjectFolderHold &folder, const QString &path);
    bool isLocked() const;
    // The last take failed because a live program holds the lock, or one whose program cannot
    // be judged from here (another computer's); a dead lock that could not be removed is not.
    bool heldElsewhere() const;
    // Removes the lock file where the folder is now; nothing when none is held.
    void release();
    void swap(ProjectLock &other) noexcept
    {
        std::swap(m_file, other.m_file);
        std::swap(m_identity, other.m_identity);
        std::swap(m_dead, other.m_dead);
    }

private:
    std::unique_ptr<QLockFile> m_file;
    // Device and inode of the lock file held; 0, 0 when none.
    std::pair<quint64, quint64> m_identity { 0, 0 };
    // The last take found a lock of no live program that stayed.
    bool m_dead = false;
};
