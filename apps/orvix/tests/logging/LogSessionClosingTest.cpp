#include "LoggingTestSupport.h"

#include "data/results/FixResult.h"
#include "logging/LogFileBackup.h"
#include "logging/LogSession.h"
#include "logging/LogSessionContainer.h"
#include "decode/files/TvlFileHeaderFiles.h"
#include "util/RecordingLock.h"

#include "testing/FailingWriteBackDisk.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <vector>

#include <unistd.h>

using namespace LoggingTest;

namespace {

constexpr int rawPacketType = 3;
constexpr int fixRecordType = 8;

int countOf(const QString &path, int type)
{
    return static_cast<int>(recordsOfType(readRecords(path), type).size());
}

// Fixes into the result file (written by calls) and packets into the raw file (mapped).
void writeRecords(LogSession &session, int count)
{
    for (int i = 0; i < count; ++i) {
        Tvl::Data::FixResult fix;
        fix.fixFlags = 0x1;
        fix.fixNumber = i;
        ASSERT_TRUE(session.writeResultRecord(fix));
        ASSERT_TRUE(session.writeRawPacket(1, 1, 0, 10.0 + i, 1.0, "packet", 6));
    }
}

void waitForSyncs(const LogSession &session)
{
    QElapsedTimer waited;
    waited.start();
    while (session.syncRunning() && waited.elapsed() < 30000)
        QThread::msleep(5);
}

// Finished at once (the program's end) or in the closing steps the container takes.
class LogSessionClosingTest : public ::testing::TestWithParam<bool>
{ };

} // namespace

// A sync of the session's files in their workers meets a disk whose write-back fails, and the
// session is finished right after, before another sync was started: the disk takes writes again
// by then. The finish writes again everything since the last good sync, of the result file
// (written by calls) as of the raw file (mapped); the files read anew from the disk hold every
// record, and the refusal is told once.
TEST_P(LogSessionClosingTest, AFileFinishedRightAfterARefusedSyncKeepsEveryRecordAndTellsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string whyNot;
    const auto refusing
        = Tvl::Testing::FailingWriteBackDisk::make(dir.path(), 48 * 1024 * 1024, whyNot);
    if (!refusing)
        GTEST_SKIP() << whyNot;
    Tvl::Testing::FailingWriteBackDisk &disk = *refusing;
    std::vector<int> written;
    for (int round = 0; round < 4; ++round) {
        const QString raw = disk.path() + QStringLiteral("/000%1.Refused.tvlraw").arg(round);
        LogSession session;
        ASSERT_TRUE(session.open(openParams(raw)));
        int count = 300;
        ASSERT_NO_FATAL_FAILURE(writeRecords(session, count));
        ASSERT_TRUE(session.sync()) << session.writeFailure().toStdString();
        ASSERT_TRUE(disk.fill());
        ASSERT_NO_FATAL_FAILURE(writeRecords(session, 20000));
        count += 20000;
        session.startSync();
        // Records going on while the refused sync runs, as a recording's do.
        while (session.syncRunning()) {
            ASSERT_NO_FATAL_FAILURE(writeRecords(session, 1));
            ++count;
        }
        waitForSyncs(session);
        ASSERT_TRUE(disk.release());
        if (GetParam()) {
            QElapsedTimer waited;
            waited.start();
            while (!session.finishStep() && waited.elapsed() < 30000)
                QThread::msleep(LogSessionContainer::finishPollMs);
        } else {
            session.finish();
        }
        EXPECT_FALSE(session.isOpen());
        EXPECT_FALSE(session.writeFailure().isEmpty()) << "the refusal is told";
        EXPECT_TRUE(session.takeUntoldFailure());
        EXPECT_FALSE(session.takeUntoldFailure());
        written.push_back(count);
    }
    ASSERT_TRUE(disk.remount());
    for (int round = 0; round < int(written.size()); ++round) {
        const QString raw = disk.path() + QStringLiteral("/000%1.Refused.tvlraw").arg(round);
        EXPECT_EQ(
            written[std::size_t(round)], countOf(LogSession::resultPathFor(raw), fixRecordType))
            << "result file " << round;
        EXPECT_EQ(written[std::size_t(round)], countOf(raw, rawPacketType)) << "raw file " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(AtOnceAndInSteps, LogSessionClosingTest, ::testing::Bool());

// A recording started again at the path of a file still closing (its files moved aside, as a
// forced name or a name without a time makes it): the lock at that path marks both, and stays
// while the new recording goes on after the closing file has finished.
TEST(LogSessionContainerLockTest,
    ARecordingAgainAtTheClosingFilesPathKeepsTheLockWhenThatOneFinishes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString raw = dir.filePath(QStringLiteral("0001.Same.tvlraw"));
    const QString lock = LogSession::lockPathFor(raw);
    LogSessionContainer container(nullptr, 200);
    QStringList closed;
    QObject::connect(&container, &LogSessionContainer::fileClosed,
        [&closed](const QString &path) { closed << path; });
    ASSERT_TRUE(container.open(openParams(raw)));
    container.closeCurrent(true);
    QString error;
    ASSERT_TRUE(LogFileBackup::moveAside(raw, &error)) << error.toStdString();
    ASSERT_TRUE(container.open(openParams(raw))) << container.lastError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(lock));
    ASSERT_TRUE(waitFor([&closed] { return !closed.isEmpty(); }));
    EXPECT_EQ(QStringList { raw }, closed);
    EXPECT_TRUE(container.hasCurrent());
    EXPECT_TRUE(QFileInfo::exists(lock)) << "the lock went with the file that finished";
    EXPECT_EQ(Tvl::Util::recordingLockState(raw).kind, Tvl::Util::RecordingLockState::Recording);
    container.closeCurrent(true);
    ASSERT_TRUE(waitFor([&closed] { return closed.size() == 2; }));
    EXPECT_FALSE(QFileInfo::exists(lock));
    EXPECT_EQ(Tvl::Util::recordingLockState(raw).kind, Tvl::Util::RecordingLockState::Free);
}

// On a disk that tells case apart, a recording at another spelling of a closing file's name is a
// file of its own: made at once with a lock of its own, while the other still closes.
TEST(LogSessionContainerLockTest, AnotherSpellingOfAClosingFilesNameIsMadeAtOnceWhereCaseCounts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("Line.tvlraw"));
    const QString second = dir.filePath(QStringLiteral("LINE.tvlraw"));
    LogSessionContainer container(nullptr, 5000);
    ASSERT_TRUE(container.open(openParams(first))) << container.lastError().toStdString();
    if (QFileInfo::exists(second))
        GTEST_SKIP() << "the temporary folder's disk ignores case";
    // A lock this process left at the second name (its file was finished while its disk was
    // gone): it is that name's own, taken over, not the closing file's.
    ASSERT_TRUE(QFile::copy(LogSession::lockPathFor(first), LogSession::lockPathFor(second)));
    container.closeCurrent(true);
    ASSERT_TRUE(container.open(openParams(second))) << container.lastError().toStdString();
    ASSERT_TRUE(waitFor([&container] { return !container.current()->isOpening(); }, 2000))
        << "the new file waits for the closing one";
    EXPECT_TRUE(container.hasClosing());
    EXPECT_TRUE(container.current()->isOpen());
    EXPECT_EQ(LogSession::lockPathFor(second), container.current()->lockPath());
    EXPECT_TRUE(QFileInfo::exists(LogSession::lockPathFor(first)));
    EXPECT_TRUE(QFileInfo::exists(first));
}

