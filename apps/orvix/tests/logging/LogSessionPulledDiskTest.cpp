#include "LoggingTestSupport.h"

#include "data/results/FixResult.h"
#include "logging/LogFileBackup.h"
#include "logging/LogSession.h"
#include "logging/LogSessionContainer.h"
#include "util/RecordingLock.h"

#include "testing/ExfatDisk.h"
#include "decode/files/TvlFileHeaderFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace LoggingTest;

namespace {

constexpr int rawPacketType = 3;
constexpr int fixRecordType = 8;
// Recorded onto the disk before it goes, and on into it after.
constexpr int recordMs = 4000;
constexpr int afterPullMs = 2000;
constexpr int packetEveryMs = 10;
// What a pulled disk may lose: the interval between two syncs and the time a sync takes.
constexpr int lostAtMostMs = 2000;

// The index a packet carries in its first 8 bytes.
qint64 packetIndex(const Record &record)
{
    qint64 index = -1;
    if (record.bytes.size() >= 38)
        std::memcpy(&index, record.bytes.constData() + 30, sizeof(index));
    return index;
}

struct Sent
{
    qint64 index = 0;
    qint64 atMs = 0;
};

class PulledDiskRecording : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "an exFAT disk through FUSE needs root";
        ASSERT_TRUE(m_dir.isValid());
        m_disk = std::make_unique<Tvl::Testing::ExfatDisk>(m_dir.path());
        if (!m_disk->mounted())
            GTEST_SKIP() << "no exFAT disk through FUSE here (exfatprogs, exfat-fuse, loop devices)";
    }

    // Records one packet every few milliseconds and a fix every tenth for ms, the event loop
    // running between them as the logger's thread runs it.
    void record(LogSessionContainer &container, int ms, std::vector<Sent> &sent)
    {
        QElapsedTimer span;
        span.start();
        while (span.elapsed() < ms) {
            const qint64 index = m_next++;
            QByteArray payload(80, 'p');
            std::memcpy(payload.data(), &index, sizeof(index));
            container.writeRawPacket(true, false, false, 1, 10101, 107, 1700000000.0 + index,
                double(index), payload.constData(), payload.size());
            if (index % 10 == 0) {
                Tvl::Data::FixResult fix;
                fix.fixFlags = 0x1;
                fix.fixNumber = static_cast<qint32>(index);
                container.writeFixResult(fix);
            }
            sent.push_back({ index, m_clock.elapsed() });
            QCoreApplication::processEvents(QEventLoop::AllEvents, packetEveryMs);
            QThread::msleep(packetEveryMs);
        }
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Tvl::Testing::ExfatDisk> m_disk;
    QElapsedTimer m_clock;
    qint64 m_next = 0;
    qint64 m_keptIndex = 0;
};

} // namespace

// A disk that goes away in the middle of a line keeps every record but those of the last
// moments before it went, in the raw file and in the result file.
TEST_F(PulledDiskRecording, EveryRecordUpToTheLastSecondsBeforeThePullReadsBack)
{
    const QString raw = m_disk->path() + QStringLiteral("/0001.Line.tvlraw");
    const QString result = m_disk->path() + QStringLiteral("/0001.Line.tvlres");
    std::vector<Sent> sent;
    m_clock.start();
    {
        LogSessionContainer container;
        QStringList failed;
        QObject::connect(&container, &LogSessionContainer::writeFailed,
            [&failed](const QString &path, const QString &reason) {
                failed << path;
                EXPECT_TRUE(reason.contains(path.chopped(3))) << reason.toStdString();
            });
        ASSERT_TRUE(container.open(openParams(raw)));
        record(container, recordMs, sent);
        const qint64 pulledAtMs = m_clock.elapsed();
        ASSERT_TRUE(m_disk->pull());
        record(container, afterPullMs, sent);
        // Told once, within a sync's interval of the pull.
        EXPECT_EQ(QStringList { raw }, failed);

        qint64 kept = -1;
        for (const Sent &packet : sent)
            if (packet.atMs < pulledAtMs - lostAtMostMs)
                kept = packet.index;
        ASSERT_GT(kept, 100);
        // The session ends with its disk gone.
        container.closeCurrent(true);
        m_keptIndex = kept;
    }
    ASSERT_TRUE(m_disk->bringBack());

    qint64 expected = 0;
    for (const Record &record : recordsOfType(readRecords(raw), rawPacketType)) {
        ASSERT_EQ(expected, packetIndex(record)) << "packets out of order or torn";
        ++expected;
    }
    EXPECT_GT(expected, m_keptIndex) << "packets up to " << m_keptIndex << " were recorded "
                                     << lostAtMostMs << " ms or more before the pull";

    // A fix went with every tenth packet, from the first.
    const auto fixes = recordsOfType(readRecords(result), fixRecordType).size();
    EXPECT_GE(qint64(fixes), m_keptIndex / 10 + 1) << "fixes of the result file lost";
}

