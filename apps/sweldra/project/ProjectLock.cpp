#include "project/ProjectLock.h"

#include "project/ProjectFolderHold.h"

#include "util/FilePaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <optional>
#include <set>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Identity = std::pair<quint64, quint64>;

Identity identityOf(const QString &path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return { 0, 0 };
    return { quint64(status.st_dev), quint64(status.st_ino) };
}

// The lock files the projects of this process hold.
QMutex heldMutex;
std::set<Identity> &heldLocks()
{
    static std::set<Identity> held;
    return held;
}

bool isHeldHere(const Identity &identity)
{
    QMutexLocker locker(&heldMutex);
    return heldLocks().count(identity) > 0;
}

// Whether a live process of this machine holds the lock file: Qt keeps an flock on the file it
// locked for as long as it holds it. Unknown (nullopt) where the disk gives no such locks or the
// file cannot be opened (another user's, say).
// A disk that ignores case but numbers each spelling's file apart (exFAT through FUSE) keeps an
// flock to the spelling it was taken under: the lock file is reached as its folder lists it.
QString listedPath(const QString &path)
{
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/') + Tvl::Util::listedSpelling(info.path(), info.fileName());
}

std::optional<bool> heldByLiveProcess(const QString &listed)
{
    const QString path = listedPath(listed);
    const int handle
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (handle < 0)
        return errno == ENOENT ? std::optional<bool>(false) : std::nullopt;
    std::optional<bool> held;
    if (::flock(handle, LOCK_SH | LOCK_NB) == 0)
        held = false;
    else if (errno == EWOULDBLOCK)
        held = true;
    ::close(handle);
    return held;
}

bool processRuns(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// A lock file that no live program holds: one left empty or half-written by a program killed
// as it made it, one whose text is no lock's, one whose program is gone, or one naming this
// process that none of its locks holds (it came along with a folder copied while it was open).
// A lock of another computer, or one this user may not open, counts as held: whether its
// program lives cannot be told from here.
bool isStale(const QLockFile &lock, const QString &path)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application)) {
        // Qt makes the file first, then locks and writes it: one found so may be another
        // instance's that is about to, and is stale only when it is still so a moment later.
        if (heldByLiveProcess(path) != false)
            return false;
        const Identity found = identityOf(path);
        QThread::msleep(100);
        return identityOf(path) == found && !lock.getLockInfo(&pid, &host, &application)
            && heldByLiveProcess(path) == false;
    }
    if (host != QSysInfo::machineHostName())
        return false;
    if (const std::optional<bool> held = heldByLiveProcess(path))
        return !*held;
    if (pid == QCoreApplication::applicationPid())
        return !isHeldHere(identityOf(path));
    return !processRuns(pid);
}

// Qt opens a lock file for writing to remove it, which another account's file refuses where
// the folder lets it go all the same; so it goes here as Qt would remove it: only while no
// program locks it, and only the file that was judged.
bool removeDeadLock(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const int handle = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (handle < 0)
        return false;
    struct stat held { };
    struct stat named { };
    const bool removed = ::flock(handle, LOCK_EX | LOCK_NB) == 0 && ::fstat(handle, &held) == 0
        && ::lstat(native.constData(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino && ::unlink(native.constData()) == 0;
    ::close(handle);
    return removed;
}

} // namespace

ProjectLock::~ProjectLock()
{
    release();
}

QLockFile::LockError ProjectLock::take(const ProjectFolderHold &folder, const QString &path)
{
    release();
    const QString held = folder.pathOf(QFileInfo(path).fileName());
    const QString lockPath = listedPath(held.isEmpty() ? path : held);
    m_file = std::make_unique<QLockFile>(lockPath);
    m_file->setStaleLockTime(0);
    m_dead = false;
    if (!m_file->tryLock(0) && m_file->error() == QLockFile::LockFailedError
        && isStale(*m_file, lockPath)) {
        if (m_file->removeStaleLockFile() || removeDeadLock(lockPath))
            m_file->tryLock(0);
        // One that stays (its folder lets nobody remove it) is no program's all the same.
        m_dead = !m_file->isLocked() && m_file->error() == QLockFile::LockFailedError;
    }
    if (m_file->isLocked()) {
        // Another account of the folder's group may remove it once this program is gone.
        Tvl::Util::takeFolderGroupAccess(lockPath);
        m_identity = identityOf(lockPath);
        QMutexLocker locker(&heldMutex);
        heldLocks().insert(m_identity);
    }
    return m_file->error();
}

bool ProjectLock::isLocked() const
{
    return m_file && m_file->isLocked();
}

bool ProjectLock::heldElsewhere() const
{
    return m_file && !m_file->isLocked() && m_file->error() == QLockFile::LockFailedError && !m_dead;
}

void ProjectLock::release()
{
    m_dead = false;
    if (m_file && m_file->isLocked()) {
        QMutexLocker locker(&heldMutex);
        heldLocks().erase(m_identity);
    }
    m_identity = { 0, 0 };
    m_file.reset();
}
