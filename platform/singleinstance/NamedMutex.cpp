#include "platform/singleinstance/NamedMutex.h"

#include "util/FilePaths.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

namespace Tvl::Platform {

namespace {

QString lockFolder(const QString &folder)
{
    if (!folder.isEmpty())
        return folder;
    // Qt's runtime folder is the user's own, or none: one another account made is refused.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime;
    // Every account writes the temporary folder: a folder there of this account's own, found
    // again by the next instance; where another account took its name, one in the home, named
    // for this computer as a home may be shared by several.
    const QString temp = Tvl::Util::accountFolder(QDir::tempPath(), QStringLiteral("tarvelin-runtime"), false);
    if (!temp.isEmpty())
        return temp;
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/tarvelin-runtime-") + QSysInfo::machineHostName();
    return QDir().mkpath(home) ? home : QString();
}

} // namespace

NamedMutex::NamedMutex(const QString &name, const QString &folder)
{
    const QString held = lockFolder(folder);
    if (!held.isEmpty())
        m_filePath = QDir(held).filePath(name + QStringLiteral(".lock"));
}

NamedMutex::~NamedMutex()
{
    release();
}

NamedMutex::Outcome NamedMutex::create()
{
    if (m_lock)
        return Outcome::Created;
    if (m_filePath.isEmpty())
        return Outcome::Failed;
    auto lock = std::make_unique<QLockFile>(m_filePath);
    // Never stale by age: only a lock whose process has gone is taken over.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return Outcome::Created;
    }
    return lock->error() == QLockFile::LockFailedError ? Outcome::AlreadyExisted : Outcome::Failed;
}

void NamedMutex::release()
{
    m_lock.reset();
}

bool NamedMutex::isHeld() const
{
    return m_lock != nullptr;
}

} // namespace Tvl::Platform
