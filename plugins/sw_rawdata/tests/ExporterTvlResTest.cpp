/*
 * Runs ExporterTvlRes in a temporary folder and checks the files, names and log lines it leaves. A
 * session is setContext() for each raw file, one or more exportPings() after it, and one finish()
 * at the end. Results take their final names, and appear in writtenFiles(), only once finish(true)
 * is called. The tests read them back as bytes at fixed offsets or through ResultFileReader.
 */
#include "processing/ExporterTvlRes.h"

#include "decode/files/PlannedLine.h"
#include "decode/files/FileTypes.h"
#include "decode/registry/ResultFileReader.h"
#include "mbecalc/ping/PingRecord.h"
#include "util/ProgressDummy.h"
#include "util/log/LogFileSink.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

using Tvl::MbeCalc::PingRecord;
using Tvl::MbeProc::ExporterTvlRes;

namespace {

std::vector<PingRecord> makePings(int count, int beams, double firstTime)
{
    std::vector<PingRecord> pings(count);
    for (int i = 0; i < count; ++i) {
        pings[i].makeTestFan(beams, 120.0, 1500.0, 20.0);
        for (auto &beam : pings[i].beams)
            beam.txTime = firstTime + i;
    }
    return pings;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <typename T>
T at(const QByteArray &bytes, int offset)
{
    // Does not check the range: offset plus the size of T must lie within bytes.
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// Record types and header sizes of the records after the 256-byte file header.
std::vector<std::pair<int, int>> recordKinds(const QByteArray &bytes)
{
    std::vector<std::pair<int, int>> kinds;
    int offset = 256;
    // Eight bytes are needed for the fields read here: the length at 0, the type at 4 and the
    // header size at 6. The length counts the whole record, so adding it leads to the next one.
    while (offset + 8 <= bytes.size()) {
        const auto length = at<quint32>(bytes, offset);
        kinds.emplace_back(static_cast<quint8>(bytes[offset + 4]), at<quint16>(bytes, offset + 6));
        // A length of 0 would keep the loop at the same offset for ever. The record is already
        // listed, so it still shows in the count.
        if (length == 0)
            break;
        offset += static_cast<int>(length);
    }
    return kinds;
}

class ExporterTvlResTest : public ::testing::Test
{
protected:
    // Creates the folder, not the file: the exporter takes its pings from memory and needs the
    // path for the name.
    QString rawPath(const QString &name) const { m_raw.mkpath("."); return m_raw.filePath(name); }
    QString logText() const { return QString::fromUtf8(readAll(m_dir.filePath("session.log"))); }

    // Comes first because the members below build their paths from it, and so it is also destroyed
    // last, after the log sink writing into it.
    QTemporaryDir m_dir;
    QDir m_raw { m_dir.filePath("raw") };
    QString m_out = m_dir.path();
    Tvl::Util::ProgressDummy m_progress;
    Tvl::Util::LogFileSink m_log { m_dir.filePath("session.log") };
};

} // namespace

TEST_F(ExporterTvlResTest, ResultFileHasHeaderLineRecordThenPings)
{
    Tvl::Decode::PlannedLine line;
    line.name = "L1";
    {
        // The inner block destroys the exporter before the file is read.
        ExporterTvlRes exporter(0, 0, false, "");
        exporter.setContext(nullptr, &line, m_out, rawPath("line1.tvlraw"));
        auto pings = makePings(3, 5, 1000.0);
        EXPECT_TRUE(exporter.exportPings(pings, m_progress));
        exporter.finish(true);
    }
    const QByteArray bytes = readAll(m_dir.filePath("line1.tvlres"));
    ASSERT_GT(bytes.size(), 256);
    // The length is given because the signature ends in a zero byte, at which a plain literal
    // would be cut to 7 bytes.
    EXPECT_EQ(bytes.left(8), QByteArray("TVL RES\0", 8));
    EXPECT_EQ(at<qint32>(bytes, 8), 256);
    EXPECT_EQ(bytes[12], 1);
    EXPECT_EQ(bytes[13], 2);
    // 3 pings of 5 beams: the beam count 15 at offset 14, the ping count at 22.
    EXPECT_EQ(at<qint64>(bytes, 14), 15);
    EXPECT_EQ(at<qint64>(bytes, 22), 3);
    const auto kinds = recordKinds(bytes);
    ASSERT_EQ(kinds.size(), 4u);
    // Type 5 is the line record, written ahead of the pings because a planned line was set; type 2
    // is a ping.
    EXPECT_EQ(kinds[0], std::make_pair(5, 312));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(kinds[i], std::make_pair(2, 94));
    EXPECT_TRUE(logText().contains(" Info Created Result file line1.tvlres"));
}

TEST_F(ExporterTvlResTest, TwoBlocksGoIntoOneFileAndTheHeaderCountsBoth)
{
    ExporterTvlRes exporter(0, 0, false, "");
    exporter.setContext(nullptr, nullptr, m_out, rawPath("line2.all"));
    auto first = makePings(2, 3, 2000.0);
    // Starts earlier than the first block, so the time span cannot come from the first and last
    // ping written: the minimum 1990.0 is from this block, the maximum 2001.0 from the other.
    auto second = makePings(3, 3, 1990.0);
    EXPECT_TRUE(exporter.exportPings(first, m_progress));
    EXPECT_TRUE(exporter.exportPings(second, m_progress));
    exporter.finish(true);
    const QByteArray bytes = readAll(m_dir.filePath("line2.all.tvlres"));
    // 2 * 3 + 3 * 3 = 15 beams.
    EXPECT_EQ(at<qint64>(bytes, 14), 15);
    EXPECT_EQ(at<double>(bytes, 30), 1990.0);
    EXPECT_EQ(at<double>(bytes, 38), 2001.0);
    EXPECT_EQ(at<qint64>(bytes, 22), 5);
    // Five pings and nothing before them, since no planned line was set.
    EXPECT_EQ(recordKinds(bytes).size(), 5u);
    EXPECT_EQ(exporter.writtenFiles(), QStringList { m_dir.filePath("line2.all.tvlres") });
}

TEST_F(ExporterTvlResTest, NoValidPingMakesNoFile)
{
    ExporterTvlRes exporter(0, 0, false, "");
    exporter.setContext(nullptr, nullptr, m_out, rawPath("line3.all"));
    std::vector<PingRecord> none;
    EXPECT_FALSE(exporter.exportPings(none, m_progress));
    auto invalid = makePings(2, 3, 10.0);
    for (auto &ping : invalid)
        ping.valid = 0;
    EXPECT_FALSE(exporter.exportPings(invalid, m_progress));
    // Even a successful end must not leave a file holding only a header.
    exporter.finish(true);
    EXPECT_FALSE(QFile::exists(m_dir.filePath("line3.all.tvlres")));
    EXPECT_TRUE(exporter.writtenFiles().isEmpty());
}

TEST_F(ExporterTvlResTest, EarlierResultIsReplacedOnlyWhenTheSessionSucceeds)
{
    const QString existing = m_dir.filePath("line4.all.tvlres");
    const QByteArray earlier("registered by a project");
    // Failure and success each begin with the earlier file written afresh, so neither pass depends
    // on the other.
    for (const bool succeeded : { false, true }) {
        SCOPED_TRACE(succeeded);
        {
            QFile file(existing);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(earlier);
        }
        ExporterTvlRes exporter(0, 0, false, "");
        exporter.setContext(nullptr, nullptr, m_out, rawPath("line4.all"));
        auto pings = makePings(2, 3, 10.0);
        EXPECT_TRUE(exporter.exportPings(pings, m_progress));
        EXPECT_TRUE(exporter.exportPings(pings, m_progress));
        // Until the session ends, the earlier file is whole.
        EXPECT_EQ(readAll(existing), earlier);
        exporter.finish(succeeded);
        const QByteArray bytes = readAll(existing);
        if (succeeded) {
            EXPECT_EQ(bytes.left(8), QByteArray("TVL RES\0", 8));
            // The same two pings exported twice count as 4, so the file that replaces the earlier
            // one holds both blocks.
            EXPECT_EQ(at<qint64>(bytes, 22), 4);
            EXPECT_EQ(exporter.writtenFiles(), QStringList { existing });
        } else {
            EXPECT_EQ(bytes, earlier);
            EXPECT_TRUE(exporter.writtenFiles().isEmpty());
        }
        // Neither ending may leave a partial file behind.
        EXPECT_EQ(QDir(m_out).entryList({ "*.part" }, QDir::Files), QStringList {});
    }
}

TEST_F(ExporterTvlResTest, DestroyedWithoutAnEndTheSessionLeavesNoFile)
{
    {
        ExporterTvlRes exporter(0, 0, false, "");
        exporter.setContext(nullptr, nullptr, m_out, rawPath("line9.all"));
        auto pings = makePings(2, 3, 10.0);
        // The exporter now goes out of scope without finish(), which must count as a failed
        // session.
        EXPECT_TRUE(exporter.exportPings(pings, m_progress));
    }
    // The wildcard also catches a temporary file whose name begins with that of the raw file.
    EXPECT_EQ(QDir(m_out).entryList({ "line9*" }, QDir::Files), QStringList {});
}

TEST_F(ExporterTvlResTest, SameRawNameFromTwoFoldersGetsTwoFiles)
{
    QDir(m_dir.path()).mkpath("day1");
    QDir(m_dir.path()).mkpath("day2");
    ExporterTvlRes exporter(0, 0, false, "");
    for (const char *day : { "day1/line1.all", "day2/line1.all" }) {
        // Moving on to the next raw file needs no finish() in between; the one call below ends the
        // session for both.
        exporter.setContext(nullptr, nullptr, m_out, m_dir.filePath(day));
        auto pings = makePings(1, 3, 10.0);
        EXPECT_TRUE(exporter.exportPings(pings, m_progress));
    }
    exporter.finish(true);
    // ".all" stays in the name, so the number follows it, and it goes to the file that came
    // second.
    const QStringList expected { m_dir.filePath("line1.all.tvlres"),
        m_dir.filePath("line1.all_2.tvlres") };
    EXPECT_EQ(exporter.writtenFiles(), expected);
    // The name returned is that of the latest raw file.
    EXPECT_EQ(exporter.getOutputName(), expected[1]);
    for (const QString &path : expected)
        EXPECT_EQ(at<qint64>(readAll(path), 22), 1);
}

TEST_F(ExporterTvlResTest, PingsAreNumberedInTheOrderWritten)
{
    ExporterTvlRes exporter(0, 3, false, "C_");
    exporter.setContext(nullptr, nullptr, m_out, rawPath("line5.tvlraw"));
    // Five beams here and one in the next block, so the beam count tells which ping is read back,
    // whatever its number.
    auto pings = makePings(1, 5, 10.0);
    auto single = makePings(1, 1, 11.0);
    EXPECT_TRUE(exporter.exportPings(pings, m_progress));
    EXPECT_TRUE(exporter.exportPings(single, m_progress));
    exporter.finish(true);
    const QString path = m_dir.filePath("C_line5.tvlres");
    EXPECT_EQ(exporter.writtenFiles(), QStringList { path });

    Tvl::Decode::ResultFileReader reader(Tvl::Decode::FileType::TvlResult, false);
    ASSERT_TRUE(reader.open(path));
    Tvl::Data::PingResult ping;
    ASSERT_TRUE(reader.readNextPing(ping));
    ASSERT_EQ(ping.beams.size(), 5u);
    EXPECT_EQ(ping.pingNumber, 1);
    ASSERT_TRUE(reader.readNextPing(ping));
    ASSERT_EQ(ping.beams.size(), 1u);
    // The number runs on from block to block instead of starting again at 1.
    EXPECT_EQ(ping.pingNumber, 2);
}

TEST_F(ExporterTvlResTest, OwnRawFileIsCopiedBesideTheResultOnce)
{
    QDir(m_dir.path()).mkpath("out");
    // Apart from the raw folder, so that a copy cannot be mistaken for its source.
    const QString out = m_dir.filePath("out");
    {
        // The three files close at the end of this block, which puts their bytes on disk before
        // the exporter looks for them.
        QFile raw(rawPath("line6.tvlraw"));
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
        raw.write("raw bytes");
        QFile there(QDir(out).filePath("line7.tvlraw"));
        ASSERT_TRUE(there.open(QIODevice::WriteOnly));
        there.write("kept");
        QFile other(rawPath("line7.tvlraw"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("new");
    }
    ExporterTvlRes exporter(0, 0, true, "");
    // The first name is not in the own format, but line6.tvlraw lies beside it and is the one
    // copied.
    for (const char *name : { "line6.all", "line7.tvlraw" }) {
        exporter.setContext(nullptr, nullptr, out, rawPath(name));
        auto pings = makePings(1, 3, 10.0);
        EXPECT_TRUE(exporter.exportPings(pings, m_progress));
    }
    exporter.finish(true);
    EXPECT_EQ(readAll(QDir(out).filePath("line6.tvlraw")), QByteArray("raw bytes"));
    // The output folder already had a file of this name, and the copy must not overwrite it.
    EXPECT_EQ(readAll(QDir(out).filePath("line7.tvlraw")), QByteArray("kept"));
}
