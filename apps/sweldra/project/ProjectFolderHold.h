#pragma once

#include <QString>

#include <utility>

// The folder of an open project, held open itself: another program may move, rename or remove
// it while the project is open, and then its path names no folder, or another one. The hold
// tells that, and still reaches the folder's files wherever it went.
class ProjectFolderHold
{
public:
    ProjectFolderHold() = default;
    ~ProjectFolderHold();
    ProjectFolderHold(const ProjectFolderHold &) = delete;
    ProjectFolderHold &operator=(const ProjectFolderHold &) = delete;

    // Lets go of a folder held before; false when the folder cannot be opened.
    bool hold(const QString &folder);
    void release();
    void swap(ProjectFolderHold &other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        std::swap(m_path, other.m_path);
    }

    enum class Place
    {
        AtPath,
        // Moved, renamed or removed: its path names no folder, or another one.
        Elsewhere,
        // On a disk that cannot be reached now (a share that dropped, a disk pulled out).
        Unreachable,
    };
    // Where the folder held is; at its path when none is held.
    Place place() const;
    // Whether the path still names the folder held; true when none is held.
    bool isAtPath() const { return place() == Place::AtPath; }
    const QString &path() const { return m_path; }
    // A path of the held folder's file of that name that reaches it wherever the folder went;
    // empty when none is held or the platform gives no such path.
    QString pathOf(const QString &name) const;

private:
    int m_handle = -1;
    QString m_path;
};
