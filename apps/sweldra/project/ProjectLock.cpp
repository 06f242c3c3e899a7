#include "project/ProjectLock.h"

#include "project/ProjectFolderHold.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSysInfo>

#include <set>

#include <sys/stat.h>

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

// A lock file written by this process that none of its locks holds.
bool isCarriedCopy(const QLockFile &lock, const QString &path)
{
    qint64 pid = 0;
    QString host;
    QString application;
    return lock.getLockInfo(&pid, &host, &application) && pid == QCoreApplication::applicationPid()
        && host == QSysInfo::machineHostName() && !isHeldHere(identityOf(path));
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
    const QString lockPath = held.isEmpty() ? path : held;
    m_file = std::make_unique<QLockFile>(lockPath);
    m_file->setStaleLockTime(0);
    if (!m_file->tryLock(0) && m_file->error() == QLockFile::LockFailedError
        && isCarriedCopy(*m_file, lockPath) && m_file->removeStaleLockFile())
        m_file->tryLock(0);
    if (m_file->isLocked()) {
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

void ProjectLock::release()
{
    if (m_file && m_file->isLocked()) {
        QMutexLocker locker(&heldMutex);
        heldLocks().erase(m_identity);
    }
    m_identity = { 0, 0 };
    m_file.reset();
}
