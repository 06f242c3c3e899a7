#include "geodesy/GtxFileInfo.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Tvl::GDALWrapper;

namespace {

struct GtxHeader
{
    double latitude;
    double longitude;
    double deltaLatitude;
    double deltaLongitude;
    qint32 rows;
    qint32 columns;
};

// A GTX file: big-endian header doubles and integers, then big-endian floats.
QString writeGtx(const QString &path, const GtxHeader &header, const std::vector<float> &values)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::BigEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out << header.latitude << header.longitude << header.deltaLatitude << header.deltaLongitude
        << header.rows << header.columns;
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    for (float value : values)
        out << value;
    return path;
}

} // namespace

class GtxFileInfoTest : public ::testing::Test
{
protected:
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private:
    QTemporaryDir m_dir;
};

TEST_F(GtxFileInfoTest, MissingFolderAndShortFilesAreNotValid)
{
    EXPECT_FALSE(readGtxFileInfo(path("absent.gtx"), true).valid);
    EXPECT_FALSE(readGtxFileInfo(path(""), true).valid);

    QFile empty(path("empty.gtx"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_FALSE(readGtxFileInfo(empty.fileName(), true).valid);

    const QString headerOnly = writeGtx(path("header.gtx"), { 51, 3, 0.1, 0.1, 1, 1 }, {});
    ASSERT_EQ(QFile(headerOnly).size(), 40);
    const GtxFileInfo info = readGtxFileInfo(headerOnly, true);
    EXPECT_FALSE(info.valid);
    EXPECT_TRUE(info.fileName.isEmpty());
    EXPECT_EQ(info.rows, 0);
    EXPECT_EQ(info.headerSize, 0);
    EXPECT_EQ(info.noDataValue, 0.0f);
    EXPECT_EQ(info.lowerLeftLatitude, 0.0);
}

TEST_F(GtxFileInfoTest, OneMissingCellGivesNoCoverage)
{
    const QString file = writeGtx(path("one.gtx"), { 51, 3, 0.1, 0.1, 1, 1 }, { -88.8888f });
    ASSERT_EQ(QFile(file).size(), 44);
    const GtxFileInfo info = readGtxFileInfo(file, true);
    EXPECT_TRUE(info.valid);
    EXPECT_EQ(info.fileName, QStringLiteral("one.gtx"));
    EXPECT_EQ(info.headerSize, 40);
    EXPECT_EQ(info.noDataValue, -88.8888f);
    EXPECT_EQ(info.coveragePercent, 0.0);
    EXPECT_EQ(info.minimum, std::numeric_limits<double>::max());
    EXPECT_EQ(info.maximum, std::numeric_limits<double>::lowest());
}

TEST_F(GtxFileInfoTest, HeaderMatchesGdalinfo)
{
    // Written as:
    //   python3 -c "import struct; open('grid.gtx','wb').write(struct.pack('>4d2i', 51.0, 3.5,
    //       0.25, 0.5, 3, 4) + struct.pack('>12f', 1.5, -88.8888, 2.25, 3.0, 40.0, -2000.0, 0.5,
    //       -1.25, 5.0, 6.0, 7.0, 1001.0))"
    // and gdalinfo grid.gtx (GTX driver) reports:
    //   Size is 4, 3
    //   Origin = (3.250000000000000,51.625000000000000)
    //   Pixel Size = (0.500000000000000,-0.250000000000000)
    //   NoData Value=-88.8888
    // GDAL's origin is the outer corner of the top-left cell; the header holds the centre of
    // the lower-left one.
    const QString file = writeGtx(path("grid.gtx"), { 51.0, 3.5, 0.25, 0.5, 3, 4 },
        { 1.5f, -88.8888f, 2.25f, 3.0f, 40.0f, -2000.0f, 0.5f, -1.25f, 5.0f, 6.0f, 7.0f, 1001.0f });

    const GtxFileInfo info = readGtxFileInfo(file, false);
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.columns, 4);
    EXPECT_EQ(info.rows, 3);
    EXPECT_DOUBLE_EQ(info.deltaLongitude, 0.5);
    EXPECT_DOUBLE_EQ(info.deltaLatitude, 0.25);
    EXPECT_DOUBLE_EQ(info.lowerLeftLongitude - info.deltaLongitude / 2, 3.25);
    EXPECT_DOUBLE_EQ(info.lowerLeftLatitude + (info.rows - 0.5) * info.deltaLatitude, 51.625);
    EXPECT_FLOAT_EQ(info.noDataValue, -88.8888f);
    // Without statistics those fields stay untouched.
    EXPECT_EQ(info.coveragePercent, 0.0);
    EXPECT_EQ(info.minimum, 0.0);

    // Three of twelve are missing: the mark, -2000 and 1001.
    const GtxFileInfo stats = readGtxFileInfo(file, true);
    EXPECT_DOUBLE_EQ(stats.coveragePercent, 75.0);
    EXPECT_DOUBLE_EQ(stats.minimum, -1.25);
    EXPECT_DOUBLE_EQ(stats.maximum, 40.0);
}

TEST_F(GtxFileInfoTest, StatisticsReadEveryValueAfterTheHeader)
{
    // Two values for a 1 x 1 grid, plus two stray bytes that make no value.
    const QString file = writeGtx(path("long.gtx"), { 0, 0, 1, 1, 1, 1 }, { 2.0f, -3.0f });
    {
        QFile append(file);
        ASSERT_TRUE(append.open(QIODevice::Append));
        append.write("\0\0", 2);
    }
    const GtxFileInfo info = readGtxFileInfo(file, true);
    EXPECT_DOUBLE_EQ(info.coveragePercent, 100.0);
    EXPECT_DOUBLE_EQ(info.minimum, -3.0);
    EXPECT_DOUBLE_EQ(info.maximum, 2.0);

    const QString nan = writeGtx(
        path("nan.gtx"), { 0, 0, 1, 1, 1, 2 }, { std::numeric_limits<float>::quiet_NaN(), 1.0f });
    const GtxFileInfo withNan = readGtxFileInfo(nan, true);
    EXPECT_DOUBLE_EQ(withNan.coveragePercent, 50.0);
    EXPECT_DOUBLE_EQ(withNan.minimum, 1.0);

    const QString noCells = writeGtx(path("nocells.gtx"), { 0, 0, 1, 1, 0, 0 }, { 1.0f });
    const GtxFileInfo empty = readGtxFileInfo(noCells, true);
    EXPECT_TRUE(empty.valid);
    EXPECT_FALSE(std::isfinite(empty.coveragePercent));
}
