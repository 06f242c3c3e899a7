#include "LoggerTestSupport.h"

#include "acquisition/settings/GlobalSettings.h"
#include "data/results/FixResult.h"
#include "logging/LogSession.h"
#include "logging/Logger.h"
#include "modules/BusLifetime.h"
#include "testing/ExfatDisk.h"
#include "testing/FailingWriteBackDisk.h"
#include "testing/RefusedSync.h"
#include "testing/ThrottledDisk.h"

#include "ISbeRawSource.h"
#include "SbeChannelMap.h"
#include "SbeLineLoader.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace LoggerTestSupport;
using namespace Tvl;
using Tvl::OrvixShared::OrvixMessage;

namespace {

constexpr qint32 feeder = 77;
constexpr int packetEveryMs = 10;
// What a pulled disk may lose: a sync's interval and the time a sync takes.
constexpr int lostAtMostMs = 2000;

// The logger in the test's thread recording into a folder; its timers run while the test feeds
// it.
class LoggerRecordingTest : public ::testing::Test
{
protected:
    void startLogger(const QString &folder)
    {
        BusLifetime::acquire();
        m_started = true;
        m_recorder = std::make_unique<StatusRecorder>();
        m_logger = std::make_unique<Logger>(m_runOutMs, m_backlogLimit);
        m_logger->messagePipe().attachModule(m_logger.get(), m_logger->subscribedKinds());
        feed(configurationMessage(m_made.configuration));
        OrvixShared::GlobalSettings settings;
        settings.ProjectFolder = folder;
        feed(std::make_shared<OrvixShared::GlobalSettings>(settings));
        m_clock.start();
    }
    void TearDown() override
    {
        m_logger.reset();
        m_recorder.reset();
        if (m_started)
            BusLifetime::release();
    }
    void feed(const Data::IData_Ptr &item) { m_logger->receiveMessage(OrvixMessage(feeder, item)); }
    // Records past a closing file's run-out, so that it is finished while the current one
    // records, then stops and ends the logger; the number of packets fed.
    qint64 recordPastTheRunOutAndEnd()
    {
        feedPackets(4500);
        const qint64 fed = m_next;
        EXPECT_TRUE(m_logger->isLogging());
        m_logger->_stopLogging(false, false);
        m_logger.reset();
        return fed;
    }
    // A navigation packet numbered in its bytes and a new fix every few milliseconds, for ms or
    // until done.
    void feedPackets(int ms, const std::function<bool()> &done = {})
    {
        QElapsedTimer span;
        span.start();
        while (span.elapsed() < ms && !(done && done())) {
            feed(navMessage(m_made.positionSystem, QByteArray::number(m_next), double(m_next)));
            auto fix = std::make_shared<Data::FixResult>();
            fix->fixFlags = 0x1;
            fix->fixNumber = static_cast<qint32>(m_next);
            feed(fix);
            m_fedAtMs.push_back(m_clock.elapsed());
            ++m_next;
            QCoreApplication::processEvents(QEventLoop::AllEvents, packetEveryMs);
            QThread::msleep(packetEveryMs);
        }
    }

    TestConfiguration m_made = makeConfiguration();
    std::unique_ptr<StatusRecorder> m_recorder;
    std::unique_ptr<Logger> m_logger;
    QElapsedTimer m_clock;
    std::vector<qint64> m_fedAtMs;
    qint64 m_next = 0;
    bool m_started = false;
    qint64 m_backlogLimit = LogSession::defaultBacklogLimit;
    int m_runOutMs = LogSessionContainer::defaultRunOutMs;
};

// The raw file holds each of the fed packets in order and the result file a fix for each, both
// closed whole.
void expectWholeLine(const QString &raw, qint64 fed)
{
    const RecordedFile rawFile = readRecordedFile(raw);
    EXPECT_TRUE(rawFile.complete);
    ASSERT_EQ(qint64(rawFile.packets.size()), fed);
    for (qint64 i = 0; i < fed; ++i)
        ASSERT_EQ(QByteArray::number(i), rawFile.packets[std::size_t(i)]) << i;
    const RecordedFile resultFile = readRecordedFile(LogSession::resultPathFor(raw));
    EXPECT_TRUE(resultFile.complete);
    EXPECT_EQ(std::count(resultFile.types.begin(), resultFile.types.end(), Decode::TvlRecordType::Fix),
        fed);
}

// Onto a disk of the test's own, which goes after the logger.
template <class Disk>
class LoggerOnDiskTest : public LoggerRecordingTest
{
protected:
    void TearDown() override
    {
        LoggerRecordingTest::TearDown();
        m_disk.reset();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Disk> m_disk;
};

// Onto an exFAT disk through FUSE.
class LoggerPulledDiskTest : public LoggerOnDiskTest<Testing::ExfatDisk>
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "an exFAT disk through FUSE needs root";
        ASSERT_TRUE(m_dir.isValid());
        m_disk = std::make_unique<Testing::ExfatDisk>(m_dir.path());
        if (!m_disk->mounted())
            GTEST_SKIP() << "no exFAT disk through FUSE here (exfatprogs, exfat-fuse, loop devices)";
        startLogger(m_disk->path());
    }
};

// Onto an ext4 disk held to a write rate.
class LoggerThrottledDiskTest : public LoggerOnDiskTest<Testing::ThrottledDisk>
{
protected:
    void mountDisk(qint64 bytesPerSecond)
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "a throttled loop disk needs root";
        ASSERT_TRUE(m_dir.isValid());
        m_disk = std::make_unique<Testing::ThrottledDisk>(m_dir.path(), bytesPerSecond);
        if (!m_disk->throttled())
            GTEST_SKIP() << "no throttled loop disk here (e2fsprogs, loop devices, cgroup v1 blkio)";
    }
};

// Onto an ext4 disk that takes 3 MB/s, as a USB 2 stick does.
class LoggerSlowDiskTest : public LoggerThrottledDiskTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        mountDisk(3000000);
        if (!IsSkipped() && !HasFatalFailure())
            startLogger(m_disk->path());
    }
};

