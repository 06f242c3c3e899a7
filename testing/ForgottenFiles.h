#pragma once

// Makes the kernel let go of every file nobody holds open, as memory reclaimed in a long session
// does: on a disk that keeps no inode numbers (FAT, exFAT, FUSE) each file is numbered anew at
// its next look-up. Needs root.

#include <QFile>
#include <QString>
#include <QtGlobal>

#include <sys/stat.h>

namespace Tvl::Testing {

inline quint64 inodeOf(const QString &path)
{
    struct stat status { };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? quint64(status.st_ino) : 0;
}

inline bool forgetFiles()
{
    QFile caches(QStringLiteral("/proc/sys/vm/drop_caches"));
    return caches.open(QIODevice::WriteOnly) && caches.write("2\n") == 2;
}

} // namespace Tvl::Testing
