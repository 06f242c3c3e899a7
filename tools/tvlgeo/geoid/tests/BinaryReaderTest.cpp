#include "tvlgeo/geoid/GeoidConversionSettings.h"
#include "tvlgeo/geoid/HydromagicGeo.h"
#include "tvlgeo/geoid/NGSBin.h"
#include "tvlgeo/geoid/NRCanadaByn.h"
#include "tvlgeo/geoid/QTextStreamEx.h"
#include "tvlgeo/geoid/QpsBin.h"
#include "tvlgeo/geoid/TrimbleGGF.h"

#include <gdal_priv.h>

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::TvlGeo;

namespace {

// Bytes built field by field in the given order.
class Bytes
{
public:
    explicit Bytes(QDataStream::ByteOrder order = QDataStream::LittleEndian)
        : m_stream(&m_data, QIODevice::WriteOnly)
    {
        m_stream.setByteOrder(order);
    }
    Bytes &d(double v)
    {
        m_stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
        m_stream << v;
        return *this;
    }
    Bytes &f(float v)
    {
        m_stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
        m_stream << v;
        return *this;
    }
    Bytes &i32(qint32 v)
    {
        m_stream << v;
        return *this;
    }
    Bytes &i16(qint16 v)
    {
        m_stream << v;
        return *this;
    }
    Bytes &raw(const QByteArray &bytes)
    {
        m_stream.writeRawData(bytes.constData(), bytes.size());
        return *this;
    }
    Bytes &zeros(int count) { return raw(QByteArray(count, '\0')); }
    QByteArray data() const { return m_data; }

private:
    QByteArray m_data;
    QDataStream m_stream;
};

GeoidReadResult readBytes(IGeoidReader &reader, const QByteArray &bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QTextStreamEx input(nullptr, data.size(), &buffer);
    return reader.read(GeoidConversionSettings(), input, nullptr);
}

QByteArray ngsFile(double west)
{
    // 2 rows x 3 columns from 50 N at 0.5 degrees.
    Bytes b;
    b.d(50.0).d(west).d(0.5).d(0.5).i32(2).i32(3).i32(1);
    for (float v : { 1.5F, 2.5F, 0.0F, 4.5F, 5.5F, 6.5F })
        b.f(v);
    return b.data();
}

QByteArray bynHeader(
    QDataStream::ByteOrder order, qint16 orderFlag, qint16 valueSize, double factor)
{
    Bytes b(order);
    // 3 rows from 162000" to 165600" at 1800", 2 columns from -288000" at 3600".
    b.i32(162000)
        .i32(165600)
        .i32(-288000)
        .i32(-284400)
        .i16(1800)
        .i16(3600)
        .zeros(4)
        .d(factor)
        .i16(valueSize)
        .zeros(14)
        .i16(orderFlag)
        .i16(0)
        .zeros(28);
    return b.data();
}

QByteArray ggfFile(const QByteArray &id, qint32 rows, double scale, quint8 flags)
{
    Bytes b;
    b.zeros(2)
        .raw(id.leftJustified(14, '\0', true))
        .zeros(32)
        .d(50.0)
        .zeros(8)
        .d(4.0)
        .zeros(8)
        .d(0.5)
        .d(0.25)
        .i32(rows)
        .i32(2)
        .zeros(16)
        .d(-9999.0)
        .d(scale)
        .zeros(6)
        .raw(QByteArray(1, char(flags)))
        .zeros(3);
    for (int i = 0; i < rows * 2; ++i)
        b.f(float(i + 1));
    return b.data();
}

} // namespace

TEST(HydromagicGeoTest, TooSmallAndBadHeaderAreRefused)
{
    HydromagicGeo reader;
    EXPECT_EQ(readBytes(reader, QByteArray(52, 'G')).message,
        QStringLiteral("File is too small, can not be a Hydromagic Geo file"));
    const QByteArray bad = Bytes().raw("GEOX").d(4).d(50).d(5).d(51).d(0.5).d(0.5).f(1).data();
    EXPECT_EQ(readBytes(reader, bad).message,
        QStringLiteral("Invalid Geo Header, file format is not compatible"));
}

