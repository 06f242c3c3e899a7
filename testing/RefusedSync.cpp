#include "testing/RefusedSync.h"

#include <QFile>

#include <atomic>
#include <cerrno>

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

std::atomic<bool> armed { false };
std::atomic<dev_t> refusedDevice { 0 };
std::atomic<ino_t> refusedInode { 0 };
std::atomic<int> refusals { 0 };
std::atomic<int> refusalLimit { 0 };

using SyncFunction = int (*)(int);

bool refuses(int fd)
{
    if (!armed.load())
        return false;
    struct stat status {};
    if (fstat(fd, &status) != 0 || status.st_dev != refusedDevice.load()
        || status.st_ino != refusedInode.load())
        return false;
    const int limit = refusalLimit.load();
    if (limit > 0 && refusals.load() >= limit)
        return false;
    ++refusals;
    errno = EIO;
    return true;
}

} // namespace

extern "C" int fsync(int fd)
{
    static const auto next = reinterpret_cast<SyncFunction>(dlsym(RTLD_NEXT, "fsync"));
    return refuses(fd) ? -1 : next(fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto next = reinterpret_cast<SyncFunction>(dlsym(RTLD_NEXT, "fdatasync"));
    return refuses(fd) ? -1 : next(fd);
}

namespace Tvl::Testing {

RefusedSync::RefusedSync(const QString &path, int times)
{
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return;
    refusedDevice = status.st_dev;
    refusedInode = status.st_ino;
    refusals = 0;
    refusalLimit = times;
    armed = true;
    m_active = true;
}

RefusedSync::~RefusedSync()
{
    armed = false;
}

int RefusedSync::refusedSyncs() const
{
    return refusals.load();
}

} // namespace Tvl::Testing
