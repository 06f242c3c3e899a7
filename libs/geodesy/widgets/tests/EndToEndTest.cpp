#include "geodesy/GdalData.h"
#include "geodesy/cad/CadFileReader.h"
#include "geodesy/widgets/PolygonExporter.h"
#include "util/areas/AreaFile.h"
#include "util/areas/CadObjectCollection.h"
#include "util/areas/TvlGeometryCollection.h"

#include "testing/DxfText.h"
#include "testing/OgrInfo.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::GDALWrapper;

// A drawing read from DXF, kept in the area file, read back and exported keeps its vertices.
TEST(AreasEndToEnd, DrawingThroughTheAreaFileToGeoPackage)
{
    ASSERT_TRUE(initGdalData());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString dxf = dir.filePath("drawing.dxf");
    Testing::DxfText()
        .add({ { 0, "LWPOLYLINE" }, { 8, "Outlines" }, { 90, "3" }, { 70, "1" }, { 38, "2.5" },
            { 10, "100.25" }, { 20, "200.5" }, { 10, "110" }, { 20, "200.5" }, { 10, "105" },
            { 20, "210.75" } })
        .add({ { 0, "TEXT" }, { 8, "Names" }, { 10, "105" }, { 20, "204" }, { 30, "0" },
            { 40, "1" }, { 1, "Dolphin" } })
        .add({ { 0, "LINE" }, { 8, "0" }, { 10, "0" }, { 20, "0" }, { 30, "1" }, { 11, "50" },
            { 21, "-5" }, { 31, "2" } })
        .write(dxf);
    const QString drawingListing = Testing::ogrInfo(dxf);
    const QStringList drawn = Testing::ogrGeometries(drawingListing).filter("LINESTRING");
    ASSERT_EQ(drawn.size(), 2) << drawingListing.toStdString();

    Tvl::Util::CadObjectCollection drawing;
    CadFileReader reader(dxf, &drawing, 2, true);
    ASSERT_TRUE(reader.read());
    ASSERT_EQ(drawing.objects.size(), 2u);
    EXPECT_EQ(drawing.objects[0].name, "Dolphin");

    const QString areaFile = dir.filePath("areas.bin");
    ASSERT_TRUE(writeCadObjectsToAreaFile(areaFile, drawing));
    Tvl::Util::TvlGeometryCollection areas;
    ASSERT_TRUE(Tvl::Util::readAreaFile(areaFile, areas));
    ASSERT_EQ(areas.count(), 2u);
    EXPECT_EQ(areas.entries()[0].name, "Dolphin");

    PolygonExporter exporter(dir.path(), Qt::red, Tvl::Math::CRSDef(), nullptr);
    exporter.closeRings = false;
    const QString gpkg = dir.filePath("areas.gpkg");
    ASSERT_EQ(PolygonExporter::writeLines(
                  exporter.exportLines(areas, nullptr), gpkg, "GPKG", Tvl::Math::CRSDef()),
        0);
    const QStringList exported = Testing::ogrGeometries(Testing::ogrInfo(gpkg));
    // The same vertices as GDAL lists them of the drawing itself.
    EXPECT_EQ(exported, drawn);
}
