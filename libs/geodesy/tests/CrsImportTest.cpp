#include "geodesy/CrsImport.h"
#include "geodesy/GdalData.h"

#include <ogr_spatialref.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl::GDALWrapper;

namespace {

class CrsImportTest : public ::testing::Test
{
protected:
    void SetUp() override { initGdalData(); }

    // Easting and northing of a WGS 84 longitude/latitude in the system of a PROJ.4 text,
    // through PROJ, which finds the grids in its own folders.
    static void project(const QString &proj4, double lon, double lat, double &x, double &y)
    {
        OGRSpatialReference wgs84;
        wgs84.importFromEPSG(4326);
        wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        OGRSpatialReference srs;
        ASSERT_EQ(srs.importFromProj4(proj4.toLatin1().constData()), OGRERR_NONE);
        srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        std::unique_ptr<OGRCoordinateTransformation> ct(
            OGRCreateCoordinateTransformation(&wgs84, &srs));
        ASSERT_TRUE(ct);
        x = lon;
        y = lat;
        ASSERT_TRUE(ct->Transform(1, &x, &y));
    }
};

// A local datum PROJ knows no operation for.
const char *const localWkt
    = "PROJCS[\"Local grid\",GEOGCS[\"Local\",DATUM[\"Local_datum\",SPHEROID[\"International "
      "1924\",6378388,297]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],"
      "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"latitude_of_origin\",0],PARAMETER["
      "\"central_meridian\",3],PARAMETER[\"scale_factor\",0.9996],PARAMETER[\"false_easting\","
      "500000],PARAMETER[\"false_northing\",0],UNIT[\"metre\",1]]";

} // namespace

// Systems whose best operation to WGS 84 is a grid shift with Debian's proj-data grid: the
// definition names that grid and puts the point where cs2cs EPSG:4326 EPSG:<code> does.
TEST_F(CrsImportTest, BestOperationByGridWritesTheGrid)
{
    struct Case
    {
        int code;
        const char *grid;
        double lon, lat, x, y;
    };
    const Case cases[] = {
        // NZGD49 / New Zealand Map Grid, NZGD49 to WGS 84 (3): 2660719.7403 5988088.9176
        { 27200, "nzgd2kgrid0005.gsb", 174.8, -41.3, 2660719.7403, 5988088.9176 },
        // NZGD49 / Mount Eden Circuit (northing first): 697565.6123 298704.9781
        { 27205, "nzgd2kgrid0005.gsb", 174.75, -36.9, 298704.9781, 697565.6123 },
    };
    for (const Case &c : cases) {
        QString definition;
        ASSERT_EQ(proj4FromEpsgCode(c.code, definition), 0) << c.code;
        EXPECT_TRUE(definition.contains(QStringLiteral("+nadgrids=") + QLatin1String(c.grid)))
            << qPrintable(definition);
        EXPECT_FALSE(definition.contains(QStringLiteral("+towgs84="))) << qPrintable(definition);
        double x = 0.0;
        double y = 0.0;
        project(definition, c.lon, c.lat, x, y);
        EXPECT_NEAR(x, c.x, 0.001) << c.code;
        EXPECT_NEAR(y, c.y, 0.001) << c.code;
    }
}

TEST_F(CrsImportTest, SaysWhichShiftWasTaken)
{
    ImportedShift shift;
    QString definition;
    ASSERT_EQ(proj4FromEpsgCode(27200, definition, &shift), 0);
    EXPECT_EQ(shift.kind, ImportedShift::Grid);
    EXPECT_EQ(shift.operation, QStringLiteral("NZGD49 to WGS 84 (3)"));
    EXPECT_TRUE(shift.gridPath.endsWith(QStringLiteral("/nzgd2kgrid0005.gsb")))
        << qPrintable(shift.gridPath);

    // Amersfoort: PROJ's list has no grid here, its best Helmert shift is taken.
    ASSERT_EQ(proj4FromEpsgCode(28992, definition, &shift), 0);
    EXPECT_EQ(shift.kind, ImportedShift::Helmert);
    EXPECT_EQ(shift.operation, QStringLiteral("Amersfoort to WGS 84 (4)"));
    EXPECT_TRUE(definition.contains(QStringLiteral("+towgs84="))) << qPrintable(definition);

    ASSERT_EQ(proj4FromEpsgCode(32631, definition, &shift), 0);
    EXPECT_EQ(shift.kind, ImportedShift::Stated);

    ASSERT_EQ(proj4FromWktText(QLatin1String(localWkt), definition, &shift), 0);
    EXPECT_EQ(shift.kind, ImportedShift::NotFound);
    EXPECT_TRUE(shift.operation.isEmpty());
    EXPECT_FALSE(definition.contains(QStringLiteral("+towgs84="))) << qPrintable(definition);
    EXPECT_FALSE(definition.contains(QStringLiteral("+nadgrids="))) << qPrintable(definition);
}