// Onto an ext4 disk that takes 300 kB/s, less than the data comes.
class LoggerSlowerDiskTest : public LoggerThrottledDiskTest
{
protected:
    void SetUp() override { mountDisk(300000); }
    // Packets of bytesPerSecond numbered in their first bytes, for ms; when each status came.
    std::vector<qint64> feedNumbered(int bytesPerSecond, int ms)
    {
        QCoreApplication::sendPostedEvents();
        m_recorder->clear();
        std::vector<qint64> arrivedAtMs;
        QElapsedTimer span;
        span.start();
        while (span.elapsed() < ms) {
            const QByteArray payload = QByteArray::number(m_next).leftJustified(
                bytesPerSecond * packetEveryMs / 1000, 'p');
            feed(navMessage(m_made.positionSystem, payload, double(m_next++)));
            QCoreApplication::processEvents(QEventLoop::AllEvents, packetEveryMs);
            QThread::msleep(packetEveryMs);
            QCoreApplication::sendPostedEvents();
            while (arrivedAtMs.size() < m_recorder->statuses().size())
                arrivedAtMs.push_back(span.elapsed());
        }
        return arrivedAtMs;
    }
    static qint64 longestGap(const std::vector<qint64> &arrivedAtMs)
    {
        qint64 longestMs = arrivedAtMs.empty() ? 0 : arrivedAtMs.front();
        for (std::size_t i = 1; i < arrivedAtMs.size(); ++i)
            longestMs = std::max(longestMs, arrivedAtMs[i] - arrivedAtMs[i - 1]);
        return longestMs;
    }
    // The numbers at the start of the raw file's packets, in file order.
    static std::vector<qint64> numbersIn(const QString &raw)
    {
        std::vector<qint64> numbers;
        for (const QByteArray &packet : readRecordedFile(raw).packets)
            numbers.push_back(packet.left(packet.indexOf('p')).toLongLong());
        return numbers;
    }
};

// Into a folder whose disk refuses one sync of one file (the raw file, or the result file), as
// a write-back that failed once or a share's hiccup does.
class LoggerRefusedSyncTest : public LoggerRecordingTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        startLogger(m_dir.path());
    }
    // The size of the file that the last status shows.
    qint64 shownSize(bool raw) const
    {
        QCoreApplication::sendPostedEvents();
        const auto status = m_recorder->last();
        return status == nullptr ? -1 : (raw ? status->firstFileSize : status->secondFileSize);
    }

    QTemporaryDir m_dir;
};

// Into a folder of the test's own.
class LoggerCutFileTest : public LoggerRecordingTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        startLogger(m_dir.path());
    }

    QTemporaryDir m_dir;
};

// The same with a short run-out, so that a file closes well within a second of its stop.
class LoggerRefusedLastSyncTest : public LoggerRefusedSyncTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_runOutMs = 50;
        startLogger(m_dir.path());
    }
};

// Onto an ext4 disk whose write-back fails for a while: the kernel's own failure, which counts
// the pages it could not write clean.
class LoggerFailingWriteBackTest : public LoggerOnDiskTest<Testing::FailingWriteBackDisk>
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "a loop disk needs root";
        ASSERT_TRUE(m_dir.isValid());
        m_disk = std::make_unique<Testing::FailingWriteBackDisk>(m_dir.path(), 64 * 1024 * 1024);
        if (!m_disk->ready())
            GTEST_SKIP() << "no loop disk here (e2fsprogs, loop devices)";
        startLogger(m_disk->path());
    }
};

} // namespace

// The line recorded onto a disk that goes away: every packet up to the last seconds before it
// went reads back once it is mounted again, and the operator is told once.
TEST_F(LoggerPulledDiskTest, ALinePulledWithItsDiskKeepsItsPacketsAndIsToldOnce)
{
    QStringList failed;
    QObject::connect(m_logger.get(), &Logger::recordingFailed,
        [&failed](const QString &rawPath, const QString &) { failed << rawPath; });
    const QString raw = m_disk->path() + QStringLiteral("/0001.Pulled.tvlraw");
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    feedPackets(4000);
    const qint64 pulledAtMs = m_clock.elapsed();
    ASSERT_TRUE(m_disk->pull());
    feedPackets(2500);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(QStringList { raw }, failed);
    m_logger.reset();
    ASSERT_TRUE(m_disk->bringBack());

    qint64 kept = -1;
    for (std::size_t i = 0; i < m_fedAtMs.size(); ++i)
        if (m_fedAtMs[i] < pulledAtMs - lostAtMostMs)
            kept = qint64(i);
    ASSERT_GT(kept, 100);
    const RecordedFile file = readRecordedFile(raw);
    ASSERT_GT(qint64(file.packets.size()), kept);
    for (qint64 i = 0; i <= kept; ++i)
        ASSERT_EQ(QByteArray::number(i), file.packets[std::size_t(i)]) << i;
}

// One refused sync of the raw file or of the result file is told once, the recording goes on
// in the same files, the status's sizes move on, and every packet and fix, before the refusal
// and after it, reads back; no file is left longer than its records.
TEST_P(LoggerRefusedSyncTest, OneRefusedSyncIsToldOnceAndEveryRecordAfterItReadsBack)
{
    const bool rawRefused = GetParam();
    std::vector<quint64> told;
    QObject::connect(m_logger.get(), &Logger::recordingFailed,
        [&told](const QString &, const QString &, quint64 recording) { told.push_back(recording); });
    const QString raw = QDir(m_dir.path()).filePath(QStringLiteral("0001.Hiccup.tvlraw"));
    const QString result = LogSession::resultPathFor(raw);
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    feedPackets(1500);
    qint64 sizeAtRefusal = 0;
    {
        Testing::RefusedSync refused(rawRefused ? raw : result, 1);
        ASSERT_TRUE(refused.isActive());
        feedPackets(5000, [&refused] { return refused.refusedSyncs() == 1; });
        ASSERT_EQ(refused.refusedSyncs(), 1);
        sizeAtRefusal = shownSize(rawRefused);
        // Two more syncs at least, both taken.
        feedPackets(2500);
        EXPECT_EQ(refused.refusedSyncs(), 1);
    }
    EXPECT_EQ(told, std::vector<quint64> { 1 });
    EXPECT_GT(shownSize(rawRefused), sizeAtRefusal + 1000) << "the size shown moves on";
    const qint64 fed = m_next;
    m_logger->_stopLogging(false, false);
    m_logger.reset();

    ASSERT_NO_FATAL_FAILURE(expectWholeLine(raw, fed));
}

