#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QLockFile;

namespace Tvl::Platform {

// A system-wide named mutex as a lock file in the user's runtime folder. The
// lock of a process that died is taken over, so a crash never blocks a start.
// On Linux the mutex is also a name of the account's own in the kernel's abstract socket
// space, held by a socket the kernel closes when the process ends: it needs no folder, so
// two holders of one account never both take the mutex whatever folders are taken.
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
        Failed // neither the lock file nor the kernel's name could be had; nothing is held here
    };

    // Creates (takes) the mutex unless someone else holds it.
    Outcome create();
    void release();
    bool isHeld() const;

    // Empty where no folder of the user's own could be had.
    const QString &filePath() const { return m_filePath; }
    // After Failed: why neither could be had, for the user.
    const QString &failure() const { return m_failure; }

private:
    QString m_filePath;
    QByteArray m_kernelName;
    std::unique_ptr<QLockFile> m_lock;
    int m_socket = -1;
    QString m_failure;
};

} // namespace Tvl::Platform
