#pragma once

// Whether a folder is a FUSE mount, as the tests' own shares (sshfs, smbnetfs) ask of theirs.

#include <QFile>
#include <QString>

#include <sys/vfs.h>

namespace Tvl::Testing::ShareMounts {

inline bool isFuse(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct statfs disk
    { };
    return ::statfs(name.constData(), &disk) == 0 && quint32(disk.f_type) == 0x65735546u;
}

} // namespace Tvl::Testing::ShareMounts
