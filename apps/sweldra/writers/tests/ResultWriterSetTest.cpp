/*
 * Runs imports through a ResultWriterSet and checks the result file it leaves, its statistics and
 * what its calls return. The order is open, writePing for each ping, then close; importFile does
 * this for a result file on disk, while other tests pass pings from memory under an input name
 * that need not exist. The options decide the file's fate: with those that change nothing it is
 * left alone or copied byte for byte, otherwise new records are written. Separate project and
 * source folders allow imports both in place and from elsewhere.
 */
#include "writers/ResultWriterSet.h"
#include "writers/WriterTvlRes.h"

#include "WriterFixtures.h"

#include "decode/files/TvlFileHeader.h"
#include "store/SpatialTree.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

using namespace Tvl::MbeProc::SWShared;
using WriterFixtures::makePing;

namespace {

// 2026-03-04 00:00:00 UTC and two pings on 2024-05-06 at 10:20:30.25 and 23:59:59.
constexpr double overruleDate = 1772582400.0;
constexpr double pingTime1 = 1714990830.25;
// One second before midnight, so a date change that ran even a second late would put this ping on
// the next day.
constexpr double pingTime2 = 1715039999.0;

// Runs the sha256sum command and keeps its output up to the first blank, which is the digest.
// Without output, as when the tool or the file is missing, the result is empty, and two empty
// results compare equal.
QString sha256(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("sha256sum"), { path });
    process.waitForFinished(10000);
    return QString::fromLatin1(process.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
}

// Three beams and two, five in all, with the second ping 10 to the east of the first. The counts,
// heights and area test below rest on these numbers.
std::vector<Tvl::Data::PingResult> twoPings()
{
    return { makePing(pingTime1, 1000.0, 2000.0,
                 { { { 1001.0, 2001.0 }, -10.0 }, { { 1003.0, 2001.0 }, -10.5 },
                     { { 1003.0, 2004.0 }, -11.25 } }),
        makePing(pingTime2, 1010.0, 2000.0,
            { { { 1011.0, 2002.0 }, -12.0 }, { { 1014.0, 2002.0 }, -12.5 } }) };
}

// What one import came to. closed stays false when the input cannot be opened, since close() is
// then not called.
struct ImportRun
{
    bool closed = false;
    std::vector<WriterOpenResult> opened;
    int accepted = 0;
};

ImportRun importFile(ResultWriterSet &set, const QString &input)
{
    ImportRun run;
    // The set opens before the input is read, so when both share a name the set must leave the old
    // file readable until the last ping.
    run.opened = set.open({}, {});
    Tvl::Decode::ResultFileReader reader(1, true);
    if (!reader.open(input))
        return run;
    Tvl::Data::PingResult ping;
    while (reader.readNextPing(ping))
        run.accepted += set.writePing(ping) ? 1 : 0;
    // The input is let go before the set closes, because the output may have to take the input's
    // own name.
    reader.close();
    run.closed = set.close(Tvl::Decode::TvlHeaderSystems());
    return run;
}

class ResultWriterSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Both folders lie in the temporary one, so they vanish with it after each test.
        m_project = m_dir.filePath(QStringLiteral("project"));
        m_source = m_dir.filePath(QStringLiteral("source"));
        ASSERT_TRUE(QDir().mkpath(m_project));
        ASSERT_TRUE(QDir().mkpath(m_source));
    }

    QTemporaryDir m_dir;
    QString m_project;
    QString m_source;
};

