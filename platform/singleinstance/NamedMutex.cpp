#include "platform/singleinstance/NamedMutex.h"

#include "util/FilePaths.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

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
    // Every account writes the temporary folder: a folder there that no other can take first.
    return Tvl::Util::accountFolder(QDir::tempPath(), QStringLiteral("tarvelin-runtime"));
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
