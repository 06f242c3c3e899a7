#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace Tvl::Util {

// The lock file beside a raw file that its recorder holds while it writes the file.
QString recordingLockPath(const QString &rawPath);

// The process a lock file in Qt's form names (process id, program, host name, machine id and
// boot id, one a line) and whether it still runs, judged by that process alone, never by the
// lock's age: a process that exists but may not be asked (another account's) runs, unless it is
// plainly another program started since.
struct LockHolder
{
    enum Kind
    {
        Ended, // no lock, or its program is gone (or this computer started again since)
        Running, // a process of this computer that still runs
        OtherMachine, // another computer's: whether it runs cannot be told from here
        Unjudged, // the lock cannot be read, or whether its process runs cannot be told
    };
    Kind kind = Ended;
    qint64 pid = 0;
    QString program;
    QString host;
    // For Unjudged: why.
    QString why;
};
LockHolder lockHolder(const QString &lockPath);
// " of the account name" for a lock another account made, else empty.
QString lockAccountNote(const QString &lockPath);

// What the lock beside a raw file tells of its recording.
struct RecordingLockState
{
    enum Kind
    {
        Free, // no lock, or one whose program is gone: the file may be read
        Recording, // a running program holds it, here or on another machine
        Unjudged, // the lock cannot be read: whether the file is recorded is not known
    };
    Kind kind = Free;
    // For Recording and Unjudged: the sentence that names the lock and why it counts.
    QString note;
};

// Whether this machine's leases and locks see every program that may write the file: not on a
// network share or a FUSE disk, which another computer may write through its own client, unless
// that FUSE disk is read from a block device of this machine (a USB stick).
bool leaseSeesEveryWriter(const QString &path);

// How long files stayed as they are, timed by this machine's own steady clock alone: a file that
// another computer writes carries that computer's (or the server's) times, which say nothing of
// how long ago it changed as seen from here.
class ChangeWatch
{
public:
    // Milliseconds of a steady clock; the process's own when none is given.
    using Clock = std::function<qint64()>;
    explicit ChangeWatch(Clock clock = {});
    // The process's own steady clock, the one used when none is given.
    static qint64 steadyMilliseconds();

    // Milliseconds since the files (size and time of each, or their absence) were first seen as
    // they are now under this key; 0 when seen so for the first time.
    qint64 unchangedFor(const QString &key, const QStringList &paths);
    // Forgets every key the file was asked under.
    void forget(const QString &path);

    // Longer than a share's attribute cache keeps an old size and time (NFS up to 60 s, sshfs 20 s).
    static constexpr qint64 quietMilliseconds = 2 * 60 * 1000;

private:
    struct FileSeen
    {
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const FileSeen &other) const
        {
            return size == other.size && modified == other.modified;
        }
    };
    struct Seen
    {
        QStringList paths;
        std::vector<FileSeen> files;
        qint64 since = 0;
    };

    Clock m_clock;
    QHash<QString, Seen> m_seen;
    // Each file's keys.
    QMultiHash<QString, QString> m_keysOf;
};

// A lock that a program left behind when it ended counts for nothing, however old or new. A
// lock of another machine cannot be told stale from here: it counts until the lock, the raw
// file and the further files the recorder writes (alsoWritten) have stayed unchanged for
// ChangeWatch::quietMilliseconds as the watch sees them, so that the file of a recorder that died
// there, or one copied along with its lock, is not held back for ever. Neither clock is compared
// with the other. Without a watch such a lock counts, as nothing tells how long it stayed so.
RecordingLockState recordingLockState(
    const QString &rawPath, ChangeWatch *watch = nullptr, const QStringList &alsoWritten = {});
// Whether the raw file must be left alone: a recording holds it or its lock cannot be judged.
bool isBeingRecorded(const QString &rawPath, ChangeWatch *watch = nullptr);

} // namespace Tvl::Util