// Type 1 input loses its tvlres suffix before the extension is added; the other types keep their
// full name. Only the last suffix goes: a.qpd.tvlres gives a.qpd.filegrid.
TEST(WriterOutputPath, NamesAfterTheInput)
{
    struct Case
    {
        const char *input;
        int type;
        const char *extension;
        const char *expected;
    };
    const Case cases[] = {
        { "/d/line1.all", 5, "tvlres", "/p/line1.all.tvlres" },
        { "/d/line1.tvlres", 1, "tvlres", "/p/line1.tvlres" },
        { "/d/line1.tvlres", 1, "hull", "/p/line1.hull" },
        { "/d/a.b.gsf", 4, "spatial", "/p/a.b.gsf.spatial" },
        { "/d/a.qpd.tvlres", 1, "filegrid", "/p/a.qpd.filegrid" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(writerOutputPath(QStringLiteral("/p"), QString::fromLatin1(c.input), c.type,
                      QString::fromLatin1(c.extension)),
            QString::fromLatin1(c.expected))
            << c.input;
    }
}

// Input and output are one path here and the default options change nothing, so the file must stay
// as it is while the other writers still do their work.
TEST_F(ResultWriterSetTest, NeutralImportInTheProjectFolderLeavesTheFile)
{
    const QString file = m_project + QStringLiteral("/line1.tvlres");
    ASSERT_TRUE(WriterFixtures::writeResultFile(file, twoPings()));
    const QString before = sha256(file);
    // A SHA-256 digest has 64 hex digits. This proves that the tool ran; without it the comparison
    // below could hold between two empty strings.
    ASSERT_EQ(before.size(), 64);
    // Read before the import, so the positions and lengths are those of the untouched file.
    const std::vector<Tvl::Data::PingResult> original = WriterFixtures::readResultFile(file);

    ResultWriterSet set(file, 1, nullptr, m_project, PointImportOptions(), WriterKind::All);
    const ImportRun run = importFile(set, file);
    EXPECT_TRUE(run.closed);
    EXPECT_EQ(set.outputPath(), file);
    EXPECT_EQ(sha256(file), before);
    EXPECT_EQ(set.statistics().pingCount, 2u);
    EXPECT_EQ(set.statistics().pointCount, 5u);
    // The index points at the records of the file as it is.
    const auto values = set.indexTree()->values();
    ASSERT_EQ(values.size(), 2u);
    for (const auto &value : values) {
        // The order of the tree's values is not relied on: each is looked up among all the
        // records.
        const bool known = std::any_of(original.begin(), original.end(), [&](const auto &ping) {
            return uint64_t(ping.recordPosition) == value.record.position
                && uint32_t(ping.recordLength) == value.record.size;
        });
        EXPECT_TRUE(known) << value.record.position;
    }
}

TEST_F(ResultWriterSetTest, NeutralImportThroughALinkKeepsTheSource)
{
    // The project's name for the file is a link to it: the same file, under another name.
    const QString real = m_source + QStringLiteral("/line1.tvlres");
    ASSERT_TRUE(WriterFixtures::writeResultFile(real, twoPings()));
    const QString before = sha256(real);
    const QString linked = m_project + QStringLiteral("/line1.tvlres");
    // The output path is now another string than the input path but leads to the same file.
    // Comparing the strings would miss that, and writing through the link would overwrite the
    // source being read.
    ASSERT_TRUE(QFile::link(real, linked));
    ResultWriterSet set(real, 1, nullptr, m_project, PointImportOptions(), WriterKind::ResultFile);
    EXPECT_TRUE(importFile(set, real).closed);
    EXPECT_TRUE(QFileInfo::exists(real));
    EXPECT_EQ(sha256(real), before);
}

TEST_F(ResultWriterSetTest, NeutralImportFromElsewhereCopiesWithTheRawFile)
{
    const QString input = m_source + QStringLiteral("/line1.tvlres");
    ASSERT_TRUE(WriterFixtures::writeResultFile(input, twoPings()));
    // A companion with the input's base name. Its content need not be valid, as only the copied
    // bytes are compared.
    QFile raw(m_source + QStringLiteral("/line1.tvlraw"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write("raw bytes");
    raw.close();
    ResultWriterSet set(input, 1, nullptr, m_project, PointImportOptions(), WriterKind::All);
    EXPECT_TRUE(importFile(set, input).closed);
    EXPECT_EQ(set.outputPath(), m_project + QStringLiteral("/line1.tvlres"));
    EXPECT_EQ(sha256(set.outputPath()), sha256(input));
    EXPECT_EQ(sha256(m_project + QStringLiteral("/line1.tvlraw")), sha256(raw.fileName()));
    // Once the import is closed, nothing may be left under the .part name.
    EXPECT_FALSE(QFileInfo::exists(m_project + QStringLiteral("/line1.tvlres.part")));
}

TEST_F(ResultWriterSetTest, HeightFactorTwoRewritesTheProjectFileInPlace)
{
    const QString file = m_project + QStringLiteral("/line1.tvlres");
    ASSERT_TRUE(WriterFixtures::writeResultFile(file, twoPings()));
    PointImportOptions options;
    // Doubled heights rule out leaving or copying the file, so its records are written anew
    // although the input is the very file to be replaced.
    options.heightScaleFactor = 2.0;
    ResultWriterSet set(file, 1, nullptr, m_project, options, WriterKind::All);
    const ImportRun run = importFile(set, file);
    EXPECT_TRUE(run.closed);
    EXPECT_EQ(run.accepted, 2);
    EXPECT_EQ(set.outputPath(), file);
    const std::vector<Tvl::Data::PingResult> pings = WriterFixtures::readResultFile(file);
    ASSERT_EQ(pings.size(), 2u);
    // The heights of twoPings times 2: -11.25 becomes -22.5.
    const std::vector<std::vector<double>> expected { { -20.0, -21.0, -22.5 }, { -24.0, -25.0 } };
    for (size_t p = 0; p < 2; ++p) {
        ASSERT_EQ(pings[p].beams.size(), expected[p].size());
        for (size_t b = 0; b < expected[p].size(); ++b)
            EXPECT_NEAR(pings[p].beams[b].height, expected[p][b], 1e-4);
    }
    // The new records are where the index says.
    for (const auto &value : set.indexTree()->values()) {
        // The positions are compared with the file as reread after the import. An index still
        // pointing into the old file would fail here.
        const bool known = std::any_of(pings.begin(), pings.end(), [&](const auto &ping) {
            return uint64_t(ping.recordPosition) == value.record.position;
        });
        EXPECT_TRUE(known);
    }
    QFile header(file);
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    const QByteArray bytes = header.read(256);
    const auto decoded = Tvl::Decode::TvlFileHeader::decode(bytes.constData(), bytes.size());
    // The header's totals must agree with the new records: 2 pings, 3 + 2 soundings, and the times
    // of the first and last ping.
    EXPECT_EQ(decoded.recordCount, 2);
    EXPECT_EQ(decoded.soundingCount, 5);
    EXPECT_DOUBLE_EQ(decoded.firstTime, pingTime1);
    EXPECT_DOUBLE_EQ(decoded.lastTime, pingTime2);
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".part")));
}

