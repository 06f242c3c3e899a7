/*
 * Reads small grid files through GDALGridReader and compares the soundings with known cells. One
 * grid row becomes one ping, and each cell that holds data becomes a beam at the cell centre.
 * Pings are numbered from 1 by row, even where a row is empty, while beam numbers run over the
 * cells that remain after those without data are left out. The end is told by the return value of
 * readNextPing, not by an empty ping.
 */
#include "decode/files/GDALGridReader.h"

#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/registry/ReaderFactory.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <vector>

using Tvl::Data::PingResult;
using Tvl::Decode::GDALGridReader;

namespace {

QString gridPath(const char *name)
{
    // TVL_TEST_DATA_DIR must be a string literal, because it is joined with the folder name at
    // compile time.
    return QStringLiteral(TVL_TEST_DATA_DIR "/grids/") + QString::fromLatin1(name);
}

struct Xyz
{
    double x;
    double y;
    double z;
};

// gdal_translate's XYZ listing of the grid, without its no-data cells.
std::vector<Xyz> referenceCells(const char *name, double noData)
{
    std::vector<Xyz> cells;
    QFile file(gridPath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    while (!file.atEnd()) {
        // simplified turns runs of blanks into one and drops the line end, so a cell line splits
        // into exactly three parts; any other line is passed over.
        const QStringList parts
            = QString::fromLatin1(file.readLine()).simplified().split(QLatin1Char(' '));
        if (parts.size() != 3)
            continue;
        const Xyz cell { parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble() };
        // An exact comparison is enough here: the no-data value is a whole number read from text,
        // with no arithmetic on it.
        if (cell.z != noData)
            cells.push_back(cell);
    }
    return cells;
}

} // namespace

TEST(GDALGridReaderTest, ChunkWidths)
{
    // A row is cut into as few chunks as keep the width near 256, and the last one takes the
    // remainder: 530 / 3 is 176 with 2 left over, giving 176, 176 and 178. A width of 256 stays
    // whole, 257 is split, and 0 gives no chunk.
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        { 1000, { 250, 250, 250, 250 } },
        { 300, { 150, 150 } },
        { 530, { 176, 176, 178 } },
        { 600, { 200, 200, 200 } },
        { 100, { 100 } },
        { 256, { 256 } },
        { 257, { 128, 129 } },
        { 0, {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.second, GDALGridReader::chunkWidths(c.first)) << c.first;
}

TEST(GDALGridReaderTest, CellCentresAsGdalListsThem)
{
    // Built through the factory, so the link from the file type to this reader is covered too.
    auto reader = Tvl::Decode::createResultFileReader(
        Tvl::Decode::FileType::GdalGrid, Tvl::Decode::ResultReaderOptions());
    ASSERT_NE(nullptr, reader);
    EXPECT_EQ(1, reader->formatNumber());
    ASSERT_TRUE(reader->open(gridPath("grid4x3.tif")));
    const std::vector<Xyz> expected = referenceCells("grid4x3.xyz", -9999.0);
    // Four by three cells less one without data.
    ASSERT_EQ(11u, expected.size());

    std::vector<Xyz> read;
    std::vector<size_t> perRow;
    // The same object takes every ping, so a reader that added beams without clearing the old ones
    // would spoil the counts per row.
    PingResult ping;
    int number = 0;
    while (reader->readNextPing(ping)) {
        EXPECT_EQ(++number, ping.pingNumber);
        EXPECT_EQ(0.0, ping.time);
        perRow.push_back(ping.beams.size());
        for (size_t i = 0; i < ping.beams.size(); ++i) {
            const auto &beam = ping.beams[i];
            // Beam numbers have no gap where a cell is left out; the easting tells where the beam
            // lies.
            EXPECT_EQ(int(i + 1), beam.beamNumber);
            read.push_back({ beam.easting, beam.northing, beam.height });
        }
    }
    // The missing cell is in the second row.
    EXPECT_EQ((std::vector<size_t> { 4, 3, 4 }), perRow);
    ASSERT_EQ(expected.size(), read.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_DOUBLE_EQ(expected[i].x, read[i].x) << i;
        EXPECT_DOUBLE_EQ(expected[i].y, read[i].y) << i;
        EXPECT_DOUBLE_EQ(expected[i].z, read[i].z) << i;
    }
    EXPECT_EQ(100, reader->progressPercent());
}

TEST(GDALGridReaderTest, ComplexCellsGiveTheirRealPart)
{
    GDALGridReader reader;
    ASSERT_TRUE(reader.open(gridPath("complex4x3.tif")));
    // The real parts match the plain grid, so its listing serves for both files.
    const std::vector<Xyz> expected = referenceCells("grid4x3.xyz", -9999.0);
    PingResult ping;
    size_t cell = 0;
    while (reader.readNextPing(ping)) {
        for (const auto &beam : ping.beams) {
            // Ends the test if the reader gives more cells than the listing has, before the index
            // runs past it.
            ASSERT_LT(cell, expected.size());
            // Negative depths: a magnitude would come out positive.
            EXPECT_DOUBLE_EQ(expected[cell++].z, beam.height);
        }
    }
    EXPECT_EQ(expected.size(), cell);
}

TEST(GDALGridReaderTest, NanCellsAreNoSoundings)
{
    GDALGridReader reader;
    ASSERT_TRUE(reader.open(gridPath("nan3x1.tif")));
    PingResult ping;
    ASSERT_TRUE(reader.readNextPing(ping));
    // One of the three cells is NaN and is dropped, though NaN never compares equal to anything, a
    // no-data value included.
    ASSERT_EQ(2u, ping.beams.size());
    EXPECT_DOUBLE_EQ(1.5, ping.beams[0].height);
    EXPECT_DOUBLE_EQ(2.5, ping.beams[1].easting);
    // The position of the ping itself has the easting of its last beam here.
    EXPECT_DOUBLE_EQ(2.5, ping.tdEasting);
    EXPECT_FALSE(reader.readNextPing(ping));
}

TEST(GDALGridReaderTest, RowWithoutDataGivesAnEmptyPing)
{
    GDALGridReader reader;
    ASSERT_TRUE(reader.open(gridPath("emptyrow3x2.tif")));
    PingResult ping;
    ASSERT_TRUE(reader.readNextPing(ping));
    EXPECT_EQ(3u, ping.beams.size());
    // A row without data still returns true and takes number 2, so a caller's loop does not stop
    // in the middle of a grid.
    ASSERT_TRUE(reader.readNextPing(ping));
    EXPECT_TRUE(ping.beams.empty());
    EXPECT_EQ(2, ping.pingNumber);
    EXPECT_FALSE(reader.readNextPing(ping));
}

TEST(GDALGridReaderTest, FilesGdalCannotOpen)
{
    GDALGridReader reader;
    EXPECT_FALSE(reader.open(gridPath("missing.tif")));
    EXPECT_FALSE(reader.isOpen());
    // This tries a text file, as opposed to the missing one above. After a failed open, reading
    // gives false and the progress stays at 0.
    EXPECT_FALSE(reader.open(gridPath("README.md")));
    PingResult ping;
    EXPECT_FALSE(reader.readNextPing(ping));
    EXPECT_EQ(0, reader.progressPercent());
}
