#include "decode/files/FileWriterTvl.h"
#include "decode/files/RawReadResult.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/tvlraw/ReaderTvlRaw.h"

#include "testing/ExfatDisk.h"
#include "testing/FailingWriteBackDisk.h"
#include "testing/RefusedSync.h"
#include "testing/ThrottledDisk.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

using Tvl::Decode::FileWriterTvl;
using Tvl::Decode::RawReadResult;
using Tvl::Decode::ReaderTvlRaw;

namespace {

constexpr int recordBytes = 30 + 80;

qint64 packetsIn(const QString &path)
{
    ReaderTvlRaw reader;
    reader.decodePackets = false;
    if (!reader.open(path))
        return -1;
    qint64 count = 0;
    RawReadResult result;
    for (reader.readNext(result); result.status == RawReadResult::StatusRecord;
         reader.readNext(result))
        ++count;
    return count;
}

void writePackets(FileWriterTvl &writer, int count)
{
    const QByteArray packet(80, 'p');
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(recordBytes, writer.writeRawPacket(1, 10101, 107, 1.0 * i, 1.0 * i, packet));
}

class FileWriterTvlSyncTest : public ::testing::TestWithParam<bool>
{
};

} // namespace

// What a sync put on the disk stays there when the disk goes away; the sync after it fails,
// with the reason, and so does every one while the disk is away. Through a mapping (raw files)
// and by write calls (result files).
TEST_P(FileWriterTvlSyncTest, WhatASyncPutOnAPulledDiskStaysAndTheSyncsAfterItFail)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "an exFAT disk through FUSE needs root";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Tvl::Testing::ExfatDisk disk(dir.path());
    if (!disk.mounted())
        GTEST_SKIP() << "no exFAT disk through FUSE here (exfatprogs, exfat-fuse, loop devices)";
    const QString path = disk.path() + QStringLiteral("/synced.tvlraw");
    {
        FileWriterTvl writer;
        writer.setAppendThroughMapping(GetParam());
        ASSERT_TRUE(writer.openFile(path, true));
        writePackets(writer, 500);
        ASSERT_TRUE(writer.sync()) << writer.syncError().toStdString();
        EXPECT_TRUE(writer.syncError().isEmpty());
        EXPECT_EQ(Tvl::Decode::TvlFileHeader::size + 500 * recordBytes, writer.position());
        // Not synced: lost with the disk.
        const QByteArray packet(80, 'p');
        for (int i = 0; i < 50; ++i)
            writer.writeRawPacket(1, 10101, 107, 600.0, 600.0, packet);
        ASSERT_TRUE(disk.pull());
        EXPECT_FALSE(writer.sync());
        EXPECT_FALSE(writer.syncError().isEmpty());
        writer.writeRawPacket(1, 10101, 107, 700.0, 700.0, packet);
        EXPECT_FALSE(writer.sync()) << "the disk is still away";
    }
    ASSERT_TRUE(disk.bringBack());
    EXPECT_EQ(500, packetsIn(path));
}

// One sync the disk refuses (a write-back that failed once, a share's hiccup) is told by that
// sync alone: the records go on, the position with them, the next sync takes them, and the
// closed file holds every record, before and after the refusal, and nothing behind them.
TEST_P(FileWriterTvlSyncTest, OneRefusedSyncIsToldAndEveryRecordAfterItIsKept)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("hiccup.tvlraw"));
    {
        FileWriterTvl writer;
        writer.setAppendThroughMapping(GetParam());
        ASSERT_TRUE(writer.openFile(path, true));
        ASSERT_NO_FATAL_FAILURE(writePackets(writer, 300));
        ASSERT_TRUE(writer.sync()) << writer.syncError().toStdString();
        Tvl::Testing::RefusedSync refused(path, 1);
        ASSERT_TRUE(refused.isActive());
        ASSERT_NO_FATAL_FAILURE(writePackets(writer, 300));
        EXPECT_FALSE(writer.sync());
        EXPECT_EQ(refused.refusedSyncs(), 1);
        EXPECT_FALSE(writer.syncError().isEmpty());
        ASSERT_NO_FATAL_FAILURE(writePackets(writer, 300));
        EXPECT_EQ(Tvl::Decode::TvlFileHeader::size + 900 * recordBytes, writer.position());
        EXPECT_TRUE(writer.sync()) << writer.syncError().toStdString();
        EXPECT_TRUE(writer.syncError().isEmpty());
        EXPECT_EQ(refused.refusedSyncs(), 1);
    }
    EXPECT_EQ(900, packetsIn(path));
    EXPECT_EQ(Tvl::Decode::TvlFileHeader::size + 900 * recordBytes, QFileInfo(path).size());
}