TEST(HydromagicGeoTest, ReadsRowsSouthToNorth)
{
    Bytes b;
    b.raw("GEOD").d(4.0).d(50.0).d(5.0).d(50.5).d(0.5).d(0.5);
    for (float v : { 1, 2, 3, 4, 5, 6 })
        b.f(v);
    HydromagicGeo reader;
    const GeoidReadResult result = readBytes(reader, b.data());
    ASSERT_TRUE(result.message.isEmpty()) << result.message.toStdString();
    const GtxGrid &grid = *result.grid;
    EXPECT_EQ(grid.columnCount, 3);
    EXPECT_EQ(grid.rowCount, 2);
    EXPECT_FALSE(grid.northFirst);
    ASSERT_EQ(grid.nodes.size(), 6U);
    EXPECT_EQ(grid.nodes[4].x, 4.5);
    EXPECT_EQ(grid.nodes[4].y, 50.5);
    EXPECT_EQ(grid.nodes[4].z, 5.0);
    EXPECT_EQ(grid.nullValue, double(1.70141e38F));
}

TEST(NgsBinTest, WesternEdgeIsBroughtIntoRange)
{
    NGSBin reader;
    const GeoidReadResult result = readBytes(reader, ngsFile(350.0));
    ASSERT_TRUE(result.message.isEmpty()) << result.message.toStdString();
    EXPECT_EQ(result.grid->lonOrigin, -10.0);
    EXPECT_EQ(result.grid->nodes[0].x, -10.0);
    EXPECT_EQ(result.grid->nodes[2].x, -9.0);
    EXPECT_EQ(result.grid->nullValue, 0.0);
}

// A file ending before its last row is refused instead of repeating stale bytes.
TEST(NgsBinTest, ShortFileIsRefused)
{
    NGSBin reader;
    const GeoidReadResult result = readBytes(reader, ngsFile(4.0).left(44 + 4 * 4));
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_TRUE(result.grid->nodes.empty());
    EXPECT_FALSE(readBytes(reader, QByteArray(44, '\0')).message.isEmpty());
}

// GDAL's NGSGEOID driver reads the same bytes to the same node values.
TEST(NgsBinTest, GdalReadsTheSameHeights)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("g2012a.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ngsFile(4.0));
    file.close();

    GDALAllRegister();
    GDALDataset *dataset
        = static_cast<GDALDataset *>(GDALOpen(path.toUtf8().constData(), GA_ReadOnly));
    ASSERT_NE(dataset, nullptr);
    EXPECT_STREQ(dataset->GetDriver()->GetDescription(), "NGSGEOID");
    ASSERT_EQ(dataset->GetRasterXSize(), 3);
    ASSERT_EQ(dataset->GetRasterYSize(), 2);
    float values[6];
    ASSERT_EQ(dataset->GetRasterBand(1)->RasterIO(
                  GF_Read, 0, 0, 3, 2, values, 3, 2, GDT_Float32, 0, 0, nullptr),
        CE_None);
    GDALClose(dataset);

    NGSBin reader;
    const GeoidReadResult result = readBytes(reader, ngsFile(4.0));
    ASSERT_EQ(result.grid->nodes.size(), 6U);
    // GDAL shows the northern row first; the file holds the southern one first.
    for (int i = 0; i < 6; ++i) {
        const int gdalIndex = (1 - i / 3) * 3 + i % 3;
        EXPECT_EQ(result.grid->nodes[i].z, double(values[gdalIndex])) << i;
    }
}

TEST(NrCanadaBynTest, RowsRunNorthToSouthInBothByteOrders)
{
    struct Case
    {
        QDataStream::ByteOrder order;
        qint16 flag;
    };
    for (const Case &c :
        { Case { QDataStream::BigEndian, 0 }, Case { QDataStream::LittleEndian, 1 } }) {
        Bytes b(c.order);
        b.raw(bynHeader(c.order, c.flag, 2, 100.0));
        for (qint16 v : { 100, 200, 300, 32767, 500, 600 })
            b.i16(v);
        NRCanadaByn reader;
        const GeoidReadResult result = readBytes(reader, b.data());
        ASSERT_TRUE(result.message.isEmpty()) << result.message.toStdString();
        const GtxGrid &grid = *result.grid;
        EXPECT_EQ(grid.rowCount, 3);
        EXPECT_EQ(grid.columnCount, 2);
        EXPECT_TRUE(grid.northFirst);
        EXPECT_EQ(grid.latOrigin, 45.0);
        EXPECT_EQ(grid.lonOrigin, -80.0);
        EXPECT_DOUBLE_EQ(grid.nodes[0].y, 46.0);
        EXPECT_DOUBLE_EQ(grid.nodes[5].y, 45.0);
        EXPECT_DOUBLE_EQ(grid.nodes[0].z, 1.0);
        EXPECT_DOUBLE_EQ(grid.nodes[2].z, 3.0);
        EXPECT_EQ(grid.nodes[3].z, grid.nullValue);
    }
}

