#include "geodesy/export/CheckedFileSystem.h"

#include <cpl_vsi.h>

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace Tvl::GDALWrapper::CheckedFileSystem {

namespace {

// GDAL's paths "/vsitvlstaged/<absolute path>" reach the local file at that path. A refused write,
// truncate, sync or close is kept by file until forget(), whether or not the driver looked at
// the answer.
const char *const checkedPrefix = "/vsitvlstaged/";

struct RefusedWrites
{
    std::mutex mutex;
    std::map<std::string, std::string> reasonByFile;
};

RefusedWrites &refusedWrites()
{
    static RefusedWrites writes;
    return writes;
}

void noteRefusal(const std::string &path, int code)
{
    RefusedWrites &writes = refusedWrites();
    const std::lock_guard<std::mutex> lock(writes.mutex);
    writes.reasonByFile.emplace(path, std::strerror(code != 0 ? code : EIO));
}

std::string localPath(const char *name)
{
    return name[0] == '/' ? std::string(name) : std::string("/") + name;
}

// One open file. Writes go straight to the disk (no buffer of its own, so every handle of the
// file reads what was written). Once the disk refused a write, what the driver writes after it is
// held in pages in memory and read back from there: drivers read their own output again, and
// some run past the end of a buffer when it is not there. The file is not moved in by then.
struct CheckedFile
{
    static constexpr qint64 Page = 4096;

    int fd = -1;
    std::string path;
    bool writing = false;
    qint64 position = 0;
    bool atEnd = false;
    bool refused = false;
    qint64 size = 0; // while refused: the size the driver sees
    std::map<qint64, std::vector<char>> pages;

    qint64 diskSize() const
    {
        struct stat info {};
        return ::fstat(fd, &info) == 0 ? qint64(info.st_size) : 0;
    }
    qint64 currentSize() const { return refused ? size : diskSize(); }

    // Reads from the disk what there is; the rest is zeros.
    void readDisk(char *to, qint64 at, qint64 length) const
    {
        qint64 done = 0;
        while (done < length) {
            const ssize_t got = ::pread(fd, to + done, size_t(length - done), off_t(at + done));
            if (got <= 0)
                break;
            done += got;
        }
        std::memset(to + done, 0, size_t(length - done));
    }

    std::vector<char> &page(qint64 index)
    {
        auto it = pages.find(index);
        if (it == pages.end()) {
            it = pages.emplace(index, std::vector<char>(size_t(Page))).first;
            readDisk(it->second.data(), index * Page, Page);
        }
        return it->second;
    }

    qint64 read(char *to, qint64 length)
    {
        const qint64 available = std::max<qint64>(0, std::min(length, currentSize() - position));
        if (!refused) {
            readDisk(to, position, available);
        } else {
            for (qint64 done = 0; done < available;) {
                const qint64 at = position + done;
                const qint64 part = std::min(available - done, Page - at % Page);
                const auto it = pages.find(at / Page);
                if (it != pages.end())
                    std::memcpy(to + done, it->second.data() + at % Page, size_t(part));
                else
                    readDisk(to + done, at, part);
                done += part;
            }
        }
        position += available;
        atEnd = available < length;
        return available;
    }

    void refuse(int code)
    {
        if (!refused) {
            noteRefusal(path, code);
            size = diskSize();
            refused = true;
        }
    }

    qint64 write(const char *from, qint64 length)
    {
        qint64 done = 0;
        while (!refused && done < length) {
            errno = 0;
            const ssize_t put = ::pwrite(fd, from + done, size_t(length - done), off_t(position + done));
            if (put <= 0)
                refuse(errno);
            else
                done += put;
        }
        try {
            while (done < length) {
                const qint64 at = position + done;
                const qint64 part = std::min(length - done, Page - at % Page);
                std::memcpy(page(at / Page).data() + at % Page, from + done, size_t(part));
                done += part;
            }
        } catch (const std::bad_alloc &) {
        }
        position += done;
        if (refused)
            size = std::max(size, position);
        return done;
    }

    bool truncate(qint64 length)
    {
        if (!refused && ::ftruncate(fd, off_t(length)) != 0)
            refuse(errno);
        if (refused) {
            size = length;
            pages.erase(pages.lower_bound((length + Page - 1) / Page), pages.end());
        }
        return true;
    }

    bool close()
    {
        if (writing && !refused && ::fsync(fd) != 0)
            refuse(errno);
        if (::close(fd) != 0 && writing)
            refuse(errno);
        return !(writing && refused);
    }
};

CheckedFile *handle(void *file)
{
    return static_cast<CheckedFile *>(file);
}

void *openChecked(void *, const char *name, const char *access)
{
    const std::string path = localPath(name);
    const bool plus = std::strchr(access, '+') != nullptr;
    int flags = O_CLOEXEC;
    switch (access[0]) {
    case 'w':
        flags |= O_CREAT | O_TRUNC | (plus ? O_RDWR : O_WRONLY);
        break;
    case 'a':
        flags |= O_CREAT | (plus ? O_RDWR : O_WRONLY);
        break;
    default:
        flags |= plus ? O_RDWR : O_RDONLY;
        break;
    }
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0)
        return nullptr;
    auto *checked = new CheckedFile;
    checked->fd = fd;
    checked->path = path;
    checked->writing = (flags & (O_WRONLY | O_RDWR)) != 0;
    if (access[0] == 'a')
        checked->position = checked->diskSize();
    return checked;
}

size_t readChecked(void *file, void *buffer, size_t size, size_t count)
{
    if (size == 0)
        return 0;
    return size_t(handle(file)->read(static_cast<char *>(buffer), qint64(size * count))) / size;
}

size_t writeChecked(void *file, const void *buffer, size_t size, size_t count)
{
    if (size == 0)
        return 0;
    return size_t(handle(file)->write(static_cast<const char *>(buffer), qint64(size * count))) / size;
}

int seekChecked(void *file, vsi_l_offset offset, int whence)
{
    CheckedFile *f = handle(file);
    const qint64 base = whence == SEEK_END ? f->currentSize() : whence == SEEK_CUR ? f->position : 0;
    f->position = base + qint64(offset);
    f->atEnd = false;
    return 0;
}

void installCheckedFileSystem()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        VSIFilesystemPluginCallbacksStruct *calls = VSIAllocFilesystemPluginCallbacksStruct();
        calls->open = openChecked;
        calls->read = readChecked;
        calls->write = writeChecked;
        calls->seek = seekChecked;
        calls->tell = [](void *file) { return vsi_l_offset(handle(file)->position); };
        calls->eof = [](void *file) { return handle(file)->atEnd ? 1 : 0; };
        calls->flush = [](void *) { return 0; };
        calls->truncate = [](void *file, vsi_l_offset size) {
            return handle(file)->truncate(qint64(size)) ? 0 : -1;
        };
        calls->close = [](void *file) {
            CheckedFile *f = handle(file);
            const bool closed = f->close();
            delete f;
            return closed ? 0 : -1;
        };
        calls->stat = [](void *, const char *name, VSIStatBufL *stat, int flags) {
            return VSIStatExL(localPath(name).c_str(), stat, flags);
        };
        calls->unlink = [](void *, const char *name) { return VSIUnlink(localPath(name).c_str()); };
        calls->rename = [](void *, const char *from, const char *to) {
            return VSIRename(localPath(from).c_str(), localPath(to).c_str());
        };
        calls->mkdir = [](void *, const char *name, long mode) {
            return VSIMkdir(localPath(name).c_str(), mode);
        };
        calls->rmdir = [](void *, const char *name) { return VSIRmdir(localPath(name).c_str()); };
        calls->read_dir = [](void *, const char *name, int maxFiles) {
            return VSIReadDirEx(localPath(name).c_str(), maxFiles);
        };
        VSIInstallPluginHandler(checkedPrefix, calls);
        VSIFreeFilesystemPluginCallbacksStruct(calls);
    });
}

} // namespace

