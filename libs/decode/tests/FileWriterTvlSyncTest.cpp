#include "decode/files/FileWriterTvl.h"
#include "decode/files/RawReadResult.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/tvlraw/ReaderTvlRaw.h"

#include "testing/ExfatDisk.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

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
// with the reason, and from then on nothing more is written and the position is what the disk
// took. Through a mapping (raw files) and by write calls (result files).
TEST_P(FileWriterTvlSyncTest, WhatASyncPutOnAPulledDiskStaysAndTheFailedSyncEndsTheFile)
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
        const qint64 synced = Tvl::Decode::TvlFileHeader::size + 500 * recordBytes;
        EXPECT_EQ(synced, writer.position());
        // Not synced: lost with the disk. Through the mapping they still seem written.
        const QByteArray packet(80, 'p');
        for (int i = 0; i < 50; ++i)
            writer.writeRawPacket(1, 10101, 107, 600.0, 600.0, packet);
        ASSERT_TRUE(disk.pull());
        EXPECT_FALSE(writer.sync());
        EXPECT_FALSE(writer.syncError().isEmpty());
        EXPECT_EQ(synced, writer.position());
        EXPECT_EQ(0, writer.writeRawPacket(1, 10101, 107, 700.0, 700.0, packet));
        EXPECT_EQ(synced, writer.position());
        EXPECT_FALSE(writer.sync()) << "a lost file stays lost";
    }
    ASSERT_TRUE(disk.bringBack());
    EXPECT_EQ(500, packetsIn(path));
}

INSTANTIATE_TEST_SUITE_P(MappedAndWritten, FileWriterTvlSyncTest, ::testing::Bool());