namespace {

// Descriptors of this process open on a file under folder.
int descriptorsUnder(const QString &folder)
{
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &name : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(fds.filePath(name)).symLinkTarget().startsWith(folder))
            ++count;
    return count;
}

} // namespace

// The disk goes away while a stopped file finishes in its steps: each step's write and sync fail
// at once. The file is finished within its attempts, the loss told once, and nothing of it stays
// open; the program's end right after the pull (its sessions finished at once) waits for no disk.
TEST_F(PulledDiskRecording, AFileFinishingWhenItsDiskGoesIsClosedAndToldOnce)
{
    // In the run-out, and between the first step (headers, closing sync) and the next.
    struct Round
    {
        int pullAtMs;
        bool quit;
    };
    for (const Round round : { Round { 50, false }, Round { 50, true }, Round { 250, false },
             Round { 250, true } }) {
        const bool quit = round.quit;
        const QString raw = m_disk->path()
            + QStringLiteral("/%1%2.Finishing.tvlraw").arg(round.pullAtMs).arg(int(quit));
        std::vector<Sent> sent;
        m_clock.start();
        QStringList failed;
        QStringList closed;
        QElapsedTimer ended;
        {
            LogSessionContainer container(nullptr, 200);
            QObject::connect(&container, &LogSessionContainer::writeFailed,
                [&failed](const QString &path) { failed << path; });
            QObject::connect(&container, &LogSessionContainer::fileClosed,
                [&closed](const QString &path) { closed << path; });
            ASSERT_TRUE(container.open(openParams(raw)));
            record(container, 400, sent);
            container.closeCurrent(true);
            QElapsedTimer runOut;
            runOut.start();
            waitFor([&runOut, &round] { return runOut.elapsed() >= round.pullAtMs; });
            ASSERT_TRUE(container.hasClosing());
            ASSERT_TRUE(m_disk->pull());
            ended.start();
            if (!quit) {
                EXPECT_TRUE(waitFor([&closed] { return !closed.isEmpty(); }, 5000));
                EXPECT_LT(ended.elapsed(), 2000);
                EXPECT_EQ(QStringList { raw }, closed);
                EXPECT_FALSE(container.hasClosing());
                EXPECT_EQ(0, descriptorsUnder(m_disk->path()));
            }
        }
        EXPECT_LT(ended.elapsed(), 5000) << "the end waited for a disk that is gone";
        EXPECT_EQ(0, descriptorsUnder(m_disk->path()));
        ASSERT_TRUE(m_disk->bringBack());
        // A loss is told once; a file not told as lost holds every packet.
        EXPECT_LE(failed.size(), 1);
        const auto packets = recordsOfType(readRecords(raw), rawPacketType).size();
        const auto header = Tvl::Decode::readFileHeader(raw);
        if (failed.isEmpty()) {
            EXPECT_EQ(sent.size(), packets) << "lost without a word";
            EXPECT_EQ(qint64(sent.size()), header.recordCount);
        }
    }
}