INSTANTIATE_TEST_SUITE_P(MappedAndWritten, FileWriterTvlSyncTest, ::testing::Bool());

namespace {

struct WriteBackCase
{
    bool mapped;
    int packetBytes;
    // Synced in the file's worker (startSync), as the logger syncs.
    bool inWorker = false;
};

class FileWriterTvlWriteBackTest : public ::testing::TestWithParam<WriteBackCase>
{
};

qint64 writeSized(FileWriterTvl &writer, int count, int bytes)
{
    const QByteArray packet(bytes, 'w');
    qint64 written = 0;
    for (int i = 0; i < count; ++i)
        written += writer.writeRawPacket(1, 10101, 107, 1.0 * i, 1.0 * i, packet) > 0 ? 1 : 0;
    return written;
}

bool syncOf(FileWriterTvl &writer, bool inWorker)
{
    if (!inWorker)
        return writer.sync();
    return writer.startSync() && writer.finishSync();
}

} // namespace

// The kernel's own failed write-back, not a sync answered with an error: the disk refuses the
// pages of one sync, and the kernel counts them clean. The disk takes writes again, and the
// file read anew from the disk holds every record, those of the refused sync too.
TEST_P(FileWriterTvlWriteBackTest, ADiskThatRefusedOneWriteBackHoldsEveryRecordAfterTheNextSync)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string whyNot;
    const auto refusing
        = Tvl::Testing::FailingWriteBackDisk::make(dir.path(), 48 * 1024 * 1024, whyNot);
    if (!refusing)
        GTEST_SKIP() << whyNot;
    Tvl::Testing::FailingWriteBackDisk &disk = *refusing;
    const WriteBackCase c = GetParam();
    const QString path = disk.path() + QStringLiteral("/refused.tvlraw");
    {
        FileWriterTvl writer;
        writer.setAppendThroughMapping(c.mapped);
        ASSERT_TRUE(writer.openFile(path, true));
        ASSERT_EQ(writeSized(writer, 300, c.packetBytes), 300);
        ASSERT_TRUE(syncOf(writer, c.inWorker)) << writer.syncError().toStdString();
        ASSERT_TRUE(disk.fill());
        ASSERT_EQ(writeSized(writer, 300, c.packetBytes), 300);
        EXPECT_FALSE(syncOf(writer, c.inWorker));
        EXPECT_FALSE(writer.syncError().isEmpty());
        ASSERT_TRUE(disk.release());
        ASSERT_EQ(writeSized(writer, 300, c.packetBytes), 300);
        EXPECT_TRUE(syncOf(writer, c.inWorker)) << writer.syncError().toStdString();
    }
    ASSERT_TRUE(disk.remount());
    EXPECT_EQ(900, packetsIn(path));
    EXPECT_EQ(Tvl::Decode::TvlFileHeader::size + 900 * (30 + c.packetBytes), QFileInfo(path).size());
}

INSTANTIATE_TEST_SUITE_P(MappedAndWrittenSmallAndLarge, FileWriterTvlWriteBackTest,
    ::testing::Values(WriteBackCase { true, 80 }, WriteBackCase { false, 80 },
        WriteBackCase { true, 20000 }, WriteBackCase { false, 20000 },
        WriteBackCase { true, 80, true }, WriteBackCase { false, 80, true }));

// A disk that refuses the write-back of more than the writer puts again (64 MiB here): the
// pages before those were lost, and the file on the disk has a gap its readers stop at. A sync
// after the disk is back cannot put the records behind the gap within their reach, so it does
// not answer that it did.
TEST(FileWriterTvlLongFailureTest, ASyncAfterALongerFailureThanTheRewriteIsNoSuccess)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string whyNot;
    const auto refusing
        = Tvl::Testing::FailingWriteBackDisk::make(dir.path(), 192 * 1024 * 1024, whyNot);
    if (!refusing)
        GTEST_SKIP() << whyNot;
    Tvl::Testing::FailingWriteBackDisk &disk = *refusing;
    const QString path = disk.path() + QStringLiteral("/long.tvlraw");
    constexpr int packetBytes = 64000;
    FileWriterTvl writer;
    writer.setAppendThroughMapping(true);
    ASSERT_TRUE(writer.openFile(path, true));
    ASSERT_EQ(writeSized(writer, 100, packetBytes), 100);
    ASSERT_TRUE(writer.sync()) << writer.syncError().toStdString();
    ASSERT_TRUE(disk.fill());
    // 80 MB in four syncs the disk refuses.
    for (int second = 0; second < 4; ++second) {
        ASSERT_EQ(writeSized(writer, 312, packetBytes), 312);
        EXPECT_FALSE(writer.sync());
    }
    ASSERT_TRUE(disk.release());
    ASSERT_EQ(writeSized(writer, 100, packetBytes), 100);
    EXPECT_FALSE(writer.sync()) << "the records before the gap's end did not reach the disk";
    EXPECT_FALSE(writer.syncError().isEmpty());
    EXPECT_FALSE(writer.sync()) << "nor does a later sync put them there";
    writer.close();
}

