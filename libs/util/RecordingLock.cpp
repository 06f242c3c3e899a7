#include "util/RecordingLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <chrono>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>
#endif

namespace Tvl::Util {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("RecordingLock", text);
}

#ifdef Q_OS_UNIX
// Whether the FUSE disk the file lies on is one the kernel reads from a block device of this
// machine ("fuseblk": an exFAT or NTFS stick), not a client of another computer's files.
bool onLocalFuseBlockDisk(const QByteArray &native)
{
    struct stat file { };
    if (::stat(native.constData(), &file) != 0)
        return false;
    const QByteArray device = QByteArray::number(major(file.st_dev)) + ':' + QByteArray::number(minor(file.st_dev));
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!mounts.open(QIODevice::ReadOnly))
        return false;
    // "id parent major:minor root mount-point options [tags] - type source options"
    for (const QByteArray &line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const int dash = fields.indexOf("-");
        if (fields.size() > 2 && fields[2] == device && dash > 0 && dash + 1 < fields.size())
            return fields[dash + 1] == "fuseblk";
    }
    return false;
}
#endif

#ifdef Q_OS_LINUX
// Whether the process, whose program cannot be read (another account's), is another program
// than the lock's that started after the lock was last written: the recorder died and its id
// was given again. Told from what /proc shows every account: the name the kernel keeps (15
// bytes at most) and the start time; false where either cannot be read.
bool startedLaterAsOther(qint64 pid, const QString &program, const QString &lockPath)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    QFile system(QStringLiteral("/proc/stat"));
    if (program.isEmpty() || !stat.open(QIODevice::ReadOnly) || !system.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) state ppid ...": the name may hold blanks and brackets, the fields after it
    // none; the start, in clock ticks since the boot, is the 22nd field.
    const QByteArray line = stat.readAll();
    const int open = line.indexOf('(');
    const int close = line.lastIndexOf(')');
    if (open < 0 || close < open)
        return false;
    const QByteArray name = line.mid(open + 1, close - open - 1);
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    bool ok = false;
    const qint64 ticks = fields.value(19).toLongLong(&ok);
    qint64 boot = -1;
    for (const QByteArray &entry : system.readAll().split('\n'))
        if (entry.startsWith("btime "))
            boot = entry.mid(6).trimmed().toLongLong();
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    const QDateTime written = QFileInfo(lockPath).lastModified();
    if (!ok || boot < 0 || perSecond <= 0 || !written.isValid())
        return false;
    const qint64 started = boot * 1000 + ticks * 1000 / perSecond;
    // The boot time is told in whole seconds.
    return started > written.toMSecsSinceEpoch() + 1000 && name != QFile::encodeName(program).left(15);
}
#endif

#ifdef Q_OS_LINUX
// Whether the process has died and waits to be reaped (a zombie): its state, which /proc shows
// every account, is "Z" or "X", and no thread of it is left (a main thread that ended alone shows
// the same state while the others run). Its program can no longer be read, even by its own account.
bool hasDied(qint64 pid)
{
    const QString folder = QStringLiteral("/proc/%1").arg(pid);
    QFile stat(folder + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) state ...": the name may hold blanks and brackets.
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < line.size() ? line.at(close + 2) : '\0';
    if (state != 'Z' && state != 'X')
        return false;
    const QStringList threads = QDir(folder + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return threads.size() <= 1;
}

// Whether the id is a thread of another process, not a process: threads and processes take their
// ids from one count, and a signal to a thread's id reaches its process, so a dead program's id
// given again to a thread looks like a live process. /proc shows every account the thread group.
bool isThreadOfAnother(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("Tgid:")) {
            bool ok = false;
            const qint64 group = line.mid(5).trimmed().toLongLong(&ok);
            return ok && group != pid;
        }
    return false;
}
#endif

