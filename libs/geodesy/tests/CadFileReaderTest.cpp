#include "geodesy/cad/CadFileReader.h"
#include "geodesy/GdalData.h"
#include "util/IProgress.h"

#include "testing/DxfText.h"
#include "testing/TestLines.h"

#include <ogr_geometry.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Tvl::GDALWrapper;
using Testing::DxfText;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::Testing::lineOf;
using Tvl::Util::CadObject;
using Tvl::Util::CadObjectCollection;

namespace {

// A TEXT entity at (x, y).
DxfText &addText(DxfText &dxf, const char *x, const char *y, const char *text)
{
    return dxf.add({ { 0, "TEXT" }, { 8, "Names" }, { 10, x }, { 20, y }, { 30, "0" },
        { 40, "2.5" }, { 1, text } });
}

// A closed LWPOLYLINE over the square 0..10.
DxfText &addSquare(DxfText &dxf)
{
    return dxf.add({ { 0, "LWPOLYLINE" }, { 8, "Outlines" }, { 6, "DASHED" }, { 62, "1" },
        { 90, "4" }, { 70, "1" }, { 10, "0" }, { 20, "0" }, { 10, "10" }, { 20, "0" }, { 10, "10" },
        { 20, "10" }, { 10, "0" }, { 20, "10" } });
}

DxfText &addLine(DxfText &dxf, const char *x1, const char *x2)
{
    return dxf.add({ { 0, "LINE" }, { 8, "0" }, { 10, x1 }, { 20, "0" }, { 30, "0" }, { 11, x2 },
        { 21, "0" }, { 31, "0" } });
}

class StopAt : public Tvl::Util::IProgress
{
public:
    explicit StopAt(int percent)
        : m_percent(percent)
    { }
    bool setProgress(int percent) override
    {
        values.push_back(percent);
        return percent >= m_percent;
    }
    bool isCancelled() override { return false; }
    std::vector<int> values;

private:
    int m_percent;
};

class CadFileReaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(initGdalData());
        ASSERT_TRUE(m_dir.isValid());
    }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    CadObjectCollection read(const QString &file, int minVertexCount, bool keepLabels)
    {
        CadObjectCollection target;
        CadFileReader reader(file, &target, minVertexCount, keepLabels);
        EXPECT_TRUE(reader.read());
        return target;
    }

    QString writeCsv(const char *name, const QByteArray &rows)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("WKT,Text\n" + rows);
        return file.fileName();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(CadFileReaderTest, TextWithLabelsIsALabelAndWithoutAnObject)
{
    DxfText dxf;
    addText(dxf, "50", "50", "Buoy");
    dxf.write(path("a.dxf"));

    CadObjectCollection target;
    CadFileReader reader(path("a.dxf"), &target, 0, true);
    ASSERT_TRUE(reader.read());
    EXPECT_EQ(reader.driverName(), "DXF");
    EXPECT_FALSE(reader.isGmlOrKml());
    ASSERT_EQ(reader.labels().objects.size(), 1u);
    EXPECT_EQ(reader.labels().objects[0].name, "Buoy");
    // Nothing took it, so it is added at the end with the next id.
    ASSERT_EQ(target.objects.size(), 1u);
    EXPECT_EQ(target.objects[0].name, "Buoy");
    EXPECT_EQ(target.objects[0].featureId, 1);
    EXPECT_EQ(target.fileTime, QFileInfo(path("a.dxf")).lastModified());

    const CadObjectCollection plain = read(path("a.dxf"), 1, false);
    ASSERT_EQ(plain.objects.size(), 1u);
    const CadObject &text = plain.objects[0];
    EXPECT_EQ(text.name, "Buoy");
    EXPECT_EQ(text.layer, "Names");
    EXPECT_EQ(text.vertexCount(), 1u);
    EXPECT_EQ(text.style.labelSize, 0.0); // GDAL writes the size as 2.5g
    EXPECT_EQ(text.style.labelPlacement, 1);
    EXPECT_EQ(text.style.labelFont, "\"Arial\"");
    EXPECT_TRUE(read(path("a.dxf"), 2, false).objects.empty());
}