TEST_F(ResultWriterSetTest, DateModeOneKeepsTheTimeOfDay)
{
    const QString input = m_source + QStringLiteral("/line1.tvlres");
    ASSERT_TRUE(WriterFixtures::writeResultFile(input, twoPings()));
    PointImportOptions options;
    options.heightScaleFactor = 2.0;
    // Mode 1 replaces the date and keeps the clock: 10 * 3600 + 20 * 60 + 30.25 = 37,230.25
    // seconds after the given midnight for the first ping, 86,399 for the second.
    options.overruleDateMode = 1;
    options.overruleDateTime = overruleDate;
    ResultWriterSet set(input, 1, nullptr, m_project, options, WriterKind::All);
    EXPECT_TRUE(importFile(set, input).closed);
    const std::vector<Tvl::Data::PingResult> pings
        = WriterFixtures::readResultFile(set.outputPath());
    ASSERT_EQ(pings.size(), 2u);
    // 10:20:30.25 and 23:59:59 on 2026-03-04.
    EXPECT_DOUBLE_EQ(pings[0].time, overruleDate + 37230.25);
    EXPECT_DOUBLE_EQ(pings[1].time, overruleDate + 86399.0);
    // The statistics must use the changed time, not the one read from the input.
    EXPECT_DOUBLE_EQ(set.statistics().firstTime, overruleDate + 37230.25);
}

TEST_F(ResultWriterSetTest, DateModeTwoGivesEveryPingTheInstant)
{
    PointImportOptions options;
    // Mode 2 drops the pings' own times. The two are over 13 hours apart, yet both get the given
    // instant, so first and last time coincide.
    options.overruleDateMode = 2;
    options.overruleDateTime = overruleDate + 5.0;
    ResultWriterSet set(m_source + QStringLiteral("/a.all"), 5, nullptr, m_project, options,
        WriterKind::ResultFile);
    set.open({}, {});
    // The temporary vector lives until the loop ends, so these references stay valid.
    for (Tvl::Data::PingResult &ping : twoPings())
        ASSERT_TRUE(set.writePing(ping));
    ASSERT_TRUE(set.close(Tvl::Decode::TvlHeaderSystems()));
    EXPECT_DOUBLE_EQ(set.statistics().firstTime, overruleDate + 5.0);
    EXPECT_DOUBLE_EQ(set.statistics().lastTime, overruleDate + 5.0);
}

TEST_F(ResultWriterSetTest, PingOutsideTheAreaIsDroppedAndNotCounted)
{
    const QString input = m_source + QStringLiteral("/line1.all");
    PointImportOptions options;
    options.insideArea = true;
    // A box from (1000, 2000) to (1005, 2010). The first ping's beams, at x 1001 to 1003, are
    // inside; the second's, at 1011 and 1014, are outside.
    for (const auto &p : { std::make_pair(1000.0, 2000.0), std::make_pair(1005.0, 2000.0),
             std::make_pair(1005.0, 2010.0), std::make_pair(1000.0, 2010.0) })
        options.areaPolygon.addPoint(Tvl::Math::Point3D(p.first, p.second));
    ResultWriterSet set(input, 5, nullptr, m_project, options, WriterKind::All);
    set.open({}, {});
    std::vector<Tvl::Data::PingResult> pings = twoPings();
    EXPECT_TRUE(set.writePing(pings[0]));
    // A dropped ping is no failure of the import: writePing returns false, but close() still
    // returns true.
    EXPECT_FALSE(set.writePing(pings[1]));
    EXPECT_TRUE(set.close(Tvl::Decode::TvlHeaderSystems()));
    EXPECT_EQ(set.statistics().pingCount, 1u);
    EXPECT_EQ(set.statistics().pointCount, 3u);
    EXPECT_EQ(set.outputPath(), m_project + QStringLiteral("/line1.all.tvlres"));
    // The type written is 1 although the input was type 5, so the file keeps .all in its name and
    // gains .tvlres.
    EXPECT_EQ(set.fileTypeWritten(), 1);
    EXPECT_EQ(WriterFixtures::readResultFile(set.outputPath()).size(), 1u);
}

