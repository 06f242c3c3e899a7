#include "platform/singleinstance/NamedMutex.h"

#include "util/FilePaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

enum class Taken
{
    Here,
    ByThisAccount,
    NotHad,
};

#ifdef Q_OS_LINUX
sockaddr_un kernelAddress(const QByteArray &name, socklen_t &length)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // A leading zero byte: a name of the abstract space, no file.
    const size_t size = std::min<size_t>(size_t(name.size()), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, name.constData(), size);
    length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size);
    return address;
}

// Takes the name with a listening socket. Where it is taken, the holder's account is asked
// through a connection, which the kernel answers for the listener: any account may take a name
// of this space, and one of another account's is not this account's instance.
Taken takeKernelName(const QByteArray &name, int &held, QString &why)
{
    socklen_t length = 0;
    const sockaddr_un address = kernelAddress(name, length);
    const int own = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (own < 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return Taken::NotHad;
    }
    if (::bind(own, reinterpret_cast<const sockaddr *>(&address), length) == 0
        && ::listen(own, SOMAXCONN) == 0) {
        held = own;
        return Taken::Here;
    }
    const int code = errno;
    ::close(own);
    if (code != EADDRINUSE) {
        why = QString::fromLocal8Bit(std::strerror(code));
        return Taken::NotHad;
    }
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    Taken taken = Taken::NotHad;
    why = QStringLiteral("its name is taken by a program whose account cannot be asked");
    ucred peer {};
    socklen_t size = sizeof(peer);
    if (probe >= 0 && ::connect(probe, reinterpret_cast<const sockaddr *>(&address), length) == 0
        && ::getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0) {
        if (peer.uid == ::geteuid())
            taken = Taken::ByThisAccount;
        else
        {
            const struct passwd *owner = ::getpwuid(peer.uid);
            why = QStringLiteral("its name is taken by a program of the account %1")
                      .arg(owner != nullptr ? QString::fromLocal8Bit(owner->pw_name) : QString::number(peer.uid));
        }
    }
    if (probe >= 0)
        ::close(probe);
    return taken;
}
#endif

} // namespace

NamedMutex::NamedMutex(const QString &name, const QString &folder)
{
    const QString held = lockFolder(folder);
    if (!held.isEmpty())
        m_filePath = QDir(held).filePath(name + QStringLiteral(".lock"));
    // The account's own name; a mutex of a folder given (a test's) is that folder's alone.
    m_kernelName = "tarvelin-mutex/" + QByteArray::number(::geteuid()) + '/'
        + QCryptographicHash::hash(name.toUtf8() + '\0' + QFile::encodeName(folder), QCryptographicHash::Sha1).toHex();
}

NamedMutex::~NamedMutex()
{
    release();
}

NamedMutex::Outcome NamedMutex::create()
{
    if (isHeld())
        return Outcome::Created;
    m_failure.clear();
    QString kernelWhy;
#ifdef Q_OS_LINUX
    const Taken kernel = takeKernelName(m_kernelName, m_socket, kernelWhy);
    if (kernel == Taken::ByThisAccount)
        return Outcome::AlreadyExisted;
#else
    const Taken kernel = Taken::NotHad;
    kernelWhy = QStringLiteral("there is none on this system");
#endif
    QString fileWhy = QStringLiteral("no folder of this account's own could be had for it");
    if (!m_filePath.isEmpty()) {
        auto lock = std::make_unique<QLockFile>(m_filePath);
        // Never stale by age: only a lock whose process has gone is taken over.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
        } else if (lock->error() == QLockFile::LockFailedError) {
            release();
            return Outcome::AlreadyExisted;
        } else {
            fileWhy = QStringLiteral("%1 cannot be made").arg(QDir::toNativeSeparators(m_filePath));
        }
    }
    if (kernel == Taken::Here || m_lock)
        return Outcome::Created;
    m_failure = QStringLiteral("its lock file: %1; its name in the kernel: %2.").arg(fileWhy, kernelWhy);
    return Outcome::Failed;
}

void NamedMutex::release()
{
    m_lock.reset();
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}

bool NamedMutex::isHeld() const
{
    return m_lock != nullptr || m_socket >= 0;
}

} // namespace Tvl::Platform
