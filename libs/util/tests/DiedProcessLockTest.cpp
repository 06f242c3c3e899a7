// A lock whose program died a moment ago and has not been reaped by its parent yet (a zombie):
// its process id is still there, but nothing of it runs.

#include "util/IniSettings.h"
#include "util/RecordingLock.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <future>
#include <thread>

#include <sys/syscall.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child of this process that has ended and is not reaped until the scope ends.
class DiedChild
{
public:
    DiedChild()
    {
        m_pid = ::fork();
        if (m_pid == 0)
            ::_exit(0);
    }
    ~DiedChild()
    {
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }
    DiedChild(const DiedChild &) = delete;
    DiedChild &operator=(const DiedChild &) = delete;

    // Whether it has died by now, as /proc tells every account: state "Z".
    bool waitUntilDied() const
    {
        for (int i = 0; i < 500 && m_pid > 0; ++i) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
            if (stat.open(QIODevice::ReadOnly)) {
                const QByteArray line = stat.readAll();
                const int close = line.lastIndexOf(')');
                if (close > 0 && line.mid(close + 2, 1) == "Z")
                    return true;
            }
            QThread::msleep(10);
        }
        return false;
    }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

// The lock as Qt writes it for the process: its id, its program's name, this computer.
bool writeLock(const QString &path, qint64 pid)
{
    QFile lock(path);
    const QByteArray program = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName().toUtf8();
    const QByteArray text = QByteArray::number(pid) + '\n' + program + '\n' + QSysInfo::machineHostName().toUtf8()
        + '\n' + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
    return lock.open(QIODevice::WriteOnly) && lock.write(text) == text.size();
}

} // namespace

// The recorder died: its raw file is read at once (Auto Import and the single-beam loader ask
// this), and a settings save beside Qt's lock of such a program does not wait for it.
TEST(DiedProcessLockTest, ALockOfAProcessNotYetReapedCountsAsEnded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const DiedChild child;
    ASSERT_GT(child.pid(), 0);
    ASSERT_TRUE(child.waitUntilDied());

    const QString raw = dir.filePath(QStringLiteral("0001_line.tvlraw"));
    ASSERT_TRUE(writeLock(Tvl::Util::recordingLockPath(raw), child.pid()));
    EXPECT_EQ(Tvl::Util::lockHolder(Tvl::Util::recordingLockPath(raw)).kind, Tvl::Util::LockHolder::Ended);
    const Tvl::Util::RecordingLockState state = Tvl::Util::recordingLockState(raw);
    EXPECT_EQ(state.kind, Tvl::Util::RecordingLockState::Free) << state.note.toStdString();
    EXPECT_FALSE(Tvl::Util::isBeingRecorded(raw));
    // The lock itself stays for the recorder's next start.
    EXPECT_TRUE(QFileInfo::exists(Tvl::Util::recordingLockPath(raw)));

    const QString settings = dir.filePath(QStringLiteral("ProjectSettings.ini"));
    ASSERT_TRUE(writeLock(settings + QStringLiteral(".lock"), child.pid()));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Tvl::Util::settingsLockInTheWay(settings).toStdString(), "");
    EXPECT_LT(clock.elapsed(), Tvl::Util::settingsLockWaitMilliseconds / 2);
    EXPECT_FALSE(QFileInfo::exists(settings + QStringLiteral(".lock")));

    // A running child of the same program still counts.
    const pid_t running = ::fork();
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(running, 0);
    ASSERT_TRUE(writeLock(Tvl::Util::recordingLockPath(raw), running));
    EXPECT_EQ(Tvl::Util::recordingLockState(raw).kind, Tvl::Util::RecordingLockState::Recording);
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
}

