#include "ReaderTestSupport.h"

#include "tvlgeo/geoid/GeoidFormats.h"

#include <gtest/gtest.h>

using namespace Tvl::TvlGeo;

namespace {

// A linear height field on an 11 x 11 km patch of the 1 km raster: bilinear resampling must
// reproduce it exactly anywhere inside.
double fieldHeight(double easting, double northing)
{
    return 50.0 + 0.0001 * (easting - 400000.0) - 0.0002 * (northing - 300000.0);
}

QByteArray patch(double flaggedEasting = -1.0, double flaggedNorthing = -1.0)
{
    QByteArray text("Point_ID,ETRS89_Easting,ETRS89_Northing,ETRS89_OSGB36_EShift,"
                    "ETRS89_OSGB36_NShift,ETRS89_ODN_HeightShift,Height_Datum_Flag\r\n");
    int id = 1;
    for (int n = 300; n <= 310; ++n) {
        for (int e = 400; e <= 410; ++e) {
            const double easting = e * 1000.0;
            const double northing = n * 1000.0;
            const bool flagged = easting == flaggedEasting && northing == flaggedNorthing;
            text += QByteArray::number(id++) + ',' + QByteArray::number(easting, 'f', 3) + ','
                + QByteArray::number(northing, 'f', 3) + ",90.000,-80.000,"
                + QByteArray::number(fieldHeight(easting, northing), 'f', 4) + ','
                + (flagged ? "-16" : "1") + "\r\n";
        }
    }
    return text;
}

// Node (row 320, column 428): 1.991903651619 W 52.646132667889 N, which
// `cs2cs +proj=longlat +ellps=GRS80 +to +proj=tmerc ...` puts at E 400547.781606 N 305451.649662.
constexpr int NodeRow = 320;
constexpr int NodeColumn = 428;
constexpr double NodeEasting = 400547.781606;
constexpr double NodeNorthing = 305451.649662;

} // namespace

TEST(Osgm15ReaderTest, ResamplesTheRasterOntoTheLatLonGrid)
{
    auto reader = createGeoidReader(GeoidFormatUkOsgm15);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->extension(), QStringLiteral("txt"));
    EXPECT_FALSE(reader->needsCrs());
    const GeoidReadResult result = readText(*reader, patch());
    ASSERT_TRUE(result.message.isEmpty()) << result.message.toStdString();
    EXPECT_TRUE(result.isGrid);
    const GtxGrid &grid = *result.grid;
    // Origin: the projected (0, 0) in ETRS89, by invproj; counts from (700000, 1250000),
    // 3.554379012337 E 61.017343344391 N.
    EXPECT_NEAR(grid.lonOrigin, -7.555903651619, 1e-9);
    EXPECT_NEAR(grid.latOrigin, 49.766132667889, 1e-9);
    EXPECT_DOUBLE_EQ(grid.lonStep, 0.013);
    EXPECT_DOUBLE_EQ(grid.latStep, 0.009);
    EXPECT_EQ(grid.columnCount, 855);
    EXPECT_EQ(grid.rowCount, 1251);
    EXPECT_FALSE(grid.northFirst);
    ASSERT_EQ(grid.nodes.size(), size_t(855) * 1251);

    const auto &node = grid.nodes[size_t(NodeRow) * 855 + NodeColumn];
    EXPECT_NEAR(node.x, -1.991903651619, 1e-9);
    EXPECT_NEAR(node.y, 52.646132667889, 1e-9);
    EXPECT_NEAR(node.z, fieldHeight(NodeEasting, NodeNorthing), 1e-4);
    // Outside the file's points: no height.
    EXPECT_EQ(grid.nodes.front().z, grid.nullValue);
    EXPECT_EQ(grid.nodes.back().z, grid.nullValue);
}

TEST(Osgm15ReaderTest, PointWithoutHeightDatumLeavesItsNeighboursWithoutHeight)
{
    auto reader = createGeoidReader(GeoidFormatUkOsgm15);
    // The flagged raster point is a corner of the node's cell: its 999999 must not enter the
    // node's interpolation.
    const GeoidReadResult result = readText(*reader, patch(401000.0, 306000.0));
    const GtxGrid &grid = *result.grid;
    ASSERT_EQ(grid.nodes.size(), size_t(855) * 1251);
    EXPECT_EQ(grid.nodes[size_t(NodeRow) * 855 + NodeColumn].z, grid.nullValue);
}

TEST(Osgm15ReaderTest, EmptyFileGivesOnlyNullNodes)
{
    auto reader = createGeoidReader(GeoidFormatUkOsgm15);
    const GeoidReadResult result = readText(*reader, QByteArray("not,a,raster\n"));
    EXPECT_TRUE(result.message.isEmpty());
    const GtxGrid &grid = *result.grid;
    ASSERT_FALSE(grid.nodes.empty());
    for (size_t i = 0; i < grid.nodes.size(); i += 9973)
        EXPECT_EQ(grid.nodes[i].z, grid.nullValue);
}