// A lock of this machine, judged by its process as Qt's rule does, without Qt's lock: a
// process that exists but may not be asked (another account's) runs, where Qt takes its lock
// for stale, unless it is plainly another program started since. The lock itself is never
// touched, so that the lock of a killed recorder stays for its own next start, which cuts the
// file's unwritten tail. 0 no recording, 1 recording, -1 not known.
int judgedHere(qint64 pid, const QString &program, const QString &lockPath)
{
#ifdef Q_OS_UNIX
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return errno == ESRCH ? 0 : -1;
#ifdef Q_OS_LINUX
    // Died, and not yet reaped by its parent: its id is still there, nothing of it runs.
    if (hasDied(pid) || isThreadOfAnother(pid))
        return 0;
    // Its id taken since by another program, as Qt's rule tells it from the program's name;
    // unreadable for another account's process, which then counts as the recorder.
    QString running = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (running.endsWith(QLatin1String(" (deleted)")))
        running.chop(10);
    if (!running.isEmpty() && !program.isEmpty() && QFileInfo(running).fileName() != program)
        return 0;
    if (running.isEmpty() && startedLaterAsOther(pid, program, lockPath))
        return 0;
#else
    Q_UNUSED(program)
    Q_UNUSED(lockPath)
#endif
    return 1;
#else
    Q_UNUSED(pid)
    Q_UNUSED(program)
    Q_UNUSED(lockPath)
    return -1;
#endif
}

} // namespace

QString recordingLockPath(const QString &rawPath)
{
    return rawPath + QStringLiteral(".lock");
}

QString lockAccountNote(const QString &lockPath)
{
#ifdef Q_OS_UNIX
    struct stat lock { };
    if (::lstat(QFile::encodeName(lockPath).constData(), &lock) != 0 || lock.st_uid == ::geteuid())
        return QString();
    const struct passwd *owner = ::getpwuid(lock.st_uid);
    return tr(" of the account %1")
        .arg(owner != nullptr ? QString::fromLocal8Bit(owner->pw_name) : QString::number(lock.st_uid));
#else
    Q_UNUSED(lockPath)
    return QString();
#endif
}

LockHolder lockHolder(const QString &lockPath)
{
    LockHolder holder;
    if (!QFileInfo::exists(lockPath))
        return holder;
    const auto unjudged = [&](const QString &why) {
        holder.kind = LockHolder::Unjudged;
        holder.why = why;
        return holder;
    };
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadOnly))
        return unjudged(file.errorString());
    const QByteArray bytes = file.read(4096);
    if (file.error() != QFileDevice::NoError)
        return unjudged(file.errorString());
    const QList<QByteArray> lines = bytes.split('\n');
    bool numeric = false;
    holder.pid = lines.value(0).toLongLong(&numeric);
    if (!numeric || holder.pid <= 0 || lines.size() < 3) {
        holder.pid = 0;
        return unjudged(tr("it names no program"));
    }
    holder.program = QString::fromUtf8(lines.value(1));
    holder.host = QString::fromUtf8(lines.value(2));
    const QByteArray machine = lines.value(3);
    const QByteArray boot = lines.value(4);
    const bool thisMachine = holder.host == QSysInfo::machineHostName()
        && (machine.isEmpty() || machine == QSysInfo::machineUniqueId());
    if (!thisMachine) {
        holder.kind = LockHolder::OtherMachine;
        return holder;
    }
    // Started again since the lock was taken: no program of that run is left.
    if (!boot.isEmpty() && !QSysInfo::bootUniqueId().isEmpty() && boot != QSysInfo::bootUniqueId())
        return holder;
    switch (judgedHere(holder.pid, holder.program, lockPath)) {
    case 0:
        return holder;
    case 1:
        holder.kind = LockHolder::Running;
        return holder;
    default:
        return unjudged(tr("whether process %1 still runs cannot be told").arg(holder.pid));
    }
}

bool leaseSeesEveryWriter(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    struct statfs disk { };
    if (::statfs(native.constData(), &disk) != 0)
        return false;
    switch (static_cast<quint32>(disk.f_type)) {
    case 0x6969u: // NFS
    case 0xff534d42u: // CIFS
    case 0xfe534d42u: // SMB2
    case 0x517bu: // SMB
    case 0x65735546u: // FUSE: sshfs, smbnetfs and the like among them
        return onLocalFuseBlockDisk(native);
    case 0x01021997u: // 9P
    case 0x00c36400u: // Ceph
    case 0x6b414653u: // AFS
    case 0x73757245u: // Coda
        return false;
    default:
        return true;
    }
#else
    Q_UNUSED(path)
    return false;
#endif
}

