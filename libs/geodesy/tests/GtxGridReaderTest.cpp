#include "geodesy/GtxGridReader.h"

#include "math/Point3D.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using Tvl::GDALWrapper::GtxGridReader;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

namespace {

// Big-endian header (lat0, lon0, dLat, dLon, rows, columns) and values, row by row from the south.
QString writeGtx(const QString &path, double lat0, double lon0, double dLat, double dLon,
    qint32 rows, qint32 columns, const std::vector<float> &values)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::BigEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out << lat0 << lon0 << dLat << dLon << rows << columns;
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    for (float value : values)
        out << value;
    return path;
}

std::vector<float> threeByFour()
{
    // Row 2, column 1 is missing.
    return { 1, 2, 3, 4, 5, 6, 7, 8, 9, -88.8888f, 11, 12 };
}

} // namespace

TEST(GtxGridReaderTest, RowsSouthToNorthWithoutMissingNodes)
{
    QTemporaryDir dir;
    const QString path
        = writeGtx(dir.filePath("g.gtx"), 52.0, 3.0, 0.1, 0.1, 3, 4, threeByFour());
    GtxGridReader reader;
    EXPECT_FALSE(reader.isOpen());
    ASSERT_TRUE(reader.open(path));
    const int expectedCounts[] = { 4, 4, 3, 0 };
    const int expectedPercents[] = { 0, 33, 66, 100 };
    for (int i = 0; i < 4; ++i) {
        int32_t percent = -1;
        const PolyLine3D row = reader.readNextRow(percent);
        EXPECT_EQ(static_cast<int>(row.count()), expectedCounts[i]) << i;
        EXPECT_EQ(percent, expectedPercents[i]) << i;
        if (i == 2) {
            EXPECT_DOUBLE_EQ(row.points()[1].x, 3.2); // column 1 left out
            EXPECT_NEAR(row.points()[1].y, 52.2, 1e-12);
            EXPECT_FLOAT_EQ(static_cast<float>(row.points()[1].z), 11.0f);
        }
    }
    ASSERT_TRUE(reader.rewind());
    int32_t percent = -1;
    EXPECT_EQ(reader.readNextRow(percent).count(), 4u);
    reader.close();
    EXPECT_FALSE(reader.rewind());
}

TEST(GtxGridReaderTest, ProjectedAndClipped)
{
    QTemporaryDir dir;
    const QString path
        = writeGtx(dir.filePath("g.gtx"), 52.0, 3.0, 0.1, 0.1, 3, 4, threeByFour());
    // Around node (row 1, column 2) only; cs2cs EPSG:4326 EPSG:32631 gives 513699.4873 5772179.4593.
    PolyLine3D area;
    area.addPoint(Point3D(513600, 5772100));
    area.addPoint(Point3D(513800, 5772100));
    area.addPoint(Point3D(513800, 5772300));
    area.addPoint(Point3D(513600, 5772300));
    GtxGridReader reader(Tvl::Math::CRSDef(32631), false, area);
    ASSERT_TRUE(reader.open(path));
    int32_t percent = 0;
    std::vector<Point3D> found;
    for (int i = 0; i < 3; ++i) {
        const PolyLine3D row = reader.readNextRow(percent);
        for (const Point3D &p : row.points())
            found.push_back(p);
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].x, 513699.4873, 1e-3);
    EXPECT_NEAR(found[0].y, 5772179.4593, 1e-3);
    EXPECT_FLOAT_EQ(static_cast<float>(found[0].z), 7.0f);

    reader.clearArea();
    ASSERT_TRUE(reader.rewind());
    const PolyLine3D first = reader.readNextRow(percent);
    ASSERT_EQ(first.count(), 4u);
    EXPECT_NEAR(first.points()[0].x, 500000.0, 1e-3);
    EXPECT_NEAR(first.points()[0].y, 5761038.2126, 1e-3);
}

TEST(GtxGridReaderTest, RefusedNodesAreLeftOutAndCounted)
{
    QTemporaryDir dir;
    // Latitudes 89, 94 and 99: cs2cs answers "utm: Invalid latitude" for the last two rows.
    const QString path = writeGtx(dir.filePath("pole.gtx"), 89.0, 3.0, 5.0, 1.0, 3, 2,
        { 1, 2, 3, 4, 5, 6 });
    GtxGridReader reader(Tvl::Math::CRSDef(32631), false, PolyLine3D());
    ASSERT_TRUE(reader.open(path));
    int32_t percent = 0;
    size_t points = 0;
    for (int i = 0; i < 3; ++i) {
        const PolyLine3D row = reader.readNextRow(percent);
        for (const Point3D &p : row.points()) {
            ++points;
            EXPECT_GT(p.y, 9000000.0); // metres, never degrees
        }
    }
    EXPECT_EQ(points, 2u);
    EXPECT_EQ(reader.failedTransforms(), 4);
}

TEST(GtxGridReaderTest, MissingOrShortFilesDoNotOpen)
{
    QTemporaryDir dir;
    GtxGridReader reader;
    EXPECT_FALSE(reader.open(dir.filePath("absent.gtx")));
    // A header of 3 x 4 nodes with only 5 values behind it.
    const QString shortFile
        = writeGtx(dir.filePath("short.gtx"), 52.0, 3.0, 0.1, 0.1, 3, 4, { 1, 2, 3, 4, 5 });
    EXPECT_FALSE(reader.open(shortFile));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(reader.header().valid);
    int32_t percent = 0;
    EXPECT_EQ(reader.readNextRow(percent).count(), 0u);
    EXPECT_EQ(percent, 100);
}

// A grid large enough to be mapped, cut by another program while read: the rows that read zeros
// past the cut give no nodes of height 0, and the reader says that the file changed. The rest
// of a page cut inside reads as zeros without a fault.
TEST(GtxGridReaderTest, AGridCutByAnotherProgramWhileMappedEndsAtTheCut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const qint32 rows = 4100;
    const qint32 columns = 8192;
    // Inside the second row (bytes 32808 to 65576): on a page boundary, and inside the page the
    // row ends in, whose next page is lost only after the row's end.
    for (const qint64 cut : { 9 * 4096, 65576 - 20 }) {
        SCOPED_TRACE(cut);
        const QString path = writeGtx(dir.filePath("large.gtx"), 52.0, 3.0, 0.001, 0.001, rows,
            columns, std::vector<float>(size_t(columns), 1.5f));
        ASSERT_TRUE(QFile::resize(path, 40 + qint64(rows) * columns * 4));
        GtxGridReader reader;
        ASSERT_TRUE(reader.open(path));
        int32_t percent = -1;
        EXPECT_EQ(reader.readNextRow(percent).count(), uint32_t(columns));
        EXPECT_FALSE(reader.changedWhileRead());
        ASSERT_TRUE(QFile::resize(path, cut));
        EXPECT_EQ(reader.readNextRow(percent).count(), 0u);
        EXPECT_EQ(percent, 100);
        EXPECT_TRUE(reader.changedWhileRead());
        EXPECT_EQ(reader.readNextRow(percent).count(), 0u);
    }
}