// A file finished while its disk was gone leaves its lock there, which this program could not
// remove. The disk put back, the same path is recorded again (a name of the planned line alone):
// the new recording holds the lock and keeps it fresh, so that another computer takes it as being
// recorded also after the lock's first stamp has aged.
TEST_F(PulledDiskRecording, ARecordingAgainAtAPathWhoseLockOutlivedThePullHoldsTheLock)
{
    const QString raw = m_disk->path() + QStringLiteral("/0001.Line.tvlraw");
    const QString lock = LogSession::lockPathFor(raw);
    std::vector<Sent> sent;
    m_clock.start();
    LogSessionContainer container(nullptr, 200);
    QStringList closed;
    QObject::connect(&container, &LogSessionContainer::fileClosed,
        [&closed](const QString &path) { closed << path; });
    ASSERT_TRUE(container.open(openParams(raw)));
    record(container, 1200, sent);
    container.closeCurrent(true);
    ASSERT_TRUE(m_disk->pull());
    ASSERT_TRUE(waitFor([&closed] { return !closed.isEmpty(); }, 5000));
    ASSERT_TRUE(m_disk->bringBack());
    if (!QFileInfo::exists(lock))
        GTEST_SKIP() << "the lock did not outlive the pull on this disk";
    QString error;
    ASSERT_TRUE(LogFileBackup::moveAside(raw, &error)) << error.toStdString();
    ASSERT_TRUE(container.open(openParams(raw))) << container.lastError().toStdString();
    // The lock's stamp aged past what another computer waits for.
    const QDateTime aged = QDateTime::currentDateTimeUtc().addSecs(-600);
    {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const qint64 ms = aged.toMSecsSinceEpoch();
        const struct timespec stamp { time_t(ms / 1000), 0 };
        const struct timespec times[2] { stamp, stamp };
        ASSERT_EQ(0, ::futimens(file.handle(), times));
    }
    container.keepLocksFresh(30 * 1000);
    EXPECT_TRUE(waitFor([&] {
        return QFileInfo(lock).fileTime(QFileDevice::FileModificationTime) > aged.addSecs(300);
    })) << "the new recording does not stamp the lock";
    EXPECT_EQ(Tvl::Util::recordingLockState(raw).kind, Tvl::Util::RecordingLockState::Recording);
    container.closeCurrent(true);
    ASSERT_TRUE(waitFor([&closed] { return closed.size() == 2; }));
    EXPECT_FALSE(QFileInfo::exists(lock));
}

// The clearing of a lock left behind runs in the chores' thread, seconds after it was asked for on
// a slow disk. A recording started meanwhile at that lock's path (spelled otherwise: the same file
// on exFAT, where no native lock then stops its removal) takes a new lock there, which the clearing
// must leave: it judges the locks held when it removes.
TEST_F(PulledDiskRecording, ALeftLockClearedLateSparesTheLockOfARecordingStartedSinceAtItsPath)
{
    const QString raw = m_disk->path() + QStringLiteral("/0001.Line.tvlraw");
    const QString lock = LogSession::lockPathFor(raw);
    std::vector<Sent> sent;
    m_clock.start();
    LogSessionContainer container(nullptr, 200);
    QStringList closed;
    QObject::connect(&container, &LogSessionContainer::fileClosed,
        [&closed](const QString &path) { closed << path; });
    ASSERT_TRUE(container.open(openParams(raw)));
    record(container, 300, sent);
    container.closeCurrent(true);
    ASSERT_TRUE(waitFor([&closed] { return !closed.isEmpty(); }, 5000));
    // The disk kept the lock at the finish (it was gone then and came back): the same lines.
    QByteArray lines;
    {
        QLockFile taken(lock);
        ASSERT_TRUE(taken.tryLock(0));
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        lines = file.readAll();
    }
    {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        ASSERT_EQ(file.write(lines), lines.size());
    }
    ASSERT_FALSE(container.leftLocks().isEmpty());
    // The chores' thread held by a slow disk while the clearing is asked for.
    std::mutex mutex;
    std::condition_variable changed;
    bool held = true;
    container.chores().post(QStringLiteral("slow disk"), [&] {
        std::unique_lock<std::mutex> wait(mutex);
        changed.wait(wait, [&held] { return !held; });
    });
    container.keepLocksFresh(30 * 1000);
    // The new recording under another spelling of the name, the same file on this disk.
    const QString again = m_disk->path() + QStringLiteral("/0001.LINE.tvlraw");
    QString error;
    ASSERT_TRUE(LogFileBackup::moveAside(again, &error)) << error.toStdString();
    ASSERT_TRUE(container.open(openParams(again))) << container.lastError().toStdString();
    ASSERT_TRUE(waitFor([&container] {
        return container.hasCurrent() && !container.current()->isOpening();
    }));
    const QString newLock = container.current()->lockPath();
    ASSERT_EQ(newLock.compare(lock, Qt::CaseInsensitive), 0);
    {
        std::lock_guard<std::mutex> release(mutex);
        held = false;
    }
    changed.notify_all();
    ASSERT_TRUE(waitFor([&container] { return container.chores().idle(QStringLiteral("left locks")); }));
    EXPECT_TRUE(QFileInfo::exists(newLock)) << "the live recording's lock was removed";
    EXPECT_EQ(Tvl::Util::recordingLockState(again).kind, Tvl::Util::RecordingLockState::Recording);
    record(container, 300, sent);
    container.closeCurrent(true);
    ASSERT_TRUE(waitFor([&closed] { return closed.size() == 2; }));
    EXPECT_FALSE(QFileInfo::exists(newLock));
}
