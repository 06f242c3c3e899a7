#pragma once

#include <QString>
#include <QtGlobal>

namespace Tvl::Util {

// Device and inode of a file, and whether its disk keeps that inode number. FAT, exFAT, FUSE
// and SMB disks number a file when the kernel looks it up and may number it anew once the
// kernel has forgotten it: there the numbers tell the same file only while it is held open.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    bool numbersKept = true;

    // False when nothing was there, its disk does not answer, or the platform tells no numbers.
    bool exists() const { return device != 0 || inode != 0; }
    bool sameNumbers(const FileIdentity &other) const
    {
        return device == other.device && inode == other.inode;
    }
};

FileIdentity fileIdentity(int handle);
FileIdentity fileIdentity(const QString &path);

} // namespace Tvl::Util