// A sync after a few records writes their pages, not the mapped window's unused ones: the
// process's bytes sent towards the disk (counted as its pages are dirtied) stay far below the
// window's 8 MiB. On a disk that takes 3 MB/s the window alone would hold a sync for seconds.
TEST(FileWriterTvlSyncWindowTest, ASyncAfterAFewRecordsWritesOnlyTheirPages)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct statfs disk {};
    ASSERT_EQ(::statfs(QFile::encodeName(dir.path()).constData(), &disk), 0);
    if (disk.f_type == TMPFS_MAGIC)
        GTEST_SKIP() << "a tmpfs counts no write-back";
    const auto writtenBytes = [] {
        QFile io(QStringLiteral("/proc/self/io"));
        if (!io.open(QIODevice::ReadOnly))
            return qint64(-1);
        for (const QByteArray &line : io.readAll().split('\n')) {
            if (line.startsWith("write_bytes: "))
                return line.mid(13).trimmed().toLongLong();
        }
        return qint64(-1);
    };
    const qint64 before = writtenBytes();
    if (before < 0)
        GTEST_SKIP() << "no write_bytes in /proc/self/io";
    FileWriterTvl writer;
    writer.setAppendThroughMapping(true);
    ASSERT_TRUE(writer.openFile(dir.filePath(QStringLiteral("small.tvlraw")), true));
    ASSERT_NO_FATAL_FAILURE(writePackets(writer, 10));
    ASSERT_TRUE(writer.sync()) << writer.syncError().toStdString();
    const qint64 written = writtenBytes() - before;
    EXPECT_LT(written, 256 * 1024) << written << " bytes for 10 records";
    writer.close();
}

namespace {

class FileWriterTvlSlowDiskTest : public ::testing::TestWithParam<qint64>
{
};

} // namespace

// Recording a survey's pace of small packets onto a disk that takes 3 MB/s, a sync each second
// as the logger syncs: no sync holds the thread for a second, since each writes that second's
// records (the mapped window's 8 MiB alone would take nearly three).
TEST_P(FileWriterTvlSlowDiskTest, NoSyncOfASecondsRecordsHoldsTheThreadForASecond)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a throttled loop disk needs root";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Tvl::Testing::ThrottledDisk disk(dir.path(), 3000000);
    if (!disk.throttled())
        GTEST_SKIP() << "no throttled loop disk here (e2fsprogs, loop devices, cgroup v1 blkio)";
    const qint64 bytesPerSecond = GetParam();
    const int perTenth = int(bytesPerSecond / recordBytes / 10);
    FileWriterTvl writer;
    writer.setAppendThroughMapping(true);
    ASSERT_TRUE(writer.openFile(disk.path() + QStringLiteral("/slow.tvlraw"), true));
    qint64 longestMs = 0;
    for (int second = 0; second < 5; ++second) {
        for (int tenth = 0; tenth < 10; ++tenth) {
            ASSERT_NO_FATAL_FAILURE(writePackets(writer, perTenth));
            QThread::msleep(100);
        }
        QElapsedTimer held;
        held.start();
        ASSERT_TRUE(writer.sync()) << writer.syncError().toStdString();
        longestMs = std::max(longestMs, held.elapsed());
    }
    EXPECT_LT(longestMs, 1000) << "at " << bytesPerSecond << " B/s";
    writer.close();
}

INSTANTIATE_TEST_SUITE_P(
    HundredAndThreeHundredKBPerSecond, FileWriterTvlSlowDiskTest, ::testing::Values(100000, 300000));

