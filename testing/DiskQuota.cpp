#include "testing/DiskQuota.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

std::atomic<bool> armed { false };
std::atomic<int> refused { 0 };
std::mutex guard;
std::string quotaFolder; // canonical, with a trailing "/"
long long budget = 0;

template <class Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

bool below(const std::string &path)
{
    return path.compare(0, quotaFolder.size(), quotaFolder) == 0;
}

std::string pathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t size = ::readlink(link, path, sizeof path - 1);
    return size > 0 ? std::string(path, size_t(size)) : std::string();
}

// The bytes of a write to fd the quota lets through: all where it does not count, a part at the
// budget's end, -1 (EDQUOT) once it is spent. A reservation asks without taking: the writes
// into the room it made are counted.
long long allowed(int fd, size_t size, bool taken = true)
{
    if (!armed.load() || fd <= 2 || size == 0)
        return (long long)size;
    const std::string path = pathOf(fd);
    const std::lock_guard<std::mutex> lock(guard);
    if (!below(path))
        return (long long)size;
    if (budget <= 0) {
        ++refused;
        errno = EDQUOT;
        return -1;
    }
    const long long granted = budget < (long long)size ? budget : (long long)size;
    if (taken)
        budget -= granted;
    return granted;
}

// A new entry at path (relative to the folder of dirFd) is refused once the budget is spent.
bool refusesEntry(int dirFd, const char *path)
{
    if (!armed.load() || path == nullptr)
        return false;
    std::string full = path;
    if (path[0] != '/') {
        const std::string base = dirFd == AT_FDCWD ? std::string() : pathOf(dirFd);
        char cwd[4096];
        full = (dirFd == AT_FDCWD ? std::string(::getcwd(cwd, sizeof cwd) ? cwd : "") : base) + "/"
            + path;
    }
    struct stat status {};
    if (::lstat(full.c_str(), &status) == 0)
        return false;
    const std::lock_guard<std::mutex> lock(guard);
    if (!below(full) || budget > 0)
        return false;
    ++refused;
    errno = EDQUOT;
    return true;
}

size_t total(const struct iovec *parts, int count)
{
    size_t sum = 0;
    for (int i = 0; i < count; ++i)
        sum += parts[i].iov_len;
    return sum;
}

mode_t modeOf(int flags, va_list arguments)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? mode_t(va_arg(arguments, int)) : 0;
}

} // namespace

extern "C" ssize_t write(int fd, const void *data, size_t size)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    const long long granted = allowed(fd, size);
    return granted < 0 ? -1 : real(fd, data, size_t(granted));
}

extern "C" ssize_t pwrite(int fd, const void *data, size_t size, off_t at)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    const long long granted = allowed(fd, size);
    return granted < 0 ? -1 : real(fd, data, size_t(granted), at);
}

extern "C" ssize_t pwrite64(int fd, const void *data, size_t size, off64_t at)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
    const long long granted = allowed(fd, size);
    return granted < 0 ? -1 : real(fd, data, size_t(granted), at);
}

// A vector write that the quota cuts writes its first part alone, cut too: a short write.
extern "C" ssize_t writev(int fd, const struct iovec *parts, int count)
{
    static const auto real = next<ssize_t (*)(int, const struct iovec *, int)>("writev");
    const size_t size = total(parts, count);
    const long long granted = allowed(fd, size);
    if (granted < 0)
        return -1;
    if (size_t(granted) == size)
        return real(fd, parts, count);
    const size_t first = parts[0].iov_len < size_t(granted) ? parts[0].iov_len : size_t(granted);
    static const auto one = next<ssize_t (*)(int, const void *, size_t)>("write");
    return one(fd, parts[0].iov_base, first);
}

