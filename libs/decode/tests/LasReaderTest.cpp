#include "decode/las/LasReader.h"

#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/las/LasHeader.h"
#include "decode/las/LaszipPointSource.h"
#include "decode/registry/ReaderFactory.h"
#include "util/MappedFile.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include <sys/resource.h>

using Tvl::Data::PingResult;
using Tvl::Decode::LasReader;

namespace {

// Fixtures written by tests/data/las/make_las.py from the public layout.
QString lasPath(const char *name)
{
    return QStringLiteral(TVL_TEST_DATA_DIR "/las/") + QString::fromLatin1(name);
}

std::vector<size_t> pingSizes(LasReader &reader)
{
    std::vector<size_t> sizes;
    PingResult ping;
    while (reader.readNextPing(ping))
        sizes.push_back(ping.beams.size());
    return sizes;
}

} // namespace

TEST(LasReaderTest, WeekTimeFileIsCutBySpacing)
{
    auto reader = Tvl::Decode::createResultFileReader(
        Tvl::Decode::FileType::Las, Tvl::Decode::ResultReaderOptions());
    ASSERT_NE(nullptr, reader);
    ASSERT_TRUE(reader->open(lasPath("format1_week.las")));
    PingResult ping;
    ASSERT_TRUE(reader->readNextPing(ping));
    // The first line change comes before 51 distances; the short fourth line stays with the
    // fifth (fewer than 31 points).
    ASSERT_EQ(80u, ping.beams.size());
    EXPECT_EQ(1, ping.pingNumber);
    EXPECT_EQ(0, ping.storedRecordPosition);
    EXPECT_EQ(80 * 28, ping.recordLength);
    EXPECT_EQ(0x420, ping.flags & 0x620);
    const auto &first = ping.beams.front();
    EXPECT_DOUBLE_EQ(500000.0, first.easting);
    EXPECT_DOUBLE_EQ(5800000.0, first.northing);
    EXPECT_DOUBLE_EQ(-12.5, first.height);
    EXPECT_EQ(100.0f, first.intensity);
    EXPECT_EQ(2, first.classification);
    EXPECT_EQ(1, first.beamNumber);
    EXPECT_EQ(0, first.flags & 0x03);
    // Withheld: rejected, its class kept.
    EXPECT_EQ(0x03, ping.beams[5].flags & 0x0F);
    EXPECT_EQ(2, ping.beams[5].classification);
    // 123456789.0 adjusted GPS seconds, 17 leap seconds then: 2015-08-12 23:19:32 UTC.
    const double expected
        = QDateTime(QDate(2015, 8, 12), QTime(23, 19, 32), Qt::UTC).toMSecsSinceEpoch() / 1000.0;
    EXPECT_NEAR(expected, ping.time, 1e-6);

    std::vector<size_t> rest;
    while (reader->readNextPing(ping))
        rest.push_back(ping.beams.size());
    EXPECT_EQ((std::vector<size_t> { 40, 50 }), rest);
    EXPECT_EQ(100, reader->progressPercent());
}

TEST(LasReaderTest, AdjustedTimeFileIsCutByTimeWithColour)
{
    LasReader reader;
    ASSERT_TRUE(reader.open(lasPath("format3_adjusted.las")));
    EXPECT_TRUE(reader.header().usesGpsTimeSegmenting());
    PingResult ping;
    ASSERT_TRUE(reader.readNextPing(ping));
    ASSERT_EQ(5u, ping.beams.size());
    EXPECT_EQ(0x12ABFF, ping.beams[0].value32);
    EXPECT_EQ(0x620, ping.flags & 0x620);
    EXPECT_EQ((std::vector<size_t> { 5, 5 }), pingSizes(reader));
}