namespace {

// Waits, as the owner's next second would, for the worker's sync to end.
void waitForWorker(const FileWriterTvl &writer)
{
    QElapsedTimer waited;
    waited.start();
    while (writer.syncRunning() && waited.elapsed() < 30000)
        QThread::msleep(5);
}

// The disk refuses its write-back from now on, and records go on while the worker's sync meets
// that; the records written.
qint64 writeThroughARefusedSync(FileWriterTvl &writer, Tvl::Testing::FailingWriteBackDisk &disk)
{
    if (!disk.fill())
        return 0;
    qint64 written = writeSized(writer, 20000, 80);
    writer.startSync();
    while (writer.syncRunning())
        written += writeSized(writer, 1, 80);
    return written + writeSized(writer, 20, 80);
}

} // namespace

// The same refusal met by a sync in the file's worker: the next start tells it, the records go
// on, and the closed file holds all of them.
TEST_P(FileWriterTvlSyncTest, ARefusedSyncInTheWorkerIsToldByTheNextStartAndEveryRecordIsKept)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("worker.tvlraw"));
    {
        FileWriterTvl writer;
        writer.setAppendThroughMapping(GetParam());
        ASSERT_TRUE(writer.openFile(path, true));
        ASSERT_NO_FATAL_FAILURE(writePackets(writer, 300));
        ASSERT_TRUE(writer.startSync());
        waitForWorker(writer);
        Tvl::Testing::RefusedSync refused(path, 1);
        ASSERT_TRUE(refused.isActive());
        ASSERT_NO_FATAL_FAILURE(writePackets(writer, 300));
        EXPECT_TRUE(writer.startSync()) << "the sync before the refusal was taken";
        ASSERT_NO_FATAL_FAILURE(writePackets(writer, 300));
        waitForWorker(writer);
        EXPECT_EQ(refused.refusedSyncs(), 1);
        EXPECT_FALSE(writer.startSync());
        EXPECT_FALSE(writer.syncError().isEmpty());
        EXPECT_EQ(Tvl::Decode::TvlFileHeader::size + 900 * recordBytes, writer.position());
        waitForWorker(writer);
        EXPECT_TRUE(writer.startSync()) << writer.syncError().toStdString();
        EXPECT_TRUE(writer.sync()) << writer.syncError().toStdString();
        EXPECT_EQ(0, writer.unsyncedBytes());
        EXPECT_EQ(refused.refusedSyncs(), 1);
    }
    EXPECT_EQ(900, packetsIn(path));
    EXPECT_EQ(Tvl::Decode::TvlFileHeader::size + 900 * recordBytes, QFileInfo(path).size());
}

// Recording 600 kB/s onto a disk that takes 300 kB/s, a sync started each second: neither a
// start nor a write holds the thread, a sync is still running at some second (the disk is behind,
// and what waits for it grows), and the closed file holds every record.
TEST(FileWriterTvlSlowerDiskTest, SyncsInTheWorkerHoldNoWriteWhileTheDiskTakesLessThanTheData)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a throttled loop disk needs root";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Tvl::Testing::ThrottledDisk disk(dir.path(), 300000);
    if (!disk.throttled())
        GTEST_SKIP() << "no throttled loop disk here (e2fsprogs, loop devices, cgroup v1 blkio)";
    const QString path = disk.path() + QStringLiteral("/slower.tvlraw");
    const int perTenth = int(600000 / recordBytes / 10);
    int written = 0;
    qint64 longestMs = 0;
    bool foundRunning = false;
    qint64 mostWaiting = 0;
    {
        FileWriterTvl writer;
        writer.setAppendThroughMapping(true);
        ASSERT_TRUE(writer.openFile(path, true));
        for (int second = 0; second < 4; ++second) {
            for (int tenth = 0; tenth < 10; ++tenth) {
                QElapsedTimer held;
                held.start();
                ASSERT_NO_FATAL_FAILURE(writePackets(writer, perTenth));
                longestMs = std::max(longestMs, held.elapsed());
                written += perTenth;
                QThread::msleep(100);
            }
            foundRunning = foundRunning || writer.syncRunning();
            mostWaiting = std::max(mostWaiting, writer.unsyncedBytes());
            QElapsedTimer held;
            held.start();
            ASSERT_TRUE(writer.startSync()) << writer.syncError().toStdString();
            longestMs = std::max(longestMs, held.elapsed());
        }
    }
    EXPECT_LT(longestMs, 250);
    EXPECT_TRUE(foundRunning);
    EXPECT_GT(mostWaiting, 900000);
    EXPECT_EQ(written, packetsIn(path));
}

