/*
 * POSIX file operations for preparing a file under a temporary name and giving it the target's
 * name in one rename. The copy is synced before that rename, so whoever opens the target finds the
 * old content or the complete new one.
 */
#include "writers/FileSteps.h"

#include "util/FilePaths.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tvl::MbeProc::SWShared::FileSteps {

bool isSameFile(const QString &a, const QString &b)
{
    struct stat first
    { };
    struct stat second
    { };
    if (::stat(QFile::encodeName(a).constData(), &first) != 0
        || ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    // Inode numbers are unique only within one file system, so the device must match too.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool syncToDisk(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool replaceWith(const QString &temporary, const QString &target)
{
    // rename replaces an existing target atomically, but only within one file system, hence a
    // temporary name in the target's own folder.
    return std::rename(
               QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData())
        == 0;
}

QString temporaryPathFor(const QString &target)
{
    return target + QStringLiteral(".part");
}

bool copyReplacing(const QString &source, const QString &target)
{
    const QString temporary = temporaryPathFor(target);
    // QFile::copy refuses to overwrite, so a leftover .part would make every later copy fail.
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary))
        return false;
    // QFile::copy keeps the source's permissions; the project's copy must stay writable, by the
    // group too where the project's folder is the group's.
    QFile::setPermissions(
        temporary, QFile::permissions(temporary) | QFile::WriteOwner | QFile::ReadOwner);
    Util::takeFolderGroupAccess(temporary);
    // Syncing first keeps a crash from leaving the target's name on data that never reached the
    // disk; if either step fails, the old target stays.
    if (!syncToDisk(temporary) || !replaceWith(temporary, target)) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

bool saveLineFile(const Math::PolyLine3D &line, const QString &path)
{
    Util::TvlGeometryCollection collection;
    Util::GeometryEntry entry;
    entry.line = line;
    collection.append(entry);
    return collection.saveToFile(path);
}

} // namespace Tvl::MbeProc::SWShared::FileSteps
