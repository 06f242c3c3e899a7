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
#include <memory>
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

struct CheckedFile;

// What every handle of one file shares: the writes one of them holds back for the disk, and,
// once the disk refused a write, what the driver wrote after it. That is kept until forget(), so
// a driver that closes its file and opens it again (DGN) finds what it wrote.
struct FileState
{
    static constexpr qint64 Page = 4096;

    int handles = 0;
    // Counts the changes of the file's bytes, so that what a handle read ahead is known stale.
    quint64 changes = 0;
    CheckedFile *buffered = nullptr;
    bool refused = false;
    qint64 size = 0; // while refused: the size the driver sees
    std::map<qint64, std::vector<char>> pages;

    void settle();
};

struct CheckedFiles
{
    std::mutex mutex;
    std::map<std::string, std::string> reasonByFile;
    std::map<std::string, std::shared_ptr<FileState>> stateByFile;
};

CheckedFiles &checkedFiles()
{
    // Never destroyed: a library that closes its files at exit (HDF5) still finds it.
    static CheckedFiles *const files = new CheckedFiles;
    return *files;
}

void noteRefusal(const std::string &path, int code)
{
    CheckedFiles &files = checkedFiles();
    const std::lock_guard<std::mutex> lock(files.mutex);
    files.reasonByFile.emplace(path, std::strerror(code != 0 ? code : EIO));
}

std::shared_ptr<FileState> stateOf(const std::string &path)
{
    CheckedFiles &files = checkedFiles();
    const std::lock_guard<std::mutex> lock(files.mutex);
    const auto it = files.stateByFile.find(path);
    return it == files.stateByFile.end() ? nullptr : it->second;
}

std::string localPath(const char *name)
{
    return name[0] == '/' ? std::string(name) : std::string("/") + name;
}

// One open file. Writes are gathered as a buffered file gathers them and go to the disk in large
// pieces; any other handle's access to the file first puts them on the disk, so every handle reads
// what was written. Once the disk refused a write, what the driver writes after it is held in
// pages in memory and read back from there: drivers read their own output again, and some run
// past the end of a buffer when it is not there. The file is not moved in by then.
struct CheckedFile
{
    static constexpr qint64 Page = FileState::Page;
    static constexpr size_t BufferSize = 256 * 1024;
    static constexpr qint64 ReadAhead = 64 * 1024;

    int fd = -1;
    std::string path;
    bool writing = false;
    qint64 position = 0;
    bool atEnd = false;
    std::shared_ptr<FileState> state;
    std::vector<char> buffer;
    qint64 bufferAt = 0;
    // Read ahead from the disk, as a buffered file does: drivers read their files a line at a time.
    std::vector<char> ahead;
    qint64 aheadAt = 0;
    quint64 aheadChanges = 0;