INSTANTIATE_TEST_SUITE_P(RawAndResult, LoggerRefusedSyncTest, ::testing::Bool());

// The disk refuses the write-back of both files for a second or two and takes it again: told
// once, and the files read anew from the disk hold every packet and fix, those fed while it
// refused too.
TEST_F(LoggerFailingWriteBackTest, ADiskThatRefusedItsWriteBackForAWhileHoldsTheWholeLine)
{
    std::vector<quint64> told;
    QObject::connect(m_logger.get(), &Logger::recordingFailed,
        [&told](const QString &, const QString &, quint64 recording) { told.push_back(recording); });
    const QString raw = m_disk->path() + QStringLiteral("/0001.WriteBack.tvlraw");
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    feedPackets(1500);
    ASSERT_TRUE(m_disk->fill());
    feedPackets(5000, [&told] { return !told.empty(); });
    ASSERT_EQ(told, std::vector<quint64> { 1 });
    feedPackets(1200);
    ASSERT_TRUE(m_disk->release());
    feedPackets(2500);
    EXPECT_EQ(told, std::vector<quint64> { 1 });
    const qint64 fed = m_next;
    m_logger->_stopLogging(false, false);
    m_logger.reset();
    ASSERT_TRUE(m_disk->remount());

    ASSERT_NO_FATAL_FAILURE(expectWholeLine(raw, fed));
}

// Recording 100 kB/s or 300 kB/s onto a disk that takes 3 MB/s: the status still comes every
// second or so, as the syncs in the logger's thread write only each second's records.
TEST_P(LoggerSlowDiskTest, TheStatusComesEverySecondWhileRecording)
{
    const int bytesPerSecond = GetParam();
    const QString raw = m_disk->path() + QStringLiteral("/0001.Slow.tvlraw");
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    QCoreApplication::sendPostedEvents();
    m_recorder->clear();
    const QByteArray payload(bytesPerSecond * packetEveryMs / 1000, 'p');
    // When each status arrived, as the window sees them.
    std::vector<qint64> arrivedAtMs;
    QElapsedTimer span;
    span.start();
    while (span.elapsed() < 6000) {
        feed(navMessage(m_made.positionSystem, payload, double(m_next++)));
        QCoreApplication::processEvents(QEventLoop::AllEvents, packetEveryMs);
        QThread::msleep(packetEveryMs);
        QCoreApplication::sendPostedEvents();
        while (arrivedAtMs.size() < m_recorder->statuses().size())
            arrivedAtMs.push_back(span.elapsed());
    }
    ASSERT_GE(arrivedAtMs.size(), 4u);
    qint64 longestMs = arrivedAtMs.front();
    for (std::size_t i = 1; i < arrivedAtMs.size(); ++i)
        longestMs = std::max(longestMs, arrivedAtMs[i] - arrivedAtMs[i - 1]);
    RecordProperty("longest_ms_without_status", static_cast<int>(longestMs));
    EXPECT_LT(longestMs, 2000) << "ms without a status at " << bytesPerSecond << " B/s";
    EXPECT_GT(m_recorder->last()->firstFileSize, 2 * bytesPerSecond) << "recorded too little";
}

INSTANTIATE_TEST_SUITE_P(HundredAndThreeHundredKBPerSecond, LoggerSlowDiskTest,
    ::testing::Values(100000, 300000));

// Recording 600 kB/s onto a disk that takes 300 kB/s: the syncs take longer and longer, and the
// status still comes every second; every packet reads back once the file is closed.
TEST_F(LoggerSlowerDiskTest, TheStatusComesEverySecondWhileASyncTakesLongerAndNoPacketIsLost)
{
    startLogger(m_disk->path());
    const QString raw = m_disk->path() + QStringLiteral("/0001.Slower.tvlraw");
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    const std::vector<qint64> arrivedAtMs = feedNumbered(600000, 5000);
    ASSERT_GE(arrivedAtMs.size(), 3u);
    RecordProperty("longest_ms_without_status", static_cast<int>(longestGap(arrivedAtMs)));
    EXPECT_LT(longestGap(arrivedAtMs), 2000);
    const qint64 fed = m_next;
    m_logger->_stopLogging(false, false);
    m_logger.reset();

    const std::vector<qint64> numbers = numbersIn(raw);
    ASSERT_EQ(qint64(numbers.size()), fed);
    for (qint64 i = 0; i < fed; ++i)
        ASSERT_EQ(i, numbers[std::size_t(i)]);
}

// A split on that disk: the file before it closes once the disk has taken it, not in the
// logger's thread, so the status still comes every second; both files hold every packet.
TEST_F(LoggerSlowerDiskTest, AFileClosedBehindASlowDiskHoldsNoStatus)
{
    startLogger(m_disk->path());
    const QString raw = m_disk->path() + QStringLiteral("/0001.Split.tvlraw");
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    feedNumbered(600000, 6000);
    m_logger->_splitLogging();
    const std::vector<qint64> afterSplit = feedNumbered(600000, 5500);
    ASSERT_GE(afterSplit.size(), 4u);
    RecordProperty("longest_ms_without_status", static_cast<int>(longestGap(afterSplit)));
    EXPECT_LT(longestGap(afterSplit), 2000);
    const qint64 fed = m_next;
    m_logger->_stopLogging(false, false);
    m_logger.reset();

    std::vector<qint64> numbers = numbersIn(raw);
    const QStringList files = QDir(m_disk->path()).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_EQ(2, files.size());
    for (const QString &file : files)
        if (m_disk->path() + QLatin1Char('/') + file != raw)
            for (const qint64 number : numbersIn(m_disk->path() + QLatin1Char('/') + file))
                numbers.push_back(number);
    // The navigation packets of the split's pre-roll are in both files.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    ASSERT_EQ(qint64(numbers.size()), fed);
    EXPECT_EQ(fed - 1, numbers.back());
}