TEST_F(CadFileReaderTest, ClosedPolylineAroundOneTextTakesItsName)
{
    DxfText dxf;
    addSquare(dxf);
    addText(dxf, "5", "5", "Pier A");
    dxf.write(path("a.dxf"));

    const CadObjectCollection target = read(path("a.dxf"), 0, true);
    ASSERT_EQ(target.objects.size(), 1u);
    const CadObject &square = target.objects[0];
    EXPECT_EQ(square.name, "Pier A");
    EXPECT_EQ(square.layer, "Outlines");
    EXPECT_EQ(square.lineType, "DASHED");
    EXPECT_EQ(square.style.penColor, QColor(Qt::red));
    ASSERT_EQ(square.lines.size(), 1u);
    EXPECT_EQ(square.lines[0].count(), 5u);
    EXPECT_TRUE(square.lines[0].isClosed());
}

TEST_F(CadFileReaderTest, OfTwoTextsInsideTheOneNearestTheCentroidWins)
{
    DxfText dxf;
    addSquare(dxf);
    addText(dxf, "1", "1", "Corner");
    addText(dxf, "4.5", "5.5", "Middle");
    addText(dxf, "10", "10", "OnVertex"); // inside too, but far from the centroid
    dxf.write(path("a.dxf"));

    const CadObjectCollection target = read(path("a.dxf"), 0, true);
    ASSERT_EQ(target.objects.size(), 3u);
    EXPECT_EQ(target.objects[0].name, "Middle");
    // The unused labels follow in their order, numbered after the largest id.
    EXPECT_EQ(target.objects[1].name, "Corner");
    EXPECT_EQ(target.objects[2].name, "OnVertex");
    EXPECT_EQ(target.objects[1].featureId, target.objects[0].featureId + 1);
}

TEST_F(CadFileReaderTest, OpenLineTakesTheNearestTextHoweverFar)
{
    DxfText dxf;
    addLine(dxf, "20", "30");
    addText(dxf, "-500", "0", "Far");
    addText(dxf, "1000", "3", "Farther");
    dxf.write(path("a.dxf"));
    const CadObjectCollection target = read(path("a.dxf"), 0, true);
    ASSERT_EQ(target.objects.size(), 2u);
    EXPECT_EQ(target.objects[0].name, "Far");
    EXPECT_EQ(target.objects[1].name, "Farther");
}

TEST_F(CadFileReaderTest, RingsAreClosedDuplicatesDroppedAndSolidUnnamed)
{
    const QString csv = writeCsv("a.csv",
        "\"POLYGON ((0 0,10 0,10 10,0 10),(2 2,3 2,3 3,2 2))\",\n"
        "\"MULTILINESTRING ((0 0,1 1),(0 0,1 1),(0 0,1 2))\",twice\n"
        "\"POINT (5 5)\",SOLID\n"
        "\"LINESTRING EMPTY\",empty\n"
        "\"LINESTRING (7 7,8 8)\",\n");
    const CadObjectCollection target = read(csv, 0, false);
    ASSERT_EQ(target.objects.size(), 4u);
    const CadObject &polygon = target.objects[0];
    ASSERT_EQ(polygon.lines.size(), 2u);
    EXPECT_EQ(polygon.lines[0].count(), 5u);
    EXPECT_EQ(polygon.lines[0].at(4).x, 0.0);
    EXPECT_EQ(polygon.lines[1].count(), 4u); // already closed
    EXPECT_EQ(target.objects[1].lines.size(), 2u);
    EXPECT_EQ(target.objects[1].name, "twice");
    EXPECT_TRUE(target.objects[2].name.isEmpty());
    EXPECT_EQ(target.objects[2].lines[0].count(), 1u);

    // With labels, the unnamed ones take the texts of the point labels.
    const QString labelled = writeCsv(
        "b.csv", "\"LINESTRING (7 7,8 8)\",\n\"POINT (5 5)\",SOLID\n\"POINT (9 9)\",Tag\n");
    const CadObjectCollection named = read(labelled, 2, true);
    ASSERT_EQ(named.objects.size(), 1u);
    // The nearer label names the line; the other, unused, has fewer vertices than asked.
    EXPECT_EQ(named.objects[0].name, "Tag");
}