    qint64 diskSize() const
    {
        struct stat info {};
        return ::fstat(fd, &info) == 0 ? qint64(info.st_size) : 0;
    }
    qint64 currentSize() const { return state->refused ? state->size : diskSize(); }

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
        auto it = state->pages.find(index);
        if (it == state->pages.end()) {
            it = state->pages.emplace(index, std::vector<char>(size_t(Page))).first;
            readDisk(it->second.data(), index * Page, Page);
        }
        return it->second;
    }

    // Puts into what was read ahead the bytes at..at + length that this handle wrote since.
    void patchAhead(qint64 at, const char *from, qint64 length)
    {
        const qint64 begin = std::max(at, aheadAt);
        const qint64 end = std::min(at + length, aheadAt + qint64(ahead.size()));
        if (begin < end)
            std::memcpy(ahead.data() + (begin - aheadAt), from + (begin - at), size_t(end - begin));
    }

    // A small read from what was read ahead, read ahead again where needed; false when the
    // read is for the other path. What was read ahead is the file as this handle wrote it,
    // its writes held back included.
    bool readAhead(char *to, qint64 length, qint64 *got)
    {
        if (state->refused || length >= ReadAhead)
            return false;
        if (aheadChanges != state->changes || position < aheadAt
            || position + length > aheadAt + qint64(ahead.size())) {
            ahead.resize(size_t(ReadAhead));
            qint64 done = 0;
            while (done < ReadAhead) {
                const ssize_t part = ::pread(fd, ahead.data() + done, size_t(ReadAhead - done), off_t(position + done));
                if (part <= 0)
                    break;
                done += part;
            }
            aheadAt = position;
            // The file ends where the writes held back end, if later.
            const qint64 held = buffer.empty() ? 0 : bufferAt + qint64(buffer.size()) - position;
            const qint64 size = std::max(done, std::min(held, ReadAhead));
            std::memset(ahead.data() + done, 0, size_t(std::max<qint64>(0, size - done)));
            ahead.resize(size_t(size));
            patchAhead(bufferAt, buffer.data(), qint64(buffer.size()));
            aheadChanges = state->changes;
        }
        *got = std::max<qint64>(0, std::min(length, aheadAt + qint64(ahead.size()) - position));
        std::memcpy(to, ahead.data() + (position - aheadAt), size_t(*got));
        return true;
    }

    qint64 read(char *to, qint64 length)
    {
        if (state->buffered != this)
            state->settle();
        // What was just written and is still held back (drivers read back an element they wrote).
        if (!buffer.empty() && position >= bufferAt && position + length <= bufferAt + qint64(buffer.size())) {
            std::memcpy(to, buffer.data() + (position - bufferAt), size_t(length));
            position += length;
            atEnd = false;
            return length;
        }
        qint64 got = 0;
        if (readAhead(to, length, &got)) {
            position += got;
            atEnd = got < length;
            return got;
        }
        state->settle();
        const qint64 available = std::max<qint64>(0, std::min(length, currentSize() - position));
        if (!state->refused) {
            readDisk(to, position, available);
        } else {
            for (qint64 done = 0; done < available;) {
                const qint64 at = position + done;
                const qint64 part = std::min(available - done, Page - at % Page);
                const auto it = state->pages.find(at / Page);
                if (it != state->pages.end())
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
        if (!state->refused) {
            noteRefusal(path, code);
            state->size = diskSize();
            state->refused = true;
        }
    }

    // Writes at once, or into the pages once the disk refused a write.
    qint64 writeAt(qint64 at, const char *from, qint64 length)
    {
        qint64 done = 0;
        while (!state->refused && done < length) {
            errno = 0;
            const ssize_t put = ::pwrite(fd, from + done, size_t(length - done), off_t(at + done));
            if (put <= 0)
                refuse(errno);
            else
                done += put;
        }
        try {
            while (done < length) {
                const qint64 to = at + done;
                const qint64 part = std::min(length - done, Page - to % Page);
                std::memcpy(page(to / Page).data() + to % Page, from + done, size_t(part));
                done += part;
            }
        } catch (const std::bad_alloc &) {
        }
        if (state->refused)
            state->size = std::max(state->size, at + done);
        return done;
    }

    void flush()
    {
        if (state->buffered == this)
            state->buffered = nullptr;
        if (!buffer.empty())
            writeAt(bufferAt, buffer.data(), qint64(buffer.size()));
        buffer.clear();
    }

    // A write the file's bytes change by: what this handle read ahead takes it, other handles
    // read again.
    void changed(qint64 at, const char *from, qint64 length)
    {
        const bool aheadValid = aheadChanges == state->changes;
        ++state->changes;
        if (aheadValid) {
            patchAhead(at, from, length);
            aheadChanges = state->changes;
        }
    }

    // Held back while the writes fall within or just after those held, as a buffered file does.
    qint64 write(const char *from, qint64 length)
    {
        if (state->buffered != this)
            state->settle();
        const qint64 heldEnd = bufferAt + qint64(buffer.size());
        if (!buffer.empty() && (position < bufferAt || position > heldEnd))
            flush();
        if (state->refused || size_t(length) >= BufferSize) {
            flush();
            const qint64 done = writeAt(position, from, length);
            changed(position, from, done);
            position += done;
            return done;
        }
        if (buffer.empty()) {
            buffer.reserve(BufferSize);
            bufferAt = position;
        }
        const size_t offset = size_t(position - bufferAt);
        const size_t over = std::min(size_t(length), buffer.size() - offset);
        std::memcpy(buffer.data() + offset, from, over);
        buffer.insert(buffer.end(), from + over, from + length);
        state->buffered = this;
        changed(position, from, length);
        position += length;
        if (buffer.size() >= BufferSize)
            flush();
        return length;
    }

    bool truncate(qint64 length)
    {
        state->settle();
        ++state->changes;
        if (!state->refused && ::ftruncate(fd, off_t(length)) != 0)
            refuse(errno);
        if (state->refused) {
            state->size = length;
            state->pages.erase(state->pages.lower_bound((length + Page - 1) / Page), state->pages.end());
        }
        return true;
    }

    // Never fails: a driver that sees its close fail may keep the file and close it again later
    // (HDF5 at the program's exit). What the disk refused is kept for refusedWrite().
    void close()
    {
        flush();
        if (writing && !state->refused && ::fsync(fd) != 0)
            refuse(errno);
        if (::close(fd) != 0 && writing)
            refuse(errno);
        CheckedFiles &files = checkedFiles();
        const std::lock_guard<std::mutex> lock(files.mutex);
        if (--state->handles == 0 && !state->refused) {
            const auto it = files.stateByFile.find(path);
            if (it != files.stateByFile.end() && it->second == state)
                files.stateByFile.erase(it);
        }
    }
};

void FileState::settle()
{
    if (buffered != nullptr)
        buffered->flush();
}

CheckedFile *handle(void *file)
{
    return static_cast<CheckedFile *>(file);
}

void *openChecked(void *, const char *name, const char *access)
{
    const std::string path = localPath(name);
    const bool plus = std::strchr(access, '+') != nullptr;
    // A file written is also read: its pages are taken from the disk once it refuses a write.
    int flags = O_CLOEXEC;
    switch (access[0]) {
    case 'w':
        flags |= O_CREAT | O_TRUNC | O_RDWR;
        break;
    case 'a':
        flags |= O_CREAT | O_RDWR;
        break;
    default:
        flags |= plus ? O_RDWR : O_RDONLY;
        break;
    }
    std::shared_ptr<FileState> state = stateOf(path);
    if (state)
        state->settle();
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        // A file the disk has no room to make is a write it refused.
        if ((flags & O_CREAT) != 0 && (errno == ENOSPC || errno == EDQUOT))
            noteRefusal(path, errno);
        return nullptr;
    }
    auto *checked = new CheckedFile;
    checked->fd = fd;
    checked->path = path;
    checked->writing = (flags & (O_WRONLY | O_RDWR)) != 0 && (access[0] != 'r' || plus);
    {
        CheckedFiles &files = checkedFiles();
        const std::lock_guard<std::mutex> lock(files.mutex);
        std::shared_ptr<FileState> &shared = files.stateByFile[path];
        if (!shared)
            shared = std::make_shared<FileState>();
        checked->state = shared;
        ++shared->handles;
    }
    if ((flags & O_TRUNC) != 0) {
        // The file's bytes are gone for every handle, what they read ahead too.
        ++checked->state->changes;
        if (checked->state->refused) {
            checked->state->size = 0;
            checked->state->pages.clear();
        }
    }
    if (access[0] == 'a')
        checked->position = checked->currentSize();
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
    if (whence == SEEK_END)
        f->state->settle();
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
        calls->flush = [](void *file) {
            handle(file)->flush();
            return 0;
        };
        calls->truncate = [](void *file, vsi_l_offset size) {
            return handle(file)->truncate(qint64(size)) ? 0 : -1;
        };
        calls->close = [](void *file) {
            CheckedFile *f = handle(file);
            f->close();
            delete f;
            return 0;
        };
        calls->stat = [](void *, const char *name, VSIStatBufL *stat, int flags) {
            const std::string path = localPath(name);
            const std::shared_ptr<FileState> state = stateOf(path);
            if (state)
                state->settle();
            const int result = VSIStatExL(path.c_str(), stat, flags);
            if (result == 0 && state && state->refused)
                stat->st_size = state->size;
            return result;
        };
        calls->unlink = [](void *, const char *name) {
            const std::string path = localPath(name);
            CheckedFiles &files = checkedFiles();
            {
                const std::lock_guard<std::mutex> lock(files.mutex);
                files.stateByFile.erase(path);
            }
            return VSIUnlink(path.c_str());
        };
        calls->rename = [](void *, const char *from, const char *to) {
            const std::string source = localPath(from);
            const std::string target = localPath(to);
            const int result = VSIRename(source.c_str(), target.c_str());
            if (result == 0) {
                CheckedFiles &files = checkedFiles();
                const std::lock_guard<std::mutex> lock(files.mutex);
                const auto it = files.stateByFile.find(source);
                if (it != files.stateByFile.end()) {
                    files.stateByFile[target] = it->second;
                    files.stateByFile.erase(source);
                }
            }
            return result;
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
    CheckedFiles &writes = checkedFiles();
    const std::lock_guard<std::mutex> lock(writes.mutex);
    for (auto it = writes.reasonByFile.lower_bound(prefix);
         it != writes.reasonByFile.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        *file = QFile::decodeName(QByteArray::fromStdString(it->first.substr(prefix.size())));
        return QString::fromLocal8Bit(it->second.c_str());
    }
    return QString();
}

void flush(const QString &folder)
{
    const std::string prefix = QFile::encodeName(folder).toStdString() + '/';
    std::vector<std::shared_ptr<FileState>> open;
    {
        CheckedFiles &files = checkedFiles();
        const std::lock_guard<std::mutex> lock(files.mutex);
        for (auto it = files.stateByFile.lower_bound(prefix);
             it != files.stateByFile.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
            open.push_back(it->second);
    }
    for (const std::shared_ptr<FileState> &state : open)
        state->settle();
}

void forget(const QString &folder)
{
    const std::string prefix = QFile::encodeName(folder).toStdString() + '/';
    CheckedFiles &files = checkedFiles();
    const std::lock_guard<std::mutex> lock(files.mutex);
    auto it = files.reasonByFile.lower_bound(prefix);
    while (it != files.reasonByFile.end() && it->first.compare(0, prefix.size(), prefix) == 0)
        it = files.reasonByFile.erase(it);
    auto state = files.stateByFile.lower_bound(prefix);
    while (state != files.stateByFile.end() && state->first.compare(0, prefix.size(), prefix) == 0)
        state = files.stateByFile.erase(state);
}

} // namespace Tvl::GDALWrapper::CheckedFileSystem