// The same disk with the data at 1 MB/s and room for 512 KiB waiting: once that much waits, the
// loss is told once, with why; the file keeps every packet it took, in order, from the first on,
// and takes packets again once the disk has caught up.
TEST_F(LoggerSlowerDiskTest, WhatWaitsForTheDiskIsBoundedAndTheLossIsToldOnce)
{
    m_backlogLimit = 512 * 1024;
    startLogger(m_disk->path());
    QStringList told;
    QObject::connect(m_logger.get(), &Logger::recordingFailed,
        [&told](const QString &, const QString &reason, quint64) { told << reason; });
    const QString raw = m_disk->path() + QStringLiteral("/0001.Behind.tvlraw");
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    const std::vector<qint64> arrivedAtMs = feedNumbered(1000000, 6000);
    RecordProperty("longest_ms_without_status", static_cast<int>(longestGap(arrivedAtMs)));
    EXPECT_LT(longestGap(arrivedAtMs), 2000);
    ASSERT_EQ(1, told.size());
    EXPECT_TRUE(told.front().contains(QStringLiteral("slower than the data comes")))
        << told.front().toStdString();
    const qint64 fed = m_next;
    m_logger->_stopLogging(false, false);
    m_logger.reset();

    const std::vector<qint64> numbers = numbersIn(raw);
    ASSERT_FALSE(numbers.empty());
    EXPECT_LT(qint64(numbers.size()), fed);
    EXPECT_EQ(0, numbers.front());
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_EQ(numbers.end(), std::adjacent_find(numbers.begin(), numbers.end()));
    // Refused, then taken again.
    qint64 breaks = 0;
    for (std::size_t i = 1; i < numbers.size(); ++i)
        breaks += numbers[i] != numbers[i - 1] + 1 ? 1 : 0;
    EXPECT_GE(breaks, 1);
}

// A file that met that bound and then closes (a split, a short run-out) is still behind the disk:
// it is finished once the disk has taken it, as a file that met no bound, so the status still
// comes every second after the split and the closed file holds every packet it took.
TEST_F(LoggerSlowerDiskTest, AFileClosedAfterTheBoundHoldsNoStatus)
{
    m_backlogLimit = 3 * 1024 * 1024;
    m_runOutMs = 50;
    startLogger(m_disk->path());
    QStringList told;
    QObject::connect(m_logger.get(), &Logger::recordingFailed,
        [&told](const QString &, const QString &reason, quint64) { told << reason; });
    const QString raw = m_disk->path() + QStringLiteral("/0001.BoundSplit.tvlraw");
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    QElapsedTimer fed;
    fed.start();
    while (told.isEmpty() && fed.elapsed() < 20000)
        feedNumbered(1000000, 500);
    ASSERT_EQ(1, told.size());
    m_logger->_splitLogging();
    const std::vector<qint64> afterSplit = feedNumbered(20000, 6000);
    ASSERT_GE(afterSplit.size(), 4u);
    RecordProperty("longest_ms_without_status", static_cast<int>(longestGap(afterSplit)));
    EXPECT_LT(longestGap(afterSplit), 2000);
    m_logger->_stopLogging(false, false);
    m_logger.reset();

    const std::vector<qint64> numbers = numbersIn(raw);
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(0, numbers.front());
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
}

// The disk refuses the sync that closes the raw file or the result file: the loss is told, once,
// as a failed sync before is, not passed over as a file closed whole.
TEST_P(LoggerRefusedLastSyncTest, ARefusedSyncAtTheCloseIsTold)
{
    const bool rawRefused = GetParam();
    std::vector<quint64> told;
    QObject::connect(m_logger.get(), &Logger::recordingFailed,
        [&told](const QString &, const QString &, quint64 recording) { told.push_back(recording); });
    const QString raw = QDir(m_dir.path()).filePath(QStringLiteral("0001.Closed.tvlraw"));
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    feedPackets(1200);
    ASSERT_TRUE(told.empty());
    Testing::RefusedSync refused(rawRefused ? raw : LogSession::resultPathFor(raw), 1);
    ASSERT_TRUE(refused.isActive());
    m_logger->_stopLogging(false, false);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(refused.refusedSyncs(), 1);
    EXPECT_EQ(told, std::vector<quint64> { 1 });
}

// Stop and start again at once at the same name while the stopped file closes on a disk that
// refuses its syncs (of the raw file or of the result file): the stopped file, moved aside for the
// new one, is told as lost under the name it now has, and the new recording is not.
TEST_P(LoggerRefusedLastSyncTest, ALossOfAFileMovedAsideIsToldUnderItsNewName)
{
    const bool rawRefused = GetParam();
    QStringList paths;
    QStringList reasons;
    std::vector<quint64> recordings;
    QObject::connect(m_logger.get(), &Logger::recordingFailed,
        [&](const QString &rawPath, const QString &reason, quint64 recording) {
            paths << rawPath;
            reasons << reason;
            recordings.push_back(recording);
        });
    const QString raw = QDir(m_dir.path()).filePath(QStringLiteral("line.tvlraw"));
    const QString movedTo = QDir(m_dir.path()).filePath(QStringLiteral("line.bak.tvlraw"));
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    feedPackets(1200);
    m_logger->_stopLogging(false, false);
    Testing::RefusedSync refused(rawRefused ? raw : LogSession::resultPathFor(raw));
    ASSERT_TRUE(refused.isActive());
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    feedPackets(1500, [&paths] { return !paths.isEmpty(); });
    feedPackets(300);
    EXPECT_GE(refused.refusedSyncs(), 1);
    ASSERT_EQ(paths.join(QLatin1Char('\n')).toStdString(), movedTo.toStdString());
    EXPECT_EQ(recordings, std::vector<quint64> { 1 });
    const QString lost = rawRefused ? movedTo : LogSession::resultPathFor(movedTo);
    EXPECT_TRUE(reasons.front().contains(QLatin1Char('"') + lost + QLatin1Char('"')))
        << reasons.front().toStdString();
    EXPECT_TRUE(QFileInfo::exists(movedTo));
    m_logger->_stopLogging(false, false);
}

