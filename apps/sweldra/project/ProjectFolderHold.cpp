#include "project/ProjectFolderHold.h"

#include "util/FilePaths.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

ProjectFolderHold::~ProjectFolderHold()
{
    release();
}

bool ProjectFolderHold::hold(const QString &folder)
{
    release();
    // Under the folder's own spelling: a disk that ignores case but numbers each spelling apart
    // (exFAT through FUSE) would keep another spelling's locks apart from it.
    m_handle = ::open(QFile::encodeName(Tvl::Util::onDiskSpelling(folder)).constData(),
        O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_handle < 0)
        return false;
    m_path = folder;
    return true;
}

void ProjectFolderHold::release()
{
    if (m_handle >= 0)
        ::close(m_handle);
    m_handle = -1;
    m_path.clear();
}

ProjectFolderHold::Place ProjectFolderHold::place() const
{
    if (m_handle < 0)
        return Place::AtPath;
    struct stat held { };
    struct stat atPath { };
    // Asked of the disk itself: on a share that dropped, the kernel still answers a stat from
    // what it kept, but no call reaches the disk.
    struct statfs disk { };
    if (::fstatfs(m_handle, &disk) != 0 || ::fstat(m_handle, &held) != 0)
        return Place::Unreachable;
    if (::stat(QFile::encodeName(Tvl::Util::onDiskSpelling(m_path)).constData(), &atPath) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Place::Elsewhere : Place::Unreachable;
    return held.st_dev == atPath.st_dev && held.st_ino == atPath.st_ino ? Place::AtPath
                                                                        : Place::Elsewhere;
}

QString ProjectFolderHold::pathOf(const QString &name) const
{
    if (m_handle < 0)
        return QString();
    const QString held = QStringLiteral("/proc/self/fd/%1").arg(m_handle);
    return QFileInfo(held).isDir() ? held + QLatin1Char('/') + name : QString();
}