TEST(LasReaderTest, Version14CountsAndFlags)
{
    LasReader reader;
    ASSERT_TRUE(reader.open(lasPath("format6_v14.las")));
    EXPECT_EQ(3u, reader.pointTotal());
    PingResult ping;
    ASSERT_TRUE(reader.readNextPing(ping));
    ASSERT_EQ(3u, ping.beams.size());
    EXPECT_EQ(0, ping.beams[0].flags & 0x01);
    EXPECT_EQ(0x03, ping.beams[1].flags & 0x03);
    EXPECT_EQ(3, ping.beams[2].classification);
}

TEST(LasReaderTest, EmptyTruncatedAndForeignFiles)
{
    LasReader reader;
    ASSERT_TRUE(reader.open(lasPath("empty.las")));
    EXPECT_TRUE(pingSizes(reader).empty());
    EXPECT_EQ(0, reader.progressPercent());

    EXPECT_FALSE(reader.open(lasPath("missing.las")));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(reader.open(lasPath("make_las.py")));
    EXPECT_EQ(QStringLiteral("not a LAS file"), reader.errorString());

    // Cut inside the 11th point: ten points arrive, then reading ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile source(lasPath("format1_week.las"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString cut = dir.filePath(QStringLiteral("cut.las"));
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(source.read(227 + 10 * 28 + 5));
    out.close();
    ASSERT_TRUE(reader.open(cut));
    EXPECT_EQ((std::vector<size_t> { 10 }), pingSizes(reader));
}