TEST(NrCanadaBynTest, FourByteNullAndBadHeaders)
{
    Bytes b;
    b.raw(bynHeader(QDataStream::LittleEndian, 1, 4, 1000.0));
    for (qint32 v : { 1000, 9999000, 3000, 4000, 5000, 6000 })
        b.i32(v);
    NRCanadaByn reader;
    const GeoidReadResult result = readBytes(reader, b.data());
    ASSERT_TRUE(result.message.isEmpty()) << result.message.toStdString();
    EXPECT_EQ(result.grid->nullValue, 9999000.0);
    EXPECT_EQ(result.grid->nodes[1].z, result.grid->nullValue);
    EXPECT_DOUBLE_EQ(result.grid->nodes[0].z, 1.0);

    EXPECT_EQ(readBytes(reader, QByteArray(80, '\0')).message,
        QStringLiteral("File is too small, can not be a BYN file"));
    Bytes badSize;
    badSize.raw(bynHeader(QDataStream::LittleEndian, 1, 3, 1.0)).zeros(20);
    EXPECT_EQ(readBytes(reader, badSize.data()).message,
        QStringLiteral("Invalid BYN Header, file format is not compatible"));
}

TEST(QpsBinTest, GeographicGridAndProjectedPoints)
{
    Bytes geographic;
    geographic.f(50.0F).f(50.5F).f(0.5F).f(4.0F).f(5.0F).f(0.5F);
    for (float v : { 1, 2, 3, 4, 5, 6 })
        geographic.f(v);
    QpsBin reader;
    GeoidReadResult result = readBytes(reader, geographic.data());
    ASSERT_TRUE(result.message.isEmpty()) << result.message.toStdString();
    EXPECT_TRUE(result.isGrid);
    EXPECT_EQ(result.grid->rowCount, 2);
    EXPECT_EQ(result.grid->columnCount, 3);
    EXPECT_EQ(result.grid->latOrigin, 49.75);
    EXPECT_EQ(result.grid->nodes[0].y, 50.5);
    EXPECT_EQ(result.grid->nodes[0].x, 4.0);
    EXPECT_EQ(result.grid->nullValue, -999.0);

    Bytes projected;
    projected.f(5800000.0F).f(5810000.0F).f(5000.0F).f(500000.0F).f(505000.0F).f(5000.0F);
    for (int i = 0; i < 6; ++i)
        projected.f(40.0F);
    result = readBytes(reader, projected.data());
    ASSERT_TRUE(result.message.isEmpty()) << result.message.toStdString();
    EXPECT_FALSE(result.isGrid);
    EXPECT_EQ(result.grid->nodes[0].x, 500000.0);
    EXPECT_EQ(result.grid->nodes[0].y, 5810000.0);
}

TEST(TrimbleGgfTest, ScaleZeroReadsAsOneAndRowOrderFollowsTheFlag)
{
    TrimbleGGF reader;
    GeoidReadResult result = readBytes(reader, ggfFile("TNL GRID FILE", 2, 0.0, 0x02));
    ASSERT_TRUE(result.message.isEmpty()) << result.message.toStdString();
    const GtxGrid &grid = *result.grid;
    EXPECT_TRUE(grid.northFirst);
    EXPECT_EQ(grid.nodes[0].z, 1.0);
    EXPECT_EQ(grid.nodes[0].y, 50.5);
    EXPECT_EQ(grid.nodes[3].y, 50.0);
    EXPECT_EQ(grid.nodes[1].x, 4.25);

    result = readBytes(reader, ggfFile("TNL GRID FILE", 2, 2.0, 0x00));
    ASSERT_TRUE(result.message.isEmpty());
    EXPECT_FALSE(result.grid->northFirst);
    EXPECT_EQ(result.grid->nodes[0].y, 50.0);
    EXPECT_EQ(result.grid->nodes[3].z, 8.0);
}

TEST(TrimbleGgfTest, BadHeadersAreRefused)
{
    TrimbleGGF reader;
    const QString bad = QStringLiteral("Invalid GGF Header, file format is not compatible");
    EXPECT_EQ(readBytes(reader, ggfFile("TNL GRID FILX", 2, 1.0, 0)).message, bad);
    EXPECT_EQ(
        readBytes(reader, ggfFile("TNL GRID FILE", 0, 1.0, 0) + QByteArray(4, '\0')).message, bad);
    EXPECT_EQ(readBytes(reader, QByteArray(146, '\0')).message,
        QStringLiteral("File is too small, can not be a GGF file"));
}
