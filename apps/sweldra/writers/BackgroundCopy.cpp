/*
 * Runs one file copy at a time on m_thread. start opens both files and fills the members on the
 * caller's thread, then hands the two descriptors to copy, which closes them and leaves the
 * outcome in m_ok. No lock guards the members: start changes them only after finish has joined the
 * earlier thread, and finish reads m_ok only after the join.
 */
#include "writers/BackgroundCopy.h"

#include "writers/FileSteps.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace Tvl::MbeProc::SWShared {

namespace {

constexpr size_t chunkBytes = size_t(8) << 20;

bool writeAll(int fd, const char *data, size_t size)
{
    // write may take only part: of 8 MiB with 3 written, the next round offers the last 5.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

// Through the kernel where the file system allows it, else through a buffer.
bool copyContents(int sourceFd, int targetFd)
{
    for (;;) {
        const ssize_t copied
            = ::copy_file_range(sourceFd, nullptr, targetFd, nullptr, chunkBytes, 0);
        if (copied == 0)
            return true;
        if (copied < 0 && errno == EINTR)
            continue;
        // errno has to reach the check below unchanged, so no call may come in between.
        if (copied < 0)
            break;
    }
    // Nothing may have gone through yet when the kernel refuses at once; a refusal part way is
    // taken up where it stopped, the offsets of both files having moved together.
    if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
        return false;
    std::string buffer(chunkBytes, '\0');
    for (;;) {
        const ssize_t read = ::read(sourceFd, buffer.data(), buffer.size());
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        if (!writeAll(targetFd, buffer.data(), size_t(read)))
            return false;
    }
}

} // namespace

BackgroundCopy::~BackgroundCopy()
{
    finish();
}

bool BackgroundCopy::start(const QString &source, const QString &target, std::function<void()> then)
{
    // Assigning to a thread that is still joinable would end the program.
    finish();
    m_ok = false;
    m_target = target;
    m_temporary = FileSteps::temporaryPathFor(target);
    m_then = std::move(then);
    // A leftover temporary file would make O_EXCL refuse the open.
    QFile::remove(m_temporary);
    const int sourceFd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (sourceFd < 0)
        return false;
    // Read for its permission bits: a source of mode 0444 gives a copy of 0644.
    struct stat status
    { };
    const int targetFd = ::fstat(sourceFd, &status) == 0
        ? ::open(QFile::encodeName(m_temporary).constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)
        : -1;
    if (targetFd < 0) {
        ::close(sourceFd);
        return false;
    }
    // The source's permissions, as a copy keeps them; the project's copy stays writable.
    if (::fchmod(targetFd, (status.st_mode & 07777) | S_IRUSR | S_IWUSR) != 0) {
        ::close(sourceFd);
        ::close(targetFd);
        QFile::remove(m_temporary);
        return false;
    }
    m_thread = std::thread([this, sourceFd, targetFd] { copy(sourceFd, targetFd); });
    return true;
}

void BackgroundCopy::copy(int sourceFd, int targetFd)
{
    bool ok = copyContents(sourceFd, targetFd);
    ::close(sourceFd);
    // The call stands before ok, so that a failed copy is still synced and, below, closed.
    ok = ::fsync(targetFd) == 0 && ok;
    ok = ::close(targetFd) == 0 && ok;
    // Only after the sync, so that the target's name never leads to data not yet on the disk.
    ok = ok && FileSteps::replaceWith(m_temporary, m_target);
    if (!ok)
        QFile::remove(m_temporary);
    else if (m_then)
        m_then();
    m_ok = ok;
}

bool BackgroundCopy::finish()
{
    // No longer joinable after the first call, so a second one returns the same result at once.
    if (m_thread.joinable())
        m_thread.join();
    return m_ok;
}

} // namespace Tvl::MbeProc::SWShared