TEST_F(ResultWriterSetTest, RejectedAndZeroBeamsGoUnlessKept)
{
    PointImportOptions options;
    options.includeRejected = false;
    ResultWriterSet set(
        m_source + QStringLiteral("/a.all"), 5, nullptr, m_project, options, WriterKind::Track);
    set.open({}, {});
    // One good beam, one with zero position and height, and one marked rejected below: just the
    // first may count.
    Tvl::Data::PingResult ping = makePing(pingTime1, 1000.0, 2000.0,
        { { { 1001.0, 2001.0 }, -10.0 }, { { 0.0, 0.0 }, 0.0 }, { { 1003.0, 2004.0 }, -11.0 } });
    ping.beams[2].flags = Tvl::Data::PingResult::BeamFlagRejected;
    EXPECT_TRUE(set.writePing(ping));
    EXPECT_EQ(set.statistics().pointCount, 1u);
    Tvl::Data::PingResult onlyRejected
        = makePing(pingTime2, 1000.0, 2000.0, { { { 1001.0, 2001.0 }, -1.0 } });
    onlyRejected.beams[0].flags = Tvl::Data::PingResult::BeamFlagRejected;
    // Its one beam is removed, which leaves nothing to write, so the ping is refused and the count
    // stays at 1.
    EXPECT_FALSE(set.writePing(onlyRejected));
    EXPECT_EQ(set.statistics().pingCount, 1u);
}

TEST_F(ResultWriterSetTest, PingsWithoutTimeTakeTheFileCreationTime)
{
    ResultWriterSet set(m_source + QStringLiteral("/a.all"), 5, nullptr, m_project,
        PointImportOptions(), WriterKind::ResultFile);
    set.open({}, {});
    Tvl::Data::PingResult ping = makePing(0.0, 1000.0, 2000.0, { { { 1001.0, 2001.0 }, -10.0 } });
    // The 2 seconds of slack allow for a clock read in whole seconds and for the set having been
    // opened before this line, so that its file may be slightly older.
    const double before = double(QDateTime::currentSecsSinceEpoch()) - 2.0;
    ASSERT_TRUE(set.writePing(ping));
    ASSERT_TRUE(set.close(Tvl::Decode::TvlHeaderSystems()));
    const double after = double(QDateTime::currentSecsSinceEpoch()) + 2.0;
    EXPECT_EQ(set.statistics().firstTime, set.statistics().lastTime);
    EXPECT_GE(set.statistics().firstTime, before);
    EXPECT_LE(set.statistics().firstTime, after);
}

TEST_F(ResultWriterSetTest, UnopenableResultFileLeavesNoOutputPathButFeedsTheOthers)
{
    const QString missing = m_dir.filePath(QStringLiteral("no/such/folder"));
    ResultWriterSet set(m_source + QStringLiteral("/a.all"), 5, nullptr, missing,
        PointImportOptions(), WriterKind::ResultFile | WriterKind::Track);
    const auto opened = set.open({}, {});
    // One result comes back for each writer asked for, with the result file first.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_FALSE(opened[0].ok);
    EXPECT_TRUE(set.outputPath().isEmpty());
    Tvl::Data::PingResult ping
        = makePing(pingTime1, 1000.0, 2000.0, { { { 1001.0, 2001.0 }, -10.0 } });
    // The ping is accepted because the track can still take it.
    EXPECT_TRUE(set.writePing(ping));
    // close() reports failure as well, so a caller that passed over the results of open() still
    // learns of it.
    EXPECT_FALSE(set.close(Tvl::Decode::TvlHeaderSystems()));
}

TEST_F(ResultWriterSetTest, AnImportThatNeverClosesLeavesNoHalfFile)
{
    {
        // The inner scope destroys the set without close(), as an abandoned import would, so the
        // clean-up falls to destruction.
        ResultWriterSet set(m_source + QStringLiteral("/a.all"), 5, nullptr, m_project,
            PointImportOptions(), WriterKind::ResultFile);
        set.open({}, {});
        Tvl::Data::PingResult ping
            = makePing(pingTime1, 1000.0, 2000.0, { { { 1001.0, 2001.0 }, -10.0 } });
        set.writePing(ping);
    }
    // Listed once the set is gone. The folder must be empty, with no file under the final name or
    // the .part name.
    EXPECT_TRUE(QDir(m_project).entryList(QDir::Files).isEmpty());
}

} // namespace