extern "C" ssize_t pwritev(int fd, const struct iovec *parts, int count, off_t at)
{
    static const auto real = next<ssize_t (*)(int, const struct iovec *, int, off_t)>("pwritev");
    const size_t size = total(parts, count);
    const long long granted = allowed(fd, size);
    if (granted < 0)
        return -1;
    if (size_t(granted) == size)
        return real(fd, parts, count, at);
    const size_t first = parts[0].iov_len < size_t(granted) ? parts[0].iov_len : size_t(granted);
    static const auto one = next<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    return one(fd, parts[0].iov_base, first, at);
}

extern "C" ssize_t pwritev64(int fd, const struct iovec *parts, int count, off64_t at)
{
    return pwritev(fd, parts, count, off_t(at));
}

extern "C" int fallocate(int fd, int mode, off_t at, off_t length)
{
    static const auto real = next<int (*)(int, int, off_t, off_t)>("fallocate");
    if (allowed(fd, size_t(length), false) != (long long)length) {
        errno = EDQUOT;
        return -1;
    }
    return real(fd, mode, at, length);
}

extern "C" int fallocate64(int fd, int mode, off64_t at, off64_t length)
{
    return fallocate(fd, mode, off_t(at), off_t(length));
}

extern "C" int posix_fallocate(int fd, off_t at, off_t length)
{
    static const auto real = next<int (*)(int, off_t, off_t)>("posix_fallocate");
    if (allowed(fd, size_t(length), false) != (long long)length)
        return EDQUOT;
    return real(fd, at, length);
}

extern "C" int posix_fallocate64(int fd, off64_t at, off64_t length)
{
    return posix_fallocate(fd, off_t(at), off_t(length));
}

extern "C" int mkdir(const char *path, mode_t mode)
{
    static const auto real = next<int (*)(const char *, mode_t)>("mkdir");
    return refusesEntry(AT_FDCWD, path) ? -1 : real(path, mode);
}

extern "C" int mkdirat(int dirFd, const char *path, mode_t mode)
{
    static const auto real = next<int (*)(int, const char *, mode_t)>("mkdirat");
    return refusesEntry(dirFd, path) ? -1 : real(dirFd, path, mode);
}

// The open of a new file below the folder is refused once the budget is spent.
#define TVL_QUOTA_OPEN(dirFd, real, ...)                                                          \
    va_list arguments;                                                                             \
    va_start(arguments, flags);                                                                    \
    const mode_t mode = modeOf(flags, arguments);                                                  \
    va_end(arguments);                                                                             \
    return (flags & O_CREAT) != 0 && refusesEntry(dirFd, path) ? -1 : real(__VA_ARGS__, flags, mode)

extern "C" int open(const char *path, int flags, ...)
{
    static const auto real = next<int (*)(const char *, int, ...)>("open");
    TVL_QUOTA_OPEN(AT_FDCWD, real, path);
}

extern "C" int open64(const char *path, int flags, ...)
{
    static const auto real = next<int (*)(const char *, int, ...)>("open64");
    TVL_QUOTA_OPEN(AT_FDCWD, real, path);
}

extern "C" int openat(int dirFd, const char *path, int flags, ...)
{
    static const auto real = next<int (*)(int, const char *, int, ...)>("openat");
    TVL_QUOTA_OPEN(dirFd, real, dirFd, path);
}

extern "C" int openat64(int dirFd, const char *path, int flags, ...)
{
    static const auto real = next<int (*)(int, const char *, int, ...)>("openat64");
    TVL_QUOTA_OPEN(dirFd, real, dirFd, path);
}

namespace Tvl::Testing {

DiskQuota::DiskQuota(const QString &folder, long long bytesLeft)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const std::lock_guard<std::mutex> lock(guard);
    quotaFolder = QFile::encodeName(canonical).toStdString() + "/";
    budget = bytesLeft;
    refused = 0;
    armed = !canonical.isEmpty();
}

DiskQuota::~DiskQuota()
{
    armed = false;
}

int DiskQuota::refusals() const
{
    return refused.load();
}

} // namespace Tvl::Testing