INSTANTIATE_TEST_SUITE_P(RawAndResult, LoggerRefusedLastSyncTest, ::testing::Bool());

// Another program cuts the raw file under the recording: that file lost its pages and no sync can
// make it whole again. The loss is told once and the recording goes on by itself in a new file of
// the same recording, which holds the packets fed from then on.
TEST_F(LoggerCutFileTest, ARawFileCutUnderTheRecordingIsLeftForANewFileOfTheRecording)
{
    std::vector<quint64> told;
    QObject::connect(m_logger.get(), &Logger::recordingFailed,
        [&told](const QString &, const QString &, quint64 recording) { told.push_back(recording); });
    const QString raw = QDir(m_dir.path()).filePath(QStringLiteral("0001.Cut.tvlraw"));
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    feedPackets(1200);
    ASSERT_TRUE(QFile::resize(raw, 4096));
    const qint64 cutAt = m_next;
    feedPackets(4000);
    const qint64 fed = m_next;
    EXPECT_TRUE(m_logger->isLogging());
    m_logger->_stopLogging(false, false);
    m_logger.reset();

    EXPECT_EQ(told, std::vector<quint64> { 1 });
    QStringList files = QDir(m_dir.path()).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    files.removeAll(QFileInfo(raw).fileName());
    ASSERT_EQ(1, files.size()) << files.join(QLatin1Char(' ')).toStdString();
    const RecordedFile next = readRecordedFile(QDir(m_dir.path()).filePath(files.front()));
    EXPECT_TRUE(next.complete);
    EXPECT_EQ(2, next.header.sequenceNumber) << "the recording's second file";
    ASSERT_FALSE(next.packets.empty());
    // Taken from within two seconds of the cut (its sync's second and the next) to the end.
    EXPECT_LE(next.packets.front().toLongLong(), cutAt + 2000 / packetEveryMs);
    EXPECT_EQ(fed - 1, next.packets.back().toLongLong());
}

namespace {

// A long run-out: the stopped file stays closing while the test looks at its lock.
class LoggerClosingLockTest : public LoggerRecordingTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_runOutMs = 60000;
        startLogger(m_dir.path());
    }

    QTemporaryDir m_dir;
};

struct ClosingCase
{
    qint64 diskBytesPerSecond;
    bool refused;
};

// A split onto a disk held to 40 or 150 kB/s while more waits for it than it takes in a second,
// with or without one refused sync at the split.
class LoggerClosingBehindDiskTest : public LoggerSlowerDiskTest,
                                    public ::testing::WithParamInterface<ClosingCase>
{
protected:
    void SetUp() override
    {
        mountDisk(GetParam().diskBytesPerSecond);
        m_runOutMs = 500;
    }
};

} // namespace

// A file stopped and still closing is being recorded until it is finished: its lock is stamped
// as the current file's is, so that another computer, which sees only the lock and the files
// change, does not take it as finished.
TEST_F(LoggerClosingLockTest, AFileStillClosingKeepsItsLockStamped)
{
    const QString raw = QDir(m_dir.path()).filePath(QStringLiteral("0001.Closing.tvlraw"));
    const QString lock = LogSession::lockPathFor(raw);
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    feedPackets(300);
    m_logger->_stopLogging(false, false);
    ASSERT_TRUE(QFileInfo::exists(lock));
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-600);
    {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QDateTime stamped = QFileInfo(lock).fileTime(QFileDevice::FileModificationTime);
    EXPECT_LT(qAbs(stamped.secsTo(QDateTime::currentDateTimeUtc())), 10)
        << "stamped " << stamped.toString(Qt::ISODate).toStdString();
}

// The recording's program stood still for seconds (a computer that slept, its processes stopped):
// the first packet after it has the lock stamped, before any status tick comes, so that another
// computer sees the recording live again at once.
TEST_F(LoggerClosingLockTest, ARecordingResumingAfterAStandstillStampsItsLockFirst)
{
    const QString raw = QDir(m_dir.path()).filePath(QStringLiteral("0001.Asleep.tvlraw"));
    const QString lock = LogSession::lockPathFor(raw);
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    feedPackets(300);
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-600);
    {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Asleep: nothing of the logger runs.
    QThread::sleep(3);
    feed(navMessage(m_made.positionSystem, QByteArray::number(m_next), double(m_next)));
    ++m_next;
    // Without the timers' turn.
    QElapsedTimer waited;
    waited.start();
    const auto stamped = [&] {
        return QFileInfo(lock).fileTime(QFileDevice::FileModificationTime) > old.addSecs(300);
    };
    while (!stamped() && waited.elapsed() < 2000)
        QThread::msleep(10);
    EXPECT_TRUE(stamped());
    m_logger->_stopLogging(false, false);
}

// No step of the closing file holds the logger's thread for much more than a second: its last
// records and headers reach the slow disk in the files' workers, and a refused sync is taken at
// the next step. The status comes each second after the split.
TEST_P(LoggerClosingBehindDiskTest, TheStatusComesEverySecondWhileTheSplitFileCloses)
{
    const ClosingCase c = GetParam();
    startLogger(m_disk->path());
    const QString raw = m_disk->path() + QStringLiteral("/0001.Closing.tvlraw");
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    feedNumbered(int(c.diskBytesPerSecond * 3 / 2), 2500);
    std::unique_ptr<Testing::RefusedSync> refused;
    if (c.refused) {
        refused = std::make_unique<Testing::RefusedSync>(raw, 1);
        ASSERT_TRUE(refused->isActive());
    }
    m_logger->_splitLogging();
    std::vector<qint64> afterSplit = feedNumbered(int(c.diskBytesPerSecond / 10), 6000);
    EXPECT_GE(afterSplit.size(), 5u);
    // Up to the end of the feeding too.
    afterSplit.push_back(6000);
    RecordProperty("longest_ms_without_status", static_cast<int>(longestGap(afterSplit)));
    EXPECT_LT(longestGap(afterSplit), 1600)
        << "at " << c.diskBytesPerSecond << " B/s" << (c.refused ? ", one sync refused" : "");
    if (refused) {
        EXPECT_EQ(1, refused->refusedSyncs());
    }
}