// A lock that a running program (here a child of this program, and this very process) has held
// for a minute beside a settings file: it is never removed, and the saves in a row beside it, as
// a close saving one file after another does on the window's thread, do not each wait for it
// again; a lock held that long is no save that ends in a moment.
TEST(DiedProcessLockTest, SavesInARowBesideALongHeldLockDoNotEachWaitForIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const pid_t running = ::fork();
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(running, 0);
    for (const qint64 pid : { qint64(running), qint64(::getpid()) }) {
        SCOPED_TRACE(pid);
        const QString settings = dir.filePath(QStringLiteral("ProjectSettings.ini"));
        const QString lock = settings + QStringLiteral(".lock");
        ASSERT_TRUE(writeLock(lock, pid));
        QFile aged(lock);
        ASSERT_TRUE(aged.open(QIODevice::ReadWrite));
        ASSERT_TRUE(aged.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60), QFileDevice::FileModificationTime));
        aged.close();
        ASSERT_EQ(Tvl::Util::lockHolder(lock).kind, Tvl::Util::LockHolder::Running);
        QElapsedTimer clock;
        clock.start();
        for (int save = 0; save < 3; ++save) {
            QString error;
            EXPECT_EQ(Tvl::Util::settingsForSave(settings, &error), nullptr);
            EXPECT_NE(error.indexOf(QStringLiteral("process %1").arg(pid)), -1) << error.toStdString();
        }
        EXPECT_LT(clock.elapsed(), Tvl::Util::settingsLockWaitMilliseconds);
        EXPECT_TRUE(QFileInfo::exists(lock));
        // A time ahead of this computer's (a share's server clock) is no time held: the save
        // waits the whole wait.
        ASSERT_TRUE(aged.open(QIODevice::ReadWrite));
        ASSERT_TRUE(aged.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60), QFileDevice::FileModificationTime));
        aged.close();
        clock.restart();
        EXPECT_NE(Tvl::Util::settingsLockInTheWay(settings, 300).toStdString(), "");
        EXPECT_GE(clock.elapsed(), 300);
        EXPECT_TRUE(QFileInfo::exists(lock));
        ASSERT_TRUE(QFile::remove(lock));
    }
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
}

// A lock naming an id that is now a thread of a running program of the same name (ids of threads
// and processes are given from one count, so a dead recorder's id may come back as a thread): no
// process of that id runs, so its program has ended.
TEST(DiedProcessLockTest, ALockNamingAThreadOfARunningProgramCountsAsEnded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::promise<pid_t> started;
    std::promise<void> done;
    std::thread thread([&] {
        started.set_value(pid_t(::syscall(SYS_gettid)));
        done.get_future().wait();
    });
    const pid_t tid = started.get_future().get();
    ASSERT_NE(tid, ::getpid());
    const QString raw = dir.filePath(QStringLiteral("0001_line.tvlraw"));
    ASSERT_TRUE(writeLock(Tvl::Util::recordingLockPath(raw), tid));
    EXPECT_EQ(Tvl::Util::lockHolder(Tvl::Util::recordingLockPath(raw)).kind, Tvl::Util::LockHolder::Ended);
    EXPECT_EQ(Tvl::Util::recordingLockState(raw).kind, Tvl::Util::RecordingLockState::Free);
    const QString settings = dir.filePath(QStringLiteral("ProjectSettings.ini"));
    ASSERT_TRUE(writeLock(settings + QStringLiteral(".lock"), tid));
    EXPECT_EQ(Tvl::Util::settingsLockInTheWay(settings, 0).toStdString(), "");
    EXPECT_FALSE(QFileInfo::exists(settings + QStringLiteral(".lock")));
    // The process itself still counts.
    ASSERT_TRUE(writeLock(Tvl::Util::recordingLockPath(raw), ::getpid()));
    EXPECT_EQ(Tvl::Util::lockHolder(Tvl::Util::recordingLockPath(raw)).kind, Tvl::Util::LockHolder::Running);
    done.set_value();
    thread.join();
}

// Qt's own lock of a save running on another thread of this program: a save on this thread
// neither removes it nor gives up, but waits the moment it takes and then saves.
TEST(DiedProcessLockTest, ASaveWaitsForThisProgramsOwnSaveOnAnotherThread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Shortcuts.ini"));
    std::promise<void> locked;
    std::thread other([&] {
        QLockFile lock(path + QStringLiteral(".lock"));
        if (!lock.tryLock(0))
            return;
        locked.set_value();
        QThread::msleep(300);
    });
    locked.get_future().wait();
    QElapsedTimer clock;
    clock.start();
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QStringLiteral("Key"), 1);
    QString error;
    EXPECT_TRUE(Tvl::Util::syncSettings(settings, &error)) << error.toStdString();
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), Tvl::Util::settingsLockWaitMilliseconds);
    other.join();
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(QStringLiteral("Key")).toInt(), 1);
}
