#include "platform/singleinstance/NamedMutex.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace Tvl::Platform {

namespace {

QString lockFolder(const QString &folder)
{
    if (!folder.isEmpty())
        return folder;
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace

NamedMutex::NamedMutex(const QString &name, const QString &folder)
    : m_filePath(QDir(lockFolder(folder)).filePath(name + QStringLiteral(".lock")))
{ }

NamedMutex::~NamedMutex()
{
    release();
}

NamedMutex::Outcome NamedMutex::create()
{
    if (m_lock)
        return Outcome::Created;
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