QString gdalPath(const QString &localPath)
{
    installCheckedFileSystem();
    // The path after the prefix stays absolute: GDAL hands it on as it is to some calls of the
    // system (removing a file) in place of the handler's own.
    return QLatin1String(checkedPrefix) + localPath;
}

QString refusedWrite(const QString &folder, QString *file)
{
    const std::string prefix = QFile::encodeName(folder).toStdString() + '/';
    RefusedWrites &writes = refusedWrites();
    const std::lock_guard<std::mutex> lock(writes.mutex);
    for (auto it = writes.reasonByFile.lower_bound(prefix);
         it != writes.reasonByFile.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        *file = QFile::decodeName(QByteArray::fromStdString(it->first.substr(prefix.size())));
        return QString::fromLocal8Bit(it->second.c_str());
    }
    return QString();
}

void forget(const QString &folder)
{
    const std::string prefix = QFile::encodeName(folder).toStdString() + '/';
    RefusedWrites &writes = refusedWrites();
    const std::lock_guard<std::mutex> lock(writes.mutex);
    auto it = writes.reasonByFile.lower_bound(prefix);
    while (it != writes.reasonByFile.end() && it->first.compare(0, prefix.size(), prefix) == 0)
        it = writes.reasonByFile.erase(it);
}

} // namespace Tvl::GDALWrapper::CheckedFileSystem