ChangeWatch::ChangeWatch(Clock clock)
    : m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = &ChangeWatch::steadyMilliseconds;
}

qint64 ChangeWatch::steadyMilliseconds()
{
    return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}

qint64 ChangeWatch::unchangedFor(const QString &key, const QStringList &paths)
{
    std::vector<FileSeen> files;
    files.reserve(size_t(paths.size()));
    for (const QString &path : paths) {
        // Asked afresh: a cached size and time would hide the change being looked for.
        const QFileInfo info(path);
        files.push_back(info.exists() ? FileSeen { info.size(), info.lastModified() } : FileSeen {});
    }
    const qint64 now = m_clock();
    const auto seen = m_seen.find(key);
    if (seen == m_seen.end() || seen->files != files) {
        if (seen != m_seen.end())
            for (const QString &path : seen->paths)
                m_keysOf.remove(path, key);
        for (const QString &path : paths)
            m_keysOf.insert(path, key);
        m_seen.insert(key, Seen { paths, std::move(files), now });
        return 0;
    }
    return std::max<qint64>(now - seen->since, 0);
}

void ChangeWatch::forget(const QString &path)
{
    // By the keys the file was asked under, not by all keys: a share's folder of thousands of
    // files is taken in one check.
    for (const QString &key : m_keysOf.values(path)) {
        const auto seen = m_seen.find(key);
        if (seen == m_seen.end())
            continue;
        for (const QString &other : seen->paths)
            m_keysOf.remove(other, key);
        m_seen.erase(seen);
    }
    m_keysOf.remove(path);
}

RecordingLockState recordingLockState(
    const QString &rawPath, ChangeWatch *watch, const QStringList &alsoWritten)
{
    const QString lockPath = recordingLockPath(rawPath);
    const LockHolder holder = lockHolder(lockPath);
    const QString shownLock = QDir::toNativeSeparators(lockPath);
    const QString shownRaw = QDir::toNativeSeparators(rawPath);
    switch (holder.kind) {
    case LockHolder::Ended:
        return {};
    case LockHolder::Unjudged:
        return { RecordingLockState::Unjudged,
            tr("The recording lock %1 cannot be judged: %2. Whether %3 is still being recorded "
               "is not known; it is not read until the lock is gone.")
                .arg(shownLock, holder.why, shownRaw) };
    case LockHolder::Running:
        return { RecordingLockState::Recording,
            tr("%1 is being recorded by %2 (process %3%4), which holds its lock %5.")
                .arg(shownRaw, holder.program)
                .arg(holder.pid)
                .arg(lockAccountNote(lockPath), shownLock) };
    case LockHolder::OtherMachine:
        break;
    }
    if (watch != nullptr) {
        QStringList written { lockPath, rawPath };
        written += alsoWritten;
        // Keyed by all the files, so that an ask with fewer of them starts a time of its own.
        const qint64 quiet = watch->unchangedFor(written.join(QLatin1Char('\n')), written);
        if (quiet >= ChangeWatch::quietMilliseconds)
            return {};
        return { RecordingLockState::Recording,
            tr("%1 is being recorded on %2, whose lock %3 is beside it; it is read once it has "
               "stayed unchanged for %4 s as seen from here (%5 s so far).")
                .arg(shownRaw, holder.host, shownLock)
                .arg(ChangeWatch::quietMilliseconds / 1000)
                .arg(quiet / 1000) };
    }
    return { RecordingLockState::Recording,
        tr("%1 is being recorded on %2, whose lock %3 is beside it.")
            .arg(shownRaw, holder.host, shownLock) };
}

bool isBeingRecorded(const QString &rawPath, ChangeWatch *watch)
{
    return recordingLockState(rawPath, watch).kind != RecordingLockState::Free;
}

} // namespace Tvl::Util