// The closing sync of a file whose headers were rewritten is refused (the disk takes no write,
// the headers' pages included) and taken at the next attempt: the headers reach the disk with
// that attempt, so that the file read anew counts every record the recording wrote.
TEST(LogSessionClosingRetryTest, AClosingSyncTakenAtALaterAttemptPutsTheHeadersOnTheDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string whyNot;
    const auto refusing
        = Tvl::Testing::FailingWriteBackDisk::make(dir.path(), 48 * 1024 * 1024, whyNot);
    if (!refusing)
        GTEST_SKIP() << whyNot;
    Tvl::Testing::FailingWriteBackDisk &disk = *refusing;
    const QString raw = disk.path() + QStringLiteral("/0001.Retried.tvlraw");
    const QString result = LogSession::resultPathFor(raw);
    const LogSessionOpenParams params = openParams(raw);
    LogSession session;
    ASSERT_TRUE(session.open(params));
    // Past the first 64 KiB of each file, so that a sync after a refusal starts behind the header.
    int count = 3000;
    ASSERT_NO_FATAL_FAILURE(writeRecords(session, count));
    ASSERT_TRUE(session.sync()) << session.writeFailure().toStdString();
    for (const QString &path : { raw, result })
        if (!disk.unbackFirstPage(path))
            GTEST_SKIP() << "the first page of " << path.toStdString() << " is not a page of the image";
    ASSERT_TRUE(disk.fill());
    ASSERT_NO_FATAL_FAILURE(writeRecords(session, 1000));
    count += 1000;
    // The first step rewrites the headers and starts the closing sync, which the disk refuses.
    ASSERT_FALSE(session.finishStep());
    waitForSyncs(session);
    ASSERT_TRUE(disk.release());
    QElapsedTimer waited;
    waited.start();
    while (!session.finishStep() && waited.elapsed() < 30000)
        QThread::msleep(LogSessionContainer::finishPollMs);
    EXPECT_FALSE(session.isOpen());
    EXPECT_FALSE(session.writeFailure().isEmpty()) << "the disk refused the first closing sync";
    ASSERT_TRUE(disk.remount());
    const Tvl::Decode::TvlFileHeader rawHeader = Tvl::Decode::readFileHeader(raw);
    const Tvl::Decode::TvlFileHeader resultHeader = Tvl::Decode::readFileHeader(result);
    EXPECT_EQ(count, rawHeader.recordCount);
    EXPECT_EQ(params.sessionId, rawHeader.sessionId);
    EXPECT_EQ(params.sessionId, resultHeader.sessionId);
    EXPECT_EQ(count, countOf(raw, rawPacketType));
    EXPECT_EQ(count, countOf(result, fixRecordType));
}