namespace {

// The week-time file made large enough to be mapped: points of zeros after its own. 227 header
// bytes, then records of 28 bytes; the point count at byte 107.
QString largeWeekFile(const QTemporaryDir &dir)
{
    QFile fixture(lasPath("format1_week.las"));
    if (!fixture.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = fixture.readAll();
    if (bytes.size() < 227)
        return QString();
    const qint64 points = (Tvl::Util::MappedFile::defaultThreshold + 8192) / 28;
    const quint32 count = qToLittleEndian(quint32(points));
    bytes.replace(107, 4, reinterpret_cast<const char *>(&count), 4);
    const QString path = dir.filePath(QStringLiteral("large.las"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
        || !file.resize(227 + points * 28))
        return QString();
    return path;
}

} // namespace

// The week-time file made large enough to be mapped (points of zeros after its own), then cut
// by another program while read: on the page boundary inside its third line, or where its 101st
// point starts inside a page (the rest of that page then reads as zeros without a fault). The
// points before the cut are read, the zeros after it are no points, the reading ends there and
// the user is told from where.
TEST(LasReaderTest, AFileCutByAnotherProgramWhileMappedEndsAtTheCut)
{
    struct Cut
    {
        qint64 size;
        std::vector<size_t> pings;
        qint64 firstNotRead;
    };
    const Cut cuts[] = {
        // 138 points end before byte 4096: 40 of the second line, 18 of the third; the 139th
        // point's record is at 227 + 138 * 28.
        { 4096, { 40, 18 }, 4091 },
        // 20 points of the second line before the cut.
        { 227 + 100 * 28, { 20 }, 3027 },
    };
    for (const Cut &cut : cuts) {
        SCOPED_TRACE(cut.size);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = largeWeekFile(dir);
        ASSERT_FALSE(path.isEmpty());
        LasReader reader;
        ASSERT_TRUE(reader.open(path));
        PingResult ping;
        ASSERT_TRUE(reader.readNextPing(ping));
        ASSERT_EQ(80u, ping.beams.size());
        ASSERT_TRUE(QFile::resize(path, cut.size));
        EXPECT_EQ(cut.pings, pingSizes(reader));
        EXPECT_EQ(reader.readError(),
            path
                + QStringLiteral(" changed while it was read (cut shorter, or its disk went away): "
                                 "the pings from byte %1 on were not read")
                      .arg(cut.firstNotRead));
    }
}

// A LAS file past the size from which it is mapped, opened where the address space has no
// room left for the mapping (a limit just above what the process holds): the reader says that
// memory is what it lacked.
TEST(LasReaderTest, AFileWithoutRoomToBeMappedSaysSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = largeWeekFile(dir);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EXIT(
        {
            QFile status(QStringLiteral("/proc/self/status"));
            qint64 held = 0;
            if (status.open(QIODevice::ReadOnly)) {
                for (const QByteArray &line : status.readAll().split('\n')) {
                    if (line.startsWith("VmSize:"))
                        held = line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
                }
            }
            rlimit limit {};
            getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = rlim_t(held + 64 * 1024 * 1024);
            setrlimit(RLIMIT_AS, &limit);
            LasReader reader;
            const bool opened = reader.open(path);
            std::fprintf(stderr, "opened %d: %s\n", int(opened), qPrintable(reader.errorString()));
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "opened 0: LAS file cannot be read: Cannot allocate memory");
}

TEST(LasReaderTest, HeldPointNeverStartsTheNextFile)
{
    LasReader reader;
    ASSERT_TRUE(reader.open(lasPath("format1_week.las")));
    PingResult ping;
    ASSERT_TRUE(reader.readNextPing(ping)); // the next line's first point is now held
    ASSERT_TRUE(reader.open(lasPath("format3_adjusted.las")));
    ASSERT_TRUE(reader.readNextPing(ping));
    ASSERT_EQ(5u, ping.beams.size());
    EXPECT_DOUBLE_EQ(-3.0, ping.beams[0].height);
    EXPECT_EQ(1, ping.pingNumber);
}

TEST(LasReaderTest, CompressedFilesNeedLaszip)
{
    if (Tvl::Decode::LaszipPointSource::isLibraryAvailable())
        GTEST_SKIP() << "LASzip is installed here";
    LasReader reader;
    EXPECT_FALSE(reader.open(lasPath("compressed.laz")));
    EXPECT_EQ(QStringLiteral("LASzip library not available"), reader.errorString());
    EXPECT_FALSE(reader.isOpen());
}

TEST(LasReaderTest, HeaderHelpers)
{
    EXPECT_EQ(0x501, Tvl::Decode::lasPointFlags(2));
    EXPECT_EQ(0x501, Tvl::Decode::lasPointFlags(10));
    EXPECT_EQ(0x500, Tvl::Decode::lasPointFlags(1));
    EXPECT_EQ(0x500, Tvl::Decode::lasPointFlags(6));
    Tvl::Decode::LasHeader header;
    header.globalEncoding = 1;
    for (const int format : { 0, 2 }) {
        header.pointFormat = format;
        EXPECT_FALSE(header.usesGpsTimeSegmenting()) << format;
    }
    header.pointFormat = 1;
    EXPECT_TRUE(header.usesGpsTimeSegmenting());
    header.globalEncoding = 0;
    EXPECT_FALSE(header.usesGpsTimeSegmenting());
    // Leap seconds by the date: 13 in 2005, 18 from 2017.
    const double t2005 = QDateTime(QDate(2005, 6, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    EXPECT_DOUBLE_EQ(t2005, Tvl::Decode::lasGpsTimeToUnixSeconds(t2005 - 315964800.0 - 1e9 + 13));
    const double t2020 = QDateTime(QDate(2020, 6, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    EXPECT_DOUBLE_EQ(t2020, Tvl::Decode::lasGpsTimeToUnixSeconds(t2020 - 315964800.0 - 1e9 + 18));
}

// A damaged point's time far outside any date, or not a number, converts without undefined
// behaviour: the huge stays huge (18 leap seconds vanish in its precision), NaN stays NaN.
TEST(LasReaderTest, GpsTimeOutsideTheDateRangeConverts)
{
    for (const double huge : { 3.97341e149, -3.97341e149 }) {
        SCOPED_TRACE(huge);
        EXPECT_DOUBLE_EQ(huge, Tvl::Decode::lasGpsTimeToUnixSeconds(huge));
    }
    EXPECT_TRUE(
        std::isnan(Tvl::Decode::lasGpsTimeToUnixSeconds(std::numeric_limits<double>::quiet_NaN())));
}
