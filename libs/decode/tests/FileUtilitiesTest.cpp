/*
 * Checks the helpers that answer questions about whole recordings: which configuration, start
 * time, order or planned line a file holds. The files are written with the real writer and then
 * read back through the helpers, so a change in the file format on one side alone shows up here.
 * Each test gets its own temporary directory, and paths that were never written serve as the
 * missing-file cases.
 */
#include "decode/registry/FileUtilities.h"

#include "RawFileBuilder.h"

#include "decode/files/FileWriterTvl.h"
#include "decode/files/PlannedLine.h"
#include "decode/files/TvlFileHeader.h"
#include "math/CRSDef.h"
#include "math/StationedLine.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

using Tvl::Decode::FileWriterTvl;

namespace {

// 52.5 N 4.25 E; the checksum is the XOR of the text between "$" and "*".
const QByteArray gga(
    "$GPGGA,120000.00,5230.0000,N,00415.0000,E,4,12,0.8,10.0,M,45.0,M,1.0,0001*7B\r\n");
// 2026-12-18 12:00:00 UTC.
constexpr double noon = 1797595200.0;

class FileUtilitiesTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test works without a directory.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // A raw file with the configuration and one position packet.
    QString rawFileWithPosition(const char *name, double firstTime)
    {
        // The device id has to match the one in the position packet below, and the configuration
        // is written ahead of that packet.
        const auto configuration = RawFileBuilder::configurationWithDevices({ 3 });
        FileWriterTvl writer;
        // Not ASSERT_TRUE, which returns without a value and so cannot be used in a function that
        // returns a QString.
        EXPECT_TRUE(writer.openFile(path(name), true));
        Tvl::Decode::TvlFileHeader header;
        // 0.0 stands for no start time, which leaves the position packet at noon as the only
        // source of one.
        header.firstTime = firstTime;
        writer.writeHeader(header);
        writer.writeDataRecord(-1, 0, noon, RawFileBuilder::configurationBlock(configuration));
        writer.writeRawPacket(3, 10101, 107, noon, 100.0, gga);
        writer.writeHeader(header);
        writer.close();
        return path(name);
    }

    // Removed with its contents when the fixture is destroyed after each test, so the same file
    // names can be used again in other tests.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FileUtilitiesTest, FormatNumbersOfTheReaders)
{
    // The mapping is not one to one: 13 and 9 share format 8, and 1 and 6 share 99999.
    EXPECT_EQ(8, Tvl::Decode::resultReaderFormatNumber(13));
    EXPECT_EQ(8, Tvl::Decode::resultReaderFormatNumber(9));
    EXPECT_EQ(1, Tvl::Decode::resultReaderFormatNumber(24));
    EXPECT_EQ(99999, Tvl::Decode::resultReaderFormatNumber(1));
    EXPECT_EQ(99999, Tvl::Decode::resultReaderFormatNumber(6));
}

TEST_F(FileUtilitiesTest, ConfigurationGetsTheUtmZoneOfTheFirstPosition)
{
    const QString raw = rawFileWithPosition("a.tvlraw", 0.0);
    const auto configuration = Tvl::Decode::surveyConfigurationFromRawFile(raw, false, false);
    ASSERT_NE(nullptr, configuration);
    EXPECT_EQ(Tvl::Math::CRSDef::KindEpsg, configuration->geodeticSettings.mode);
    // Zone 31 follows from the longitude: 4.25 E lies in the six-degree zone from 0 to 6 E, and
    // 326 is the EPSG prefix for WGS 84 UTM north. The definition holds the bare digits, without
    // an "EPSG:" prefix.
    EXPECT_EQ(std::wstring(L"32631"), configuration->geodeticSettings.definition);
    EXPECT_NE(nullptr, configuration->devices.getDevice(3));

    EXPECT_NEAR(noon, Tvl::Decode::firstPositionTime(raw), 1.0);
    // A missing file gives 0.0, the same value as no start time, and not an error.
    EXPECT_EQ(0.0, Tvl::Decode::firstPositionTime(path("missing.tvlraw")));
    EXPECT_EQ(nullptr, Tvl::Decode::surveyConfigurationFromRawFile(path("x.doc"), false, false));

    bool flag = true;
    // Starts at -1 so that the 0 expected below proves that the call wrote it.
    int count = -1;
    int capabilities = 0;
    EXPECT_TRUE(Tvl::Decode::readRawFileInfo(raw, flag, count, capabilities));
    EXPECT_EQ(0, count);
    EXPECT_EQ(11, capabilities);
    EXPECT_FALSE(Tvl::Decode::readRawFileInfo(path("missing.tvlraw"), flag, count, capabilities));
}

TEST_F(FileUtilitiesTest, EqualStartTimesKeepBothFiles)
{
    const QString a = rawFileWithPosition("a.tvlraw", noon + 10.0);
    const QString b = rawFileWithPosition("b.tvlraw", noon + 10.0);
    const QString c = rawFileWithPosition("c.tvlraw", noon);
    // d has no start time in its header: its first position gives it.
    const QString d = rawFileWithPosition("d.tvlraw", 0.0);
    // By time, c and d are at noon, d through its packet, and a and b ten seconds later. Ties keep
    // the order of the input, which the second call shows by swapping both pairs.
    EXPECT_EQ((QStringList { c, d, a, b }), Tvl::Decode::sortFilesByStartTime({ a, b, c, d }));
    EXPECT_EQ((QStringList { d, c, b, a }), Tvl::Decode::sortFilesByStartTime({ d, b, c, a }));
}

TEST_F(FileUtilitiesTest, FilesWithoutStartTimesSortByFileTime)
{
    QStringList files;
    const int years[] = { 2020, 2010, 2015 };
    for (int i = 0; i < 3; ++i) {
        const QString name = path("") + QStringLiteral("f%1.txt").arg(i);
        RawFileBuilder::writeAll(name, "text\n");
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The years are out of step with the file names, so sorting by name or leaving the input
        // order would fail: 2010, 2015, 2020 means files 1, 2, 0.
        const QDateTime when(QDate(years[i], 1, 1), QTime(0, 0), Qt::UTC);
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
        // Both times are set alike, so the expected order does not depend on which of them is
        // read.
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileAccessTime));
        files.append(name);
    }
    EXPECT_EQ(
        (QStringList { files[1], files[2], files[0] }), Tvl::Decode::sortFilesByStartTime(files));
}