INSTANTIATE_TEST_SUITE_P(FortyAndHundredFiftyKBPerSecond, LoggerClosingBehindDiskTest,
    ::testing::Values(ClosingCase { 40000, false }, ClosingCase { 40000, true },
        ClosingCase { 150000, false }, ClosingCase { 150000, true }));

// The disk is pulled under a recording and mounted again at the same folder: the recording is
// told lost; once the disk is back, a stop and a new recording make a new file at once, which
// keeps its packets, and the logger's status comes every second throughout.
TEST_F(LoggerPulledDiskTest, ANewRecordingAfterThePulledDiskIsBackRecords)
{
    QStringList failed;
    QObject::connect(m_logger.get(), &Logger::recordingFailed,
        [&failed](const QString &rawPath, const QString &) { failed << rawPath; });
    const QString raw = m_disk->path() + QStringLiteral("/0001.Pulled.tvlraw");
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    feedPackets(1500);
    ASSERT_TRUE(m_disk->pull());
    feedPackets(2500);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(failed.isEmpty());
    ASSERT_TRUE(m_disk->bringBack());
    QCoreApplication::sendPostedEvents();
    m_recorder->clear();
    QElapsedTimer span;
    span.start();
    std::vector<qint64> arrivedAtMs;
    const auto noteStatuses = [&] {
        QCoreApplication::sendPostedEvents();
        while (arrivedAtMs.size() < m_recorder->statuses().size())
            arrivedAtMs.push_back(span.elapsed());
    };
    m_logger->_stopLogging(false, false);
    const QString next = m_disk->path() + QStringLiteral("/0002.Back.tvlraw");
    const qint64 firstPacket = m_next;
    EXPECT_TRUE(m_logger->_startLogging(next, false, false));
    EXPECT_TRUE(QFileInfo::exists(next));
    for (int i = 0; i < 30; ++i) {
        feedPackets(100);
        noteStatuses();
    }
    EXPECT_TRUE(m_logger->isLogging());
    const qint64 fed = m_next;
    m_logger->_stopLogging(false, false);
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        QThread::msleep(100);
        noteStatuses();
    }
    ASSERT_GE(arrivedAtMs.size(), 4u);
    qint64 longestMs = arrivedAtMs.front();
    for (std::size_t i = 1; i < arrivedAtMs.size(); ++i)
        longestMs = std::max(longestMs, arrivedAtMs[i] - arrivedAtMs[i - 1]);
    RecordProperty("longest_ms_without_status", static_cast<int>(longestMs));
    EXPECT_LT(longestMs, 2000);
    EXPECT_FALSE(m_recorder->last()->isRecordingOrPaused());
    m_logger.reset();
    const RecordedFile file = readRecordedFile(next);
    EXPECT_TRUE(file.complete);
    ASSERT_FALSE(file.packets.empty());
    EXPECT_EQ(QByteArray::number(fed - 1), file.packets.back());
    // From the pre-roll's first packet on, every one.
    const qint64 first = file.packets.front().toLongLong();
    EXPECT_LE(first, firstPacket);
    ASSERT_EQ(qint64(file.packets.size()), fed - first);
    for (qint64 i = first; i < fed; ++i)
        ASSERT_EQ(QByteArray::number(i), file.packets[std::size_t(i - first)]) << i;
}

namespace {

// Lets a stopped FUSE daemon go on after ms from a thread of its own, so that code which waits
// for the hung disk in the test's thread comes back and is measured instead of holding the test.
class ThawLater
{
public:
    ThawLater(pid_t daemon, int ms)
        : m_thread([this, daemon, ms] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_ended.wait_for(
                    lock, std::chrono::milliseconds(ms), [this] { return m_cancelled; }))
                ::kill(daemon, SIGCONT);
        })
    { }
    ~ThawLater()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_cancelled = true;
        }
        m_ended.notify_all();
        m_thread.join();
    }
    ThawLater(const ThawLater &) = delete;
    ThawLater &operator=(const ThawLater &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_cancelled = false;
    std::thread m_thread;
};

// Onto an exFAT disk through FUSE whose daemon the test stops, as a frozen FUSE daemon or a hard
// network mount hangs; the logger is started by the test.
class LoggerHungDiskTest : public LoggerOnDiskTest<Testing::ExfatDisk>
{
protected:
    // Past every bound of the test: what held the logger's thread shows as one long gap.
    static constexpr int thawAfterMs = 8000;

    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "an exFAT disk through FUSE needs root";
        ASSERT_TRUE(m_dir.isValid());
        m_disk = std::make_unique<Testing::ExfatDisk>(m_dir.path());
        if (!m_disk->mounted())
            GTEST_SKIP()
                << "no exFAT disk through FUSE here (exfatprogs, exfat-fuse, loop devices)";
    }
    // The test's thread feeds packets (or, without, only runs its events) for ms; when each
    // status came, counted from the call.
    std::vector<qint64> statusesOver(int ms, bool packets)
    {
        QCoreApplication::sendPostedEvents();
        m_recorder->clear();
        std::vector<qint64> arrivedAtMs;
        QElapsedTimer span;
        span.start();
        const auto note = [&] {
            QCoreApplication::sendPostedEvents();
            while (arrivedAtMs.size() < m_recorder->statuses().size())
                arrivedAtMs.push_back(span.elapsed());
            return false;
        };
        if (packets) {
            feedPackets(ms, note);
        } else {
            while (span.elapsed() < ms) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, packetEveryMs);
                QThread::msleep(packetEveryMs);
                note();
            }
        }
        // Up to the end of the span too.
        arrivedAtMs.push_back(span.elapsed());
        return arrivedAtMs;
    }
    static qint64 longestGap(const std::vector<qint64> &arrivedAtMs)
    {
        qint64 longestMs = arrivedAtMs.empty() ? 0 : arrivedAtMs.front();
        for (std::size_t i = 1; i < arrivedAtMs.size(); ++i)
            longestMs = std::max(longestMs, arrivedAtMs[i] - arrivedAtMs[i - 1]);
        return longestMs;
    }
};

} // namespace

