#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace Tvl::Platform {

// A system-wide named mutex as a lock file in the user's runtime folder. The
// lock of a process that died is taken over, so a crash never blocks a start.
class NamedMutex
{
public:
    // The default folder is the user's runtime folder.
    explicit NamedMutex(const QString &name, const QString &folder = QString());
    ~NamedMutex();
    NamedMutex(const NamedMutex &) = delete;
    NamedMutex &operator=(const NamedMutex &) = delete;

    enum class Outcome
    {
        Created, // the mutex is now held here
        AlreadyExisted, // another holder has it; nothing is held here
        Failed // the lock file could not be made; nothing is held here
    };

    // Creates (takes) the mutex unless someone else holds it.
    Outcome create();
    void release();
    bool isHeld() const;

    // Empty where no folder of the user's own could be had.
    const QString &filePath() const { return m_filePath; }

private:
    QString m_filePath;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace Tvl::Platform
