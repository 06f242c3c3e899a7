// Own files that another program cuts shorter while they are mapped: the recording through a
// mapped window and the reading of a raw file large enough to be mapped.
#include "decode/files/FileWriterTvl.h"
#include "decode/files/RawReadResult.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/tvlraw/ReaderTvlRaw.h"

#include "MappedRawFile.h"
#include "testing/ChangedWhileReadText.h"
#include "testing/LogLines.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Decode::FileWriterTvl;
using Tvl::Decode::RawReadResult;
using Tvl::Decode::ReaderTvlRaw;
using Tvl::Decode::TvlFileHeader;

namespace {

// The log names the file once: "<path> changed while in use ...".
int namings(const Tvl::Testing::LogLines &log, const QString &path)
{
    int count = 0;
    for (const QString &line : log.lines())
        count += line.startsWith(path
            + QStringLiteral(" changed while in use (cut shorter, or "
                             "its disk went away)"));
    return count;
}

} // namespace

TEST(MappedFileCutTest, RecordingIntoAFileCutShorterReturnsTheFailureAndGoesOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cut.tvlraw"));
    Tvl::Testing::LogLines log;
    FileWriterTvl writer;
    writer.setAppendThroughMapping(true);
    ASSERT_TRUE(writer.openFile(path, true));
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(110, writer.writeRawPacket(1, i, 107, 1.0, 2.0, QByteArray(80, 'p')));
    // Another program cuts the file to its header.
    ASSERT_TRUE(QFile::resize(path, TvlFileHeader::size));

    // Without the guard the next record ends the process with a bus error.
    EXPECT_EQ(0, writer.writeRawPacket(1, 1000, 107, 1.0, 2.0, QByteArray(80, 'p')));
    EXPECT_EQ(0, writer.writeRawPacket(1, 1001, 107, 1.0, 2.0, QByteArray(80, 'p')));
    EXPECT_EQ(0, writer.writeStateRecord(3, 5.0, 6.0, 1, 1, 0, 3.0f, 3.0f));
    EXPECT_EQ(1, namings(log, path)) << log.lines().join('\n').toStdString();
    EXPECT_EQ(TvlFileHeader::size, writer.writeHeader(TvlFileHeader()));
    writer.close();
    // Left as the other program cut it, not grown again to the records that were lost.
    EXPECT_EQ(TvlFileHeader::size, QFileInfo(path).size());
}

TEST(MappedFileCutTest, AMappedRawFileCutWhileReadEndsWithTheRecordsBefore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("large.tvlraw"));
    // 64 KiB packets past the size from which the reader maps the file.
    const QByteArray payload = MappedRawFile::payload();
    const qint64 recordSize = MappedRawFile::recordSize;
    ASSERT_TRUE(MappedRawFile::write(path));

    Tvl::Testing::LogLines log;
    ReaderTvlRaw reader;
    reader.decodePackets = false;
    reader.keepRecordBytes = true;
    ASSERT_TRUE(reader.open(path));
    RawReadResult result;
    for (int i = 0; i < 10; ++i) {
        reader.readNext(result);
        ASSERT_EQ(RawReadResult::StatusRecord, result.status);
    }
    // Cut inside the 15th packet; the pages from the one after the cut on are lost.
    ASSERT_TRUE(QFile::resize(path, TvlFileHeader::size + 14 * recordSize + 100));
    int read = 10;
    for (;;) {
        reader.readNext(result);
        if (result.status != RawReadResult::StatusRecord)
            break;
        ASSERT_EQ(reader.recordBytes().mid(30), payload) << read;
        ++read;
    }
    EXPECT_EQ(14, read);
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(1, namings(log, path)) << log.lines().join('\n').toStdString();
    // The user is told from where: the 15th record on.
    const QString told = path
        + QStringLiteral(" changed while it was read (cut shorter, or its disk went away): the "
                         "records from byte %1 on were not read")
              .arg(TvlFileHeader::size + 14 * recordSize);
    EXPECT_EQ(reader.readError(), told);
    // Read again from the start: the same records, and still no signal.
    reader.rewind();
    read = 0;
    for (reader.readNext(result); result.status == RawReadResult::StatusRecord;
         reader.readNext(result))
        ++read;
    EXPECT_EQ(14, read);
    EXPECT_EQ(reader.readError(), told);
    reader.close();
    EXPECT_EQ(1, namings(log, path));
}

// Cut where a record starts, as a shorter copy of the file ends, or a few bytes after (inside
// its frame's fields): the rest of the cut's page reads as zeros without a fault, no record
// of those zeros is handed out, and the user is still told from where.
TEST(MappedFileCutTest, AMappedRawFileCutWhereARecordStartsIsTold)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("large.tvlraw"));
    const qint64 start = TvlFileHeader::size + 14 * MappedRawFile::recordSize;
    ASSERT_NE(0, start % 4096);
    for (const qint64 into : { 0, 1, 3, 4, 8, 16 }) {
        SCOPED_TRACE(into);
        ASSERT_TRUE(MappedRawFile::write(path));
        ReaderTvlRaw reader;
        reader.decodePackets = false;
        ASSERT_TRUE(reader.open(path));
        RawReadResult result;
        reader.readNext(result);
        ASSERT_EQ(RawReadResult::StatusRecord, result.status);
        ASSERT_TRUE(QFile::resize(path, start + into));
        int read = 1;
        for (reader.readNext(result); result.status == RawReadResult::StatusRecord;
             reader.readNext(result))
            ++read;
        EXPECT_EQ(14, read);
        EXPECT_EQ(reader.readError(),
            path
                + QStringLiteral(" changed while it was read (cut shorter, or its disk went "
                                 "away): the records from byte %1 on were not read")
                      .arg(start));
    }
}

// Cut inside a page, so that a record reaches past the cut and ends in that page's zeros
// without a fault: inside the 15th record's last page, or inside the file's last page. That
// record is not handed out, and the user is told from where it starts.
TEST(MappedFileCutTest, ARecordReachingPastACutInsideAPageIsNotHandedOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("large.tvlraw"));
    const qint64 recordSize = MappedRawFile::recordSize;
    ASSERT_TRUE(MappedRawFile::write(path));
    const qint64 fileSize = QFileInfo(path).size();
    const qint64 records = (fileSize - TvlFileHeader::size) / recordSize;
    ASSERT_EQ(fileSize, TvlFileHeader::size + records * recordSize);
    for (const qint64 whole : { qint64(14), records - 1 }) {
        const qint64 end = TvlFileHeader::size + (whole + 1) * recordSize;
        const qint64 cut = end - 10;
        SCOPED_TRACE(cut);
        ASSERT_EQ(cut / 4096, (end - 1) / 4096);
        ASSERT_TRUE(MappedRawFile::write(path));

        ReaderTvlRaw reader;
        reader.decodePackets = false;
        reader.keepRecordBytes = true;
        ASSERT_TRUE(reader.open(path));
        RawReadResult result;
        reader.readNext(result);
        ASSERT_EQ(RawReadResult::StatusRecord, result.status);
        ASSERT_TRUE(QFile::resize(path, cut));
        int read = 1;
        for (reader.readNext(result); result.status == RawReadResult::StatusRecord;
             reader.readNext(result)) {
            ASSERT_EQ(reader.recordBytes().mid(30), MappedRawFile::payload()) << read;
            ++read;
        }
        EXPECT_EQ(whole, read);
        EXPECT_EQ(reader.readError(),
            Tvl::Testing::changedWhileReadText(
                path, QStringLiteral("records"), TvlFileHeader::size + whole * recordSize));
    }
}