// A start onto a disk that hangs: the start returns at once, the status comes each second and
// names the new file, the operator is told the file is not made yet, and once the disk answers the
// file holds every packet from the pre-roll's first on, those that came while it hung too.
TEST_F(LoggerHungDiskTest, AStartOntoAHungDiskHoldsNoStatusAndItsFileTakesWhatCameMeanwhile)
{
    startLogger(m_disk->path());
    QStringList told;
    QObject::connect(m_logger.get(), &Logger::recordingWaits,
        [&told](const QString &, const QString &reason, quint64) { told << reason; });
    feedPackets(500);
    const QString raw = m_disk->path() + QStringLiteral("/0001.Hung.tvlraw");
    const qint64 startedAt = m_next;
    const pid_t daemon = m_disk->freeze();
    ASSERT_GT(daemon, 0);
    qint64 startMs = 0;
    std::vector<qint64> arrivedAtMs;
    {
        ThawLater thaw(daemon, thawAfterMs);
        QElapsedTimer call;
        call.start();
        EXPECT_TRUE(m_logger->_startLogging(raw, false, false));
        startMs = call.elapsed();
        arrivedAtMs = statusesOver(4000, true);
        m_disk->thaw();
    }
    RecordProperty("ms_in_the_start", static_cast<int>(startMs));
    RecordProperty("longest_ms_without_status", static_cast<int>(longestGap(arrivedAtMs)));
    EXPECT_LT(startMs, 1000);
    EXPECT_LT(longestGap(arrivedAtMs), 1600);
    ASSERT_NE(m_recorder->last(), nullptr);
    EXPECT_EQ(m_recorder->last()->firstFilePath, raw);
    EXPECT_EQ(told.filter(QStringLiteral("is not made yet")).size(), 1)
        << told.join('\n').toStdString();
    feedPackets(1500);
    const qint64 fed = m_next;
    m_logger->_stopLogging(false, false);
    m_logger.reset();

    const RecordedFile file = readRecordedFile(raw);
    EXPECT_TRUE(file.complete);
    ASSERT_FALSE(file.packets.empty());
    // From the pre-roll's first packet on, every one.
    const qint64 first = file.packets.front().toLongLong();
    EXPECT_LE(first, startedAt);
    ASSERT_EQ(qint64(file.packets.size()), fed - first);
    for (qint64 i = first; i < fed; ++i)
        ASSERT_EQ(QByteArray::number(i), file.packets[std::size_t(i - first)]) << i;
}

// A stopped file still closing on a disk that hangs: its lock's stamp and the status's free
// space are asked of that disk, and the status still comes each second.
TEST_F(LoggerHungDiskTest, AClosingFileOnAHungDiskHoldsNoStatus)
{
    m_runOutMs = 60000;
    startLogger(m_disk->path());
    const QString raw = m_disk->path() + QStringLiteral("/0001.Stopped.tvlraw");
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    feedPackets(1500);
    m_logger->_stopLogging(false, false);
    feedPackets(300);
    const pid_t daemon = m_disk->freeze();
    ASSERT_GT(daemon, 0);
    std::vector<qint64> arrivedAtMs;
    {
        ThawLater thaw(daemon, thawAfterMs);
        arrivedAtMs = statusesOver(5000, false);
        m_disk->thaw();
    }
    RecordProperty("longest_ms_without_status", static_cast<int>(longestGap(arrivedAtMs)));
    EXPECT_GE(arrivedAtMs.size(), 5u);
    EXPECT_LT(longestGap(arrivedAtMs), 1600);
}

// Stop and Start again at once at the same name while the first file is still being made on a
// disk that hangs: once the disk answers, the second recording moves the first aside and shares
// its lock, and both keep every packet.
TEST_F(LoggerHungDiskTest, AStartAtTheNameOfAFileStillBeingMadeWaitsForItAndBothKeepTheirPackets)
{
    startLogger(m_disk->path());
    QStringList refused;
    QObject::connect(m_logger.get(), &Logger::recordingRefused,
        [&refused](const QString &, const QString &reason) { refused << reason; });
    feedPackets(500);
    const QString raw = m_disk->path() + QStringLiteral("/Again.tvlraw");
    const pid_t daemon = m_disk->freeze();
    ASSERT_GT(daemon, 0);
    qint64 stoppedAt = 0;
    {
        ThawLater thaw(daemon, thawAfterMs);
        EXPECT_TRUE(m_logger->_startLogging(raw, false, false));
        feedPackets(300);
        stoppedAt = m_next;
        m_logger->_stopLogging(false, false);
        EXPECT_TRUE(m_logger->_startLogging(raw, false, false));
        feedPackets(300);
        m_disk->thaw();
    }
    const qint64 fed = recordPastTheRunOutAndEnd();
    EXPECT_TRUE(refused.isEmpty()) << refused.join('\n').toStdString();

    const RecordedFile first = readRecordedFile(m_disk->path() + QStringLiteral("/Again.bak.tvlraw"));
    EXPECT_TRUE(first.complete);
    ASSERT_FALSE(first.packets.empty());
    EXPECT_GE(first.packets.back().toLongLong(), stoppedAt - 1);
    const RecordedFile second = readRecordedFile(raw);
    EXPECT_TRUE(second.complete);
    ASSERT_FALSE(second.packets.empty());
    EXPECT_EQ(QByteArray::number(fed - 1), second.packets.back());
    EXPECT_FALSE(QFileInfo::exists(LogSession::lockPathFor(raw)));
}