TEST_F(FileUtilitiesTest, ListAndHeaderHelpers)
{
    // The .hsx path gets its suffix replaced in the same directory, and the .xtf adds no entry.
    EXPECT_EQ((QStringList { QStringLiteral("/d/a.raw") }),
        Tvl::Decode::hsxCompanionRawFiles(
            { QStringLiteral("/d/a.hsx"), QStringLiteral("/d/b.xtf") }));
    EXPECT_TRUE(Tvl::Decode::containsQpdFile({ QStringLiteral("a.txt"), QStringLiteral("b.QPD") }));
    EXPECT_FALSE(Tvl::Decode::containsQpdFile({ QStringLiteral("a.txt") }));

    Tvl::Math::CRSDef crs;
    Tvl::Decode::setCrsDefEpsg(crs, 25832);
    EXPECT_EQ(Tvl::Math::CRSDef::KindEpsg, crs.kind);
    EXPECT_EQ(std::wstring(L"25832"), crs.definition);

    FileWriterTvl writer;
    ASSERT_TRUE(writer.openFile(path("r.tvlres"), false));
    Tvl::Decode::TvlFileHeader header;
    // Not 0, since 0 is also the answer for a file that is not there, as the second check below
    // shows.
    header.value79 = 5;
    writer.writeHeader(header);
    Tvl::Decode::PlannedLine line;
    Tvl::Math::PolyLine3D vertices;
    vertices.addPoint(Tvl::Math::Point3D(0.0, 0.0));
    // A 3-4-5 triangle: the line from (0, 0) to (30, 40) is exactly 50 long.
    vertices.addPoint(Tvl::Math::Point3D(30.0, 40.0));
    line.setVertices(vertices, 0.0);
    writer.writeRecord(line, noon);
    writer.close();
    EXPECT_EQ(5, Tvl::Decode::resultHeaderValue79(path("r.tvlres")));
    EXPECT_EQ(0, Tvl::Decode::resultHeaderValue79(path("a.tvlraw")));

    Tvl::Math::StationedLine planned;
    ASSERT_TRUE(Tvl::Decode::plannedLineOfResultFile(planned, path("r.tvlres")));
    EXPECT_DOUBLE_EQ(50.0, planned.totalLength());
    // Reuses the line filled above, so the empty segments show that a failed read also clears the
    // old contents.
    EXPECT_FALSE(Tvl::Decode::plannedLineOfResultFile(planned, path("none.tvlres")));
    EXPECT_TRUE(planned.segments().empty());

    double latitude = 1.0;
    double longitude = 1.0;
    // The file exists and can be read, but it holds only a planned line, which does not count as a
    // position.
    EXPECT_FALSE(Tvl::Decode::firstPositionOfFiles(
        latitude, longitude, { path("r.tvlres") }, Tvl::Decode::ResultReaderOptions()));
}