// Records written while the worker's sync meets a refusing disk may go with its failed write-back,
// which the kernel then counts clean, though they came after the range the sync was given. The
// disk takes writes again: the next syncs still put them there, and the file read anew from the
// disk holds every record.
TEST(FileWriterTvlWorkerWriteBackTest, RecordsWrittenWhileARefusedSyncRunsReachTheDiskAfterward)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string whyNot;
    const auto refusing
        = Tvl::Testing::FailingWriteBackDisk::make(dir.path(), 96 * 1024 * 1024, whyNot);
    if (!refusing)
        GTEST_SKIP() << whyNot;
    Tvl::Testing::FailingWriteBackDisk &disk = *refusing;
    const QString path = disk.path() + QStringLiteral("/during.tvlraw");
    qint64 written = 0;
    {
        FileWriterTvl writer;
        writer.setAppendThroughMapping(true);
        ASSERT_TRUE(writer.openFile(path, true));
        // The first sync after the disk is back may still be told of a write-back that the
        // kernel tried on its own while the disk refused.
        const auto syncTaken = [&writer] {
            bool taken = false;
            for (int tries = 0; tries < 3 && !taken; ++tries)
                taken = writer.startSync() && writer.finishSync();
            return taken;
        };
        for (int round = 0; round < 8; ++round) {
            written += writeSized(writer, 300, 80);
            ASSERT_TRUE(syncTaken()) << writer.syncError().toStdString();
            written += writeThroughARefusedSync(writer, disk);
            EXPECT_FALSE(writer.finishSync());
            ASSERT_TRUE(disk.release());
        }
        written += writeSized(writer, 300, 80);
        EXPECT_TRUE(syncTaken()) << writer.syncError().toStdString();
    }
    ASSERT_TRUE(disk.remount());
    EXPECT_EQ(written, packetsIn(path));
}

namespace {

class FileWriterTvlClosingWriteBackTest : public ::testing::TestWithParam<bool>
{ };

} // namespace

// The worker's sync meets a refusing disk while records go on, and the file is closed right
// after, as a split or a stop does: records written while that sync ran may have gone with its
// failed write-back, which the kernel counts clean. The header rewrite moves the position of a
// file written by calls back to the start, yet the closing sync still writes again every record
// since the last good sync, and each file read anew from the disk holds them all.
TEST_P(
    FileWriterTvlClosingWriteBackTest, AFileClosedRightAfterARefusedSyncInTheWorkerKeepsEveryRecord)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string whyNot;
    const auto refusing
        = Tvl::Testing::FailingWriteBackDisk::make(dir.path(), 96 * 1024 * 1024, whyNot);
    if (!refusing)
        GTEST_SKIP() << whyNot;
    Tvl::Testing::FailingWriteBackDisk &disk = *refusing;
    std::vector<qint64> written;
    for (int round = 0; round < 6; ++round) {
        const QString path = disk.path() + QStringLiteral("/closed%1.tvlraw").arg(round);
        FileWriterTvl writer;
        writer.setAppendThroughMapping(GetParam());
        ASSERT_TRUE(writer.openFile(path, true));
        qint64 count = writeSized(writer, 300, 80);
        ASSERT_TRUE(writer.startSync() && writer.finishSync()) << writer.syncError().toStdString();
        count += writeThroughARefusedSync(writer, disk);
        ASSERT_TRUE(disk.release());
        Tvl::Decode::TvlFileHeader header;
        header.recordCount = count;
        ASSERT_EQ(Tvl::Decode::TvlFileHeader::size, writer.writeHeader(header));
        EXPECT_FALSE(writer.finishSync()) << "the worker's sync was refused";
        EXPECT_GT(writer.unsyncedBytes(), 0);
        // The first sync after the disk is back may still be told of a write-back the kernel
        // tried on its own while the disk refused.
        bool synced = false;
        for (int tries = 0; tries < 3 && !synced; ++tries)
            synced = writer.sync();
        EXPECT_TRUE(synced) << writer.syncError().toStdString();
        EXPECT_EQ(0, writer.unsyncedBytes());
        writer.close();
        written.push_back(count);
    }
    ASSERT_TRUE(disk.remount());
    for (std::size_t round = 0; round < written.size(); ++round)
        EXPECT_EQ(
            written[round], packetsIn(disk.path() + QStringLiteral("/closed%1.tvlraw").arg(round)))
            << "file " << round;
}

INSTANTIATE_TEST_SUITE_P(MappedAndWritten, FileWriterTvlClosingWriteBackTest, ::testing::Bool());