// Line A closing at "Line.tvlraw" on an exFAT stick and the next recording at "LINE.tvlraw", the
// same file there: the new recording shares A's lock rather than taking it over, the stick stays,
// and both files keep every packet, A moved aside under the name the stick gives it.
TEST_F(LoggerPulledDiskTest,
    ARecordingAtAnotherSpellingOfAClosingFileLeavesItsLockAndBothKeepTheirPackets)
{
    const QString first = m_disk->path() + QStringLiteral("/Line.tvlraw");
    const QString second = m_disk->path() + QStringLiteral("/LINE.tvlraw");
    QStringList refused;
    QObject::connect(m_logger.get(), &Logger::recordingRefused,
        [&refused](const QString &, const QString &reason) { refused << reason; });
    ASSERT_TRUE(m_logger->_startLogging(first, false, false));
    feedPackets(1500);
    const qint64 stoppedAt = m_next;
    m_logger->_stopLogging(false, false);
    EXPECT_TRUE(m_logger->_startLogging(second, false, false));
    const qint64 fed = recordPastTheRunOutAndEnd();
    EXPECT_TRUE(refused.isEmpty()) << refused.join('\n').toStdString();

    const RecordedFile a = readRecordedFile(m_disk->path() + QStringLiteral("/LINE.bak.tvlraw"));
    EXPECT_TRUE(a.complete);
    ASSERT_GE(qint64(a.packets.size()), stoppedAt);
    for (qint64 i = 0; i < stoppedAt; ++i)
        ASSERT_EQ(QByteArray::number(i), a.packets[std::size_t(i)]) << i;
    const RecordedFile b = readRecordedFile(second);
    EXPECT_TRUE(b.complete);
    ASSERT_FALSE(b.packets.empty());
    const qint64 from = b.packets.front().toLongLong();
    ASSERT_EQ(qint64(b.packets.size()), fed - from);
    EXPECT_EQ(QByteArray::number(fed - 1), b.packets.back());
    EXPECT_FALSE(QFileInfo::exists(LogSession::lockPathFor(second)));
}

// A line finished while its stick was pulled leaves its lock there. With the stick back and the
// next recording at another name, that lock goes, and the single-beam editor reads the line.
TEST_F(LoggerPulledDiskTest, ALockLeftOnAReturnedStickGoesAndTheLineIsReadWhileTheNextRecords)
{
    const QString raw = m_disk->path() + QStringLiteral("/0001.Pulled.tvlraw");
    const QString lock = LogSession::lockPathFor(raw);
    ASSERT_TRUE(m_logger->_startLogging(raw, false, false));
    feedPackets(1500);
    m_logger->_stopLogging(false, false);
    ASSERT_TRUE(m_disk->pull());
    feedPackets(10000, [this] {
        QCoreApplication::sendPostedEvents();
        return m_recorder->last() != nullptr && !m_recorder->last()->flagC;
    });
    ASSERT_FALSE(m_recorder->last()->flagC) << "the pulled line is never finished";
    ASSERT_TRUE(m_disk->bringBack());
    if (!QFileInfo::exists(lock))
        GTEST_SKIP() << "the lock did not outlive the pull on this disk";
    ASSERT_TRUE(m_logger->_startLogging(
        m_disk->path() + QStringLiteral("/0002.Next.tvlraw"), false, false));
    feedPackets(2500);
    EXPECT_FALSE(QFileInfo::exists(lock));
    Drelm::SbeChannelMap store;
    Drelm::SbeLineLoader loader(&store, m_disk->path(), QString());
    const std::vector<Data::PingResult> pings { *pingAt(100.0, 200.0, -10.0, m_made.sonarSystem) };
    ASSERT_TRUE(loader.load(LogSession::resultPathFor(raw), &pings));
    EXPECT_EQ(loader.rawFilePath().toStdString(), raw.toStdString())
        << loader.rawFileNote().toStdString();
    EXPECT_TRUE(loader.rawFileNote().isEmpty()) << loader.rawFileNote().toStdString();
    m_logger->_stopLogging(false, false);
}

// The program ends while a start's files are still being made on a disk that hangs, its chores
// held there too: the end waits a bounded while, and the records that waited in memory for the
// file are told lost, naming it. The disk answering afterwards, the file is finished all the same.
TEST_F(LoggerHungDiskTest, TheEndDuringAHungStartIsBoundedAndTellsTheRecordsThatWaitedLost)
{
    startLogger(m_disk->path());
    QStringList told;
    QObject::connect(m_logger.get(), &Logger::recordingFailed,
        [&told](const QString &path, const QString &reason, quint64) {
            told << path + QLatin1Char('\n') + reason;
        });
    feedPackets(500);
    const QString raw = m_disk->path() + QStringLiteral("/0001.Hung.tvlraw");
    const pid_t daemon = m_disk->freeze();
    ASSERT_GT(daemon, 0);
    qint64 endMs = 0;
    {
        ThawLater thaw(daemon, thawAfterMs);
        EXPECT_TRUE(m_logger->_startLogging(raw, false, false));
        statusesOver(1500, true);
        QElapsedTimer end;
        end.start();
        m_logger.reset();
        endMs = end.elapsed();
        QCoreApplication::sendPostedEvents();
        m_disk->thaw();
    }
    RecordProperty("ms_in_the_end", static_cast<int>(endMs));
    EXPECT_LT(endMs, 3000);
    const QStringList lost = told.filter(QStringLiteral("are lost"));
    ASSERT_EQ(lost.size(), 1) << told.join('\n').toStdString();
    EXPECT_TRUE(lost.front().startsWith(raw + QLatin1Char('\n'))) << lost.front().toStdString();
    EXPECT_TRUE(lost.front().contains(QLatin1Char('"') + raw + QLatin1Char('"')))
        << lost.front().toStdString();
    // Finished once the disk answers: its lock goes.
    QElapsedTimer finished;
    finished.start();
    while (QFileInfo::exists(LogSession::lockPathFor(raw)) && finished.elapsed() < 10000)
        QThread::msleep(50);
    EXPECT_FALSE(QFileInfo::exists(LogSession::lockPathFor(raw)));
}
