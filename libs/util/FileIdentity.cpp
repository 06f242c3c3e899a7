#include "util/FileIdentity.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/vfs.h>
#endif

namespace Tvl::Util {

namespace {

#ifdef Q_OS_UNIX
// The disks that number files only while the kernel holds them.
bool keepsNumbers(decltype(statfs::f_type) type)
{
    switch (static_cast<quint32>(type)) {
    case 0x4d44u: // FAT
    case 0x2011bab0u: // exFAT
    case 0x65735546u: // FUSE
    case 0xff534d42u: // CIFS
    case 0xfe534d42u: // SMB2
    case 0x517bu: // SMB
        return false;
    default:
        return true;
    }
}
#endif

} // namespace

FileIdentity fileIdentity(int handle)
{
    FileIdentity identity;
#ifdef Q_OS_UNIX
    struct stat status { };
    if (handle < 0 || ::fstat(handle, &status) != 0)
        return identity;
    identity.device = quint64(status.st_dev);
    identity.inode = quint64(status.st_ino);
    // A FUSE disk whose daemon is gone still answers stat from what the kernel kept, not statfs.
    struct statfs disk { };
    if (::fstatfs(handle, &disk) != 0)
        return FileIdentity();
    identity.numbersKept = keepsNumbers(disk.f_type);
#endif
    Q_UNUSED(handle);
    return identity;
}

FileIdentity fileIdentity(const QString &path)
{
    FileIdentity identity;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat status { };
    if (::stat(name.constData(), &status) != 0)
        return identity;
    identity.device = quint64(status.st_dev);
    identity.inode = quint64(status.st_ino);
    // A FUSE disk whose daemon is gone still answers stat from what the kernel kept, not statfs.
    struct statfs disk { };
    if (::statfs(name.constData(), &disk) != 0)
        return FileIdentity();
    identity.numbersKept = keepsNumbers(disk.f_type);
#endif
    Q_UNUSED(path);
    return identity;
}

} // namespace Tvl::Util
