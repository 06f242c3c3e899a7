#include "util/FolderState.h"

#include "util/FilePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace Tvl::Util {

namespace {

// Whether the file can be opened for reading and writing while no other process holds a lock
// on it (record or whole-file lock); the stand-in for an open without sharing.
bool isFileFree(const QString &path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    bool free = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type == F_UNLCK;
    if (free)
        free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // Closing releases the probe's own lock.
    ::close(fd);
    return free;
#else
    QFile file(path);
    return file.open(QIODevice::ReadWrite);
#endif
}

} // namespace

FolderState::FolderState()
    : nameFilters({ QStringLiteral("*.*") })
{ }

FolderState::FolderState(
    const QString &folder, const QStringList &nameFilters, QStringList *knownNames)
    : folder(folder)
    , nameFilters(nameFilters)
    , knownNames(knownNames)
{ }

QStringList FolderState::entryList() const
{
    QDir::Filters filters = QDir::Files;
    if (writableOnly)
        filters |= QDir::Writable;
    return QDir(folder).entryList(nameFilters, filters, QDir::Unsorted);
}

bool FolderState::isNew(const QString &name) const
{
    return !knownNames || !knownNames->contains(name, Qt::CaseInsensitive);
}

bool FolderState::isUsable(const QString &name) const
{
    const QString path = joinPath(folder, name);
    const QFileInfo info(path);
    if (!info.exists() || info.isHidden())
        return false;
    if (!writableOnly)
        return true;
    return info.isWritable() && isFileFree(path);
}

QStringList FolderState::files(bool fullPaths, bool remember)
{
    QStringList result;
    for (const QString &name : entryList()) {
        if (!isNew(name) || !isUsable(name))
            continue;
        result.append(fullPaths ? joinPath(folder, name) : name);
        if (remember && knownNames)
            knownNames->append(name);
    }
    return result;
}

} // namespace Tvl::Util
