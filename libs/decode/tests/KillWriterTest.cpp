#include "decode/tvlraw/ReaderTvlRaw.h"

#include "util/ByteReader.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

using Tvl::Decode::RawReadResult;
using Tvl::Decode::ReaderTvlRaw;

namespace {

int payloadSize(qint64 index)
{
    return index % 7 == 3 ? 65536 : 80;
}

} // namespace

// A raw file whose writer is killed keeps every record written before the kill.
TEST(KillWriterTest, RecordsSurviveAKilledWriter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("killed.tvlraw"));

    QProcess writer;
    writer.start(QStringLiteral(TVL_KILLWRITER_PATH), { path });
    ASSERT_TRUE(writer.waitForStarted(10000)) << writer.errorString().toStdString();
    qint64 reported = 0;
    QByteArray pending;
    while (reported < 2000 && writer.waitForReadyRead(10000)) {
        pending += writer.readAllStandardOutput();
        const int lastLine = pending.lastIndexOf('\n');
        if (lastLine < 0)
            continue;
        const QList<QByteArray> lines = pending.left(lastLine).split('\n');
        reported = lines.last().trimmed().toLongLong();
        pending = pending.mid(lastLine + 1);
    }
    ASSERT_GE(reported, 2000) << "the writer stopped early";
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(10000));
    EXPECT_EQ(QProcess::CrashExit, writer.exitStatus());

    ReaderTvlRaw reader;
    reader.decodePackets = false;
    reader.keepRecordBytes = true;
    ASSERT_TRUE(reader.open(path));
    qint64 count = 0;
    RawReadResult result;
    for (reader.readNext(result); result.status == RawReadResult::StatusRecord;
         reader.readNext(result)) {
        ASSERT_EQ(3, result.recordType) << count;
        ASSERT_EQ(30 + payloadSize(count), result.length) << count;
        Tvl::Util::ByteReader payload(reader.recordBytes());
        payload.seek(30);
        ASSERT_EQ(count, payload.i64()) << "record " << count << " out of order";
        ASSERT_EQ(1700000000.0 + count, reader.currentRecord().packetTime);
        ++count;
    }
    EXPECT_GE(count, reported);
}
