// Preloaded into a child process by a test: the child is killed (SIGKILL) right before the
// TVL_KILL_AT-th write (also one at a place, of several parts), sync, rename or link, counting from 1, of a file of the folder
// TVL_KILL_FOLDER whose name begins with TVL_KILL_NAME, or of an unnamed new file there
// ("#<inode>"), so that the test sees what a kill at each step of a save leaves on disk. A
// folder ending in "/*" stands for each folder in it (one whose name the child makes).
// With TVL_SLOW_RENAME_MS each rename of such a file waits that long first, as on a slow share,
// so that a test can act in the middle of a multi-step rename.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

bool namedFile(const char *path)
{
    const char *folder = std::getenv("TVL_KILL_FOLDER");
    const char *name = std::getenv("TVL_KILL_NAME");
    const char *slash = path ? std::strrchr(path, '/') : nullptr;
    if (!slash || !folder || !name || !*name)
        return false;
    size_t folderSize = std::strlen(folder);
    const bool anyIn = folderSize >= 2 && std::strcmp(folder + folderSize - 2, "/*") == 0;
    if (anyIn) {
        // The file's folder is a folder in the one named.
        folderSize -= 1;
        const char *parent = slash;
        while (parent > path && parent[-1] != '/')
            --parent;
        if (parent == path || size_t(parent - path) != folderSize || parent == slash
            || std::strncmp(path, folder, folderSize) != 0)
            return false;
    } else if (size_t(slash - path) != folderSize || std::strncmp(path, folder, folderSize) != 0) {
        return false;
    }
    const char *base = slash + 1;
    return base[0] == '#' || std::strncmp(base, name, std::strlen(name)) == 0;
}

bool namedDescriptor(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t size = ::readlink(link, path, sizeof path - 1);
    if (size <= 0)
        return false;
    path[size] = '\0';
    return namedFile(path);
}

void slowRename()
{
    if (const char *ms = std::getenv("TVL_SLOW_RENAME_MS"))
        ::usleep(useconds_t(std::atoi(ms)) * 1000);
}

void step()
{
    static int calls = 0;
    const char *at = std::getenv("TVL_KILL_AT");
    if (at && ++calls == std::atoi(at))
        ::kill(::getpid(), SIGKILL);
}

template <class Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" ssize_t write(int fd, const void *data, size_t size)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    if (fd > 2 && namedDescriptor(fd))
        step();
    return real(fd, data, size);
}

// A program built for large files calls the 64-bit names.
extern "C" ssize_t pwritev64(int fd, const struct iovec *parts, int count, off_t at)
{
    static const auto real = next<ssize_t (*)(int, const struct iovec *, int, off_t)>("pwritev64");
    if (namedDescriptor(fd))
        step();
    return real(fd, parts, count, at);
}

extern "C" ssize_t pwritev(int fd, const struct iovec *parts, int count, off_t at)
{
    static const auto real = next<ssize_t (*)(int, const struct iovec *, int, off_t)>("pwritev");
    if (namedDescriptor(fd))
        step();
    return real(fd, parts, count, at);
}

extern "C" int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    if (namedDescriptor(fd))
        step();
    return real(fd);
}

extern "C" int rename(const char *from, const char *to)
{
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    if (namedFile(from) || namedFile(to)) {
        step();
        slowRename();
    }
    return real(from, to);
}

extern "C" int renameat2(
    int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags)
{
    static const auto real
        = next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    if (namedFile(from) || namedFile(to)) {
        step();
        slowRename();
    }
    return real(fromFolder, from, toFolder, to, flags);
}

extern "C" int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags)
{
    static const auto real = next<int (*)(int, const char *, int, const char *, int)>("linkat");
    if (namedFile(to))
        step();
    return real(fromFolder, from, toFolder, to, flags);
}