TEST_F(CadFileReaderTest, ConvertsGeometryTypesAndBounds)
{
    OGRGeometry *parsed = nullptr;
    const char *wkt = "GEOMETRYCOLLECTION (POINT (1 2 3),LINESTRING (0 0 0,4 -1 1),"
                      "MULTIPOLYGON (((0 0,1 0,1 1,0 0))),LINESTRING EMPTY)";
    ASSERT_EQ(OGRGeometryFactory::createFromWkt(wkt, nullptr, &parsed), OGRERR_NONE);
    std::unique_ptr<OGRGeometry> geometry(parsed);
    const std::vector<PolyLine3D> lines = CadFileReader::convertGeometry(geometry.get());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].at(0).z, 3.0);
    EXPECT_EQ(lines[1].count(), 2u);
    EXPECT_EQ(lines[2].count(), 4u);
    const Tvl::Math::Rect2D bounds = CadFileReader::geometryBounds(geometry.get());
    EXPECT_EQ(bounds.left, 0.0);
    EXPECT_EQ(bounds.right, 4.0);
    EXPECT_EQ(bounds.bottom, -1.0);
    EXPECT_EQ(bounds.top, 2.0);

    OGRGeometry *curve = nullptr;
    ASSERT_EQ(OGRGeometryFactory::createFromWkt("CIRCULARSTRING (0 0,1 1,2 0)", nullptr, &curve),
        OGRERR_NONE);
    std::unique_ptr<OGRGeometry> circular(curve);
    EXPECT_TRUE(CadFileReader::convertGeometry(circular.get()).empty());
    EXPECT_TRUE(CadFileReader::geometryBounds(circular.get()).isNull());
}

TEST_F(CadFileReaderTest, UnreadableFileAndStopRequest)
{
    CadObjectCollection target;
    target.objects.push_back(CadObject());
    CadFileReader missing(path("missing.dxf"), &target, 0, false);
    EXPECT_FALSE(missing.read());
    EXPECT_TRUE(target.objects.empty());
    EXPECT_TRUE(target.fileTime.isNull());
    EXPECT_TRUE(missing.driverName().isEmpty());

    DxfText dxf;
    for (const char *x : { "1", "2", "3", "4" })
        addLine(dxf, x, "9");
    dxf.write(path("a.dxf"));
    StopAt half(50);
    CadFileReader reader(path("a.dxf"), &target, 0, false);
    EXPECT_FALSE(reader.read(&half));
    EXPECT_EQ(half.values, (std::vector<int> { 25, 50 }));
    EXPECT_EQ(target.objects.size(), 2u);
}

TEST_F(CadFileReaderTest, DxfWrittenByOgr2ogrReadsWithItsLayers)
{
    const QString geojson = path("a.geojson");
    QFile file(geojson);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"type":"FeatureCollection","features":[
        {"type":"Feature","properties":{"Layer":"Quay"},
         "geometry":{"type":"LineString","coordinates":[[0,0,1],[5,0,2],[5,5,3]]}}]})");
    file.close();
    QProcess ogr2ogr;
    ogr2ogr.start(QStringLiteral("ogr2ogr"), { "-f", "DXF", path("a.dxf"), geojson });
    ASSERT_TRUE(ogr2ogr.waitForFinished(60000)) << "gdal-bin is not installed";
    ASSERT_EQ(ogr2ogr.exitCode(), 0) << ogr2ogr.readAllStandardError().toStdString();

    const CadObjectCollection target = read(path("a.dxf"), 0, false);
    ASSERT_EQ(target.objects.size(), 1u);
    EXPECT_EQ(target.objects[0].layer, "Quay");
    EXPECT_TRUE(target.objects[0].lines[0].fuzzyEquals(
        lineOf({ { 0, 0, 1 }, { 5, 0, 2 }, { 5, 5, 3 } }), 0.0));
}

TEST_F(CadFileReaderTest, TextsKeepTheirCharacters)
{
    // A drawing without a code page is Windows-1252; GDAL hands its texts on as UTF-8.
    DxfText dxf;
    addText(dxf, "5", "5", "Gr\xfcn \xe9t\xe9");
    dxf.write(path("a.dxf"));
    const CadObjectCollection target = read(path("a.dxf"), 0, false);
    ASSERT_EQ(target.objects.size(), 1u);
    EXPECT_EQ(target.objects[0].name, QStringLiteral("Gr\u00fcn \u00e9t\u00e9"));
}
