/*
 * Exports lines and CAD objects to DXF, shapefile and KML in a temporary folder and reads the
 * results back with GDAL's ogrinfo, so the checks see what another GDAL reader would see. Most
 * tests go through exportLines, which creates, fills, closes and lists one file. Others drive the
 * exporter themselves to check its open state, its refusals and the label of a CAD object. The
 * last two tests export over earlier files and check which neighbours in the folder go and which
 * stay.
 */
#include "geodesy/export/VectorExporter.h"
#include "geodesy/GdalData.h"
#include "testing/TestLines.h"
#include "util/areas/CadObject.h"

#include "testing/OgrInfo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::GDALWrapper;
using Tvl::Math::CRSDef;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::Testing::lineOf;

namespace {

// GoogleTest builds a new fixture for each test, so every test has an empty folder of its own and
// names such as a.dxf can be used again without meeting.
class VectorExporterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(initGdalData()); // DXF writing needs header.dxf and trailer.dxf
        ASSERT_TRUE(m_dir.isValid());
    }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // Writes the lines to a new file and lists it with ogrinfo.
    QString exportLines(const char *file, const char *driver, const CRSDef &crs,
        const std::vector<PolyLine3D> &lines, const QString &name = QStringLiteral("L1"))
    {
        VectorExporter exporter(crs);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so does not
        // compile in a function that returns a QString.
        EXPECT_TRUE(exporter.create(path(file), QString::fromLatin1(driver)));
        for (const PolyLine3D &line : lines)
            EXPECT_TRUE(exporter.addLine(line, name, Qt::red));
        // Must come before ogrinfo reads the file: GDAL may hold back data until a dataset is
        // closed, and the listing could then be incomplete.
        exporter.close();
        return Testing::ogrInfo(path(file));
    }

    // Removes the folder and the exported files when the fixture is destroyed.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(VectorExporterTest, OneVertexLineToDxfIsAPointAndALabel)
{
    const QString listing
        = exportLines("a.dxf", "DXF", CRSDef(), { lineOf({ { 10.5, 20.25, 3 } }) });
    // The point and its label share one position. The outer parentheses keep the preprocessor from
    // splitting the macro's arguments at the comma inside the braces.
    EXPECT_EQ(Testing::ogrGeometries(listing),
        (QStringList { "POINT Z (10.5 20.25 3)", "POINT Z (10.5 20.25 3)" }));
    const QStringList styles = Testing::ogrValues(listing, "Style");
    ASSERT_EQ(styles.size(), 2);
    // The point is written first and keeps the line's colour, Qt::red, as a pen; the label follows
    // as the second feature.
    EXPECT_EQ(styles[0], "PEN(c:#ff0000)");
    // The label's height of 1.00 comes back in GDAL's own form.
    EXPECT_TRUE(styles[1].startsWith("LABEL(")) << styles[1].toStdString();
    EXPECT_TRUE(styles[1].contains("s:1g")) << styles[1].toStdString();
    EXPECT_TRUE(styles[1].contains("t:\"L1\"")) << styles[1].toStdString();
    // Found once for two features: the label carries the name as text, the point does not.
    EXPECT_EQ(Testing::ogrValues(listing, "Text"), QStringList { "L1" });
}

TEST_F(VectorExporterTest, OneVertexLineToShapefileGetsASecondVertexOneMillimetreHigher)
{
    const QString listing
        = exportLines("a.shp", "ESRI Shapefile", CRSDef(), { lineOf({ { 10.5, 20.25, 3 } }) });
    // The line keeps its single position in x and y, and the added vertex differs in height alone:
    // 3 + 0.001 = 3.001. That gives the line the two vertices a line shape needs.
    EXPECT_EQ(Testing::ogrGeometries(listing),
        QStringList { "LINESTRING Z (10.5 20.25 3,10.5 20.25 3.001)" });
    EXPECT_EQ(Testing::ogrValues(listing, "Name"), QStringList { "L1" });
}

TEST_F(VectorExporterTest, EmptyLineToDxfHasNoLabel)
{
    const QString listing = exportLines("a.dxf", "DXF", CRSDef(), { PolyLine3D() });
    // The helper also expects addLine to return true here, so an empty line counts as written and
    // not as a failure.
    EXPECT_TRUE(Testing::ogrValues(listing, "Text").isEmpty()) << listing.toStdString();
    EXPECT_FALSE(listing.contains("POINT")) << listing.toStdString();
}

TEST_F(VectorExporterTest, KmlGetsGeographicAndDxfProjectedCoordinates)
{
    // The reference conversion is GDAL's own gdaltransform.
    QProcess gdaltransform;
    gdaltransform.start(QStringLiteral("gdaltransform"),
        { "-s_srs", "EPSG:4326", "-t_srs", "EPSG:32631", "-output_xy" });
    ASSERT_TRUE(gdaltransform.waitForStarted(60000)) << "gdal-bin is not installed";
    // Longitude comes before latitude, the x y order in which gdaltransform reads its input.
    gdaltransform.write("3 52\n3.5 52.5\n");
    // The end of its input is what makes gdaltransform finish; without this the wait below would
    // run into its time limit.
    gdaltransform.closeWriteChannel();
    ASSERT_TRUE(gdaltransform.waitForFinished(60000));
    const QStringList projected
        = QString::fromUtf8(gdaltransform.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(projected.size(), 2);
    PolyLine3D line;
    for (const QString &text : projected) {
        const QStringList xy = text.split(' ', Qt::SkipEmptyParts);
        // The export starts from the projected values, so KML has to convert them back to degrees
        // while DXF has to leave them as they are.
        line.addPoint(Point3D(xy[0].toDouble(), xy[1].toDouble(), 0.0));
    }

    const QString kml = exportLines("a.kml", "KML", CRSDef(32631), { line });
    const QStringList kmlGeometry = Testing::ogrGeometries(kml);
    // KML gets the line alone, without the extra label point that DXF gets.
    ASSERT_EQ(kmlGeometry.size(), 1) << kml.toStdString();
    // Matches a lower-case e for exponents but no capitals, so nothing in the words LINESTRING Z
    // is taken for a number.
    const QRegularExpression numbers(QStringLiteral("[-0-9.e]+"));
    QStringList values;
    for (auto it = numbers.globalMatch(kmlGeometry[0]); it.hasNext();)
        values << it.next().captured(0);
    // Two vertices of x, y and z: indices 0 and 1 are the first position, 3 and 4 the second, and
    // 2 and 5 the heights.
    ASSERT_EQ(values.size(), 6) << kmlGeometry[0].toStdString();
    // 1e-7 degrees of latitude is about a centimetre on the ground, which leaves room for rounding
    // in the conversion there and back.
    EXPECT_NEAR(values[0].toDouble(), 3.0, 1e-7);
    EXPECT_NEAR(values[1].toDouble(), 52.0, 1e-7);
    EXPECT_NEAR(values[3].toDouble(), 3.5, 1e-7);
    EXPECT_NEAR(values[4].toDouble(), 52.5, 1e-7);

    const QString dxf = exportLines("a.dxf", "DXF", CRSDef(32631), { line });
    const QStringList dxfGeometry = Testing::ogrGeometries(dxf);
    ASSERT_FALSE(dxfGeometry.isEmpty());
    // Longitude 3 is the central meridian of zone 31, where x is about 500000, so six characters
    // compare the whole metres of the easting. The line is written before its label and so stands
    // at index 0.
    EXPECT_TRUE(dxfGeometry[0].startsWith("LINESTRING Z (" + projected[0].left(6)))
        << dxfGeometry[0].toStdString();
}

TEST_F(VectorExporterTest, CreateReplacesAnExistingFile)
{
    exportLines("a.dxf", "DXF", CRSDef(),
        { lineOf({ { 0, 0, 0 }, { 1, 1, 0 } }), lineOf({ { 2, 2, 0 }, { 3, 3, 0 } }) });
    const QString listing
        = exportLines("a.dxf", "DXF", CRSDef(), { lineOf({ { 5, 5, 0 }, { 6, 6, 0 } }) });
    // One line and one label at its first vertex. Had the new export been added to the old file,
    // the two earlier lines and their labels would be listed too.
    EXPECT_EQ(Testing::ogrGeometries(listing),
        (QStringList { "LINESTRING Z (5 5 0,6 6 0)", "POINT Z (5 5 0)" }));
}

TEST_F(VectorExporterTest, CadObjectIsALabelledPointAtItsCentre)
{
    Tvl::Util::CadObject object;
    object.name = QStringLiteral("Quay");
    object.style.labelColor = Qt::blue;
    object.style.labelSize = 2.0;
    object.lines = { lineOf({ { 0, 0, 0 }, { 4, 0, 0 } }), lineOf({ { 4, 4, 4 }, { 0, 4, 0 } }) };
    VectorExporter exporter { CRSDef() };
    ASSERT_TRUE(exporter.create(path("a.dxf"), "DXF"));
    EXPECT_TRUE(exporter.addCadObject(object));
    exporter.close();
    const QString listing = Testing::ogrInfo(path("a.dxf"));
    // The centre is the mean of the vertices: x and y are 8 / 4 = 2 and z is (0 + 0 + 4 + 0) / 4 =
    // 1, where the middle of the height range would give 2. The object's lines are not written, so
    // this point is the one geometry.
    EXPECT_EQ(Testing::ogrGeometries(listing), QStringList { "POINT Z (2 2 1)" });
    EXPECT_EQ(Testing::ogrValues(listing, "Text"), QStringList { "Quay" });
    const QStringList styles = Testing::ogrValues(listing, "Style");
    ASSERT_EQ(styles.size(), 1);
    EXPECT_TRUE(styles[0].contains("c:#0000ff")) << styles[0].toStdString();
}

TEST_F(VectorExporterTest, WritingNeedsAnOpenFile)
{
    VectorExporter exporter { CRSDef() };
    EXPECT_FALSE(exporter.isOpen());
    EXPECT_FALSE(exporter.addLine(lineOf({ { 0, 0, 0 } }), "x", Qt::red));
    // Neither an unknown driver nor a missing folder makes create throw or abort; it returns
    // false, and the same exporter can still open a file afterwards.
    EXPECT_FALSE(exporter.create(path("a.xyz"), "NoSuchDriver"));
    EXPECT_FALSE(exporter.create(path("no/such/folder/a.dxf"), "DXF"));
    ASSERT_TRUE(exporter.create(path("a.shp"), "ESRI Shapefile"));
    EXPECT_TRUE(exporter.isOpen());
    EXPECT_TRUE(exporter.addLine(lineOf({ { 0, 0, 0 }, { 1, 0, 0 } }), "x", Qt::red));
    // A point does not fit a shapefile of lines.
    Tvl::Util::CadObject object;
    object.lines = { lineOf({ { 0, 0, 0 } }) };
    // The refusal leaves the file open, and close still works after it.
    EXPECT_FALSE(exporter.addCadObject(object));
    exporter.close();
    EXPECT_FALSE(exporter.isOpen());
    EXPECT_FALSE(exporter.addLine(lineOf({ { 0, 0, 0 }, { 1, 0, 0 } }), "x", Qt::red));
}

TEST_F(VectorExporterTest, NamesKeepTheirCharactersAndQuotes)
{
    // A letter outside ASCII, the double quotes that also delimit text in a label style, and a
    // single backslash, each of which needs care on the way through a style string or XML.
    const QString name = QStringLiteral("Gr\u00fcn \"Kade\" 3\\4");
    const QString dxf = exportLines("a.dxf", "DXF", CRSDef(), { lineOf({ { 1, 2, 3 } }) }, name);
    EXPECT_EQ(Testing::ogrValues(dxf, "Text"), QStringList { name }) << dxf.toStdString();
    const QString kml
        = exportLines("a.kml", "KML", CRSDef(), { lineOf({ { 1, 2, 0 }, { 2, 3, 0 } }) }, name);
    EXPECT_EQ(Testing::ogrValues(kml, "Name"), QStringList { name }) << kml.toStdString();
}

// A shapefile set written over an earlier one keeps none of its files that the new one did not
// write: an earlier code page saying UTF-8 would make readers take the Latin-1 names wrong.
TEST_F(VectorExporterTest, AReExportedShapefileKeepsNoneOfTheEarlierSetsFiles)
{
    const QString name = QStringLiteral("Linje Troms\u00f8");
    exportLines("tracks.shp", "ESRI Shapefile", CRSDef(), { lineOf({ { 0, 0, 0 }, { 1, 1, 0 } }) });
    // Planted beside the first export: two side files that belong to a shapefile set and one that
    // merely shares its base name.
    for (const char *side : { "tracks.cpg", "tracks.qix", "tracks.notes.txt" }) {
        QFile file(path(side));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The std::string makes this a comparison of text; two plain char pointers would be
        // compared by address.
        file.write(side == std::string("tracks.cpg") ? "UTF-8" : "earlier");
    }
    const QString listing = exportLines("tracks.shp", "ESRI Shapefile", CRSDef(),
        { lineOf({ { 5, 5, 0 }, { 6, 6, 0 } }) }, name);
    EXPECT_EQ(Testing::ogrValues(listing, "Name"), QStringList { name }) << listing.toStdString();
    EXPECT_FALSE(QFile::exists(path("tracks.cpg")));
    EXPECT_FALSE(QFile::exists(path("tracks.qix")));
    EXPECT_TRUE(QFile::exists(path("tracks.notes.txt")));
    // The whole folder is compared, hidden files included, so a leftover temporary file would fail
    // the test as well. QDir sorts by name, which fixes the order of the list.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList { "tracks.dbf", "tracks.notes.txt", "tracks.shp", "tracks.shx" }));
}

// A re-export removes only the earlier dataset's own side files: not the image an earlier
// ground-overlay KML at the path points to, nor a shapefile's metadata or a file whose name
// differs in case.
TEST_F(VectorExporterTest, AReExportKeepsTheUsersFilesBesideTheEarlierDataset)
{
    QProcess create;
    // Makes a real GeoTIFF of 4 x 4 pixels over longitude 0 to 1 and latitude 0 to 1, the same
    // ground the overlay below gives for it.
    create.start(QStringLiteral("gdal_create"),
        { QStringLiteral("-of"), QStringLiteral("GTiff"), QStringLiteral("-outsize"), QStringLiteral("4"),
            QStringLiteral("4"), QStringLiteral("-a_srs"), QStringLiteral("EPSG:4326"), QStringLiteral("-a_ullr"),
            QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), path("survey.tif") });
    ASSERT_TRUE(create.waitForFinished(30000) && create.exitCode() == 0) << "gdal_create (gdal-bin)";
    QFile overlay(path("survey.kml"));
    ASSERT_TRUE(overlay.open(QIODevice::WriteOnly));
    overlay.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>"
                  "<GroundOverlay><name>survey.kml</name><Icon><href>survey.tif</href></Icon><LatLonBox><north>1</north>"
                  "<south>0</south><east>1</east><west>0</west></LatLonBox></GroundOverlay></Document></kml>\n");
    overlay.close();
    exportLines("tracks.shp", "ESRI Shapefile", CRSDef(), { lineOf({ { 0, 0, 0 }, { 1, 1, 0 } }) });
    QFile metadata(path("tracks.shp.xml"));
    ASSERT_TRUE(metadata.open(QIODevice::WriteOnly));
    metadata.write("<metadata/>");
    metadata.close();
    // Needs a file system that tells upper from lower case; otherwise both names mean one file.
    QFile::copy(path("tracks.dbf"), path("Tracks.dbf"));
    QFile tif(path("survey.tif"));
    ASSERT_TRUE(tif.open(QIODevice::ReadOnly));
    // The bytes are kept so that a rewritten image is noticed as well as a removed one.
    const QByteArray image = tif.readAll();
    tif.close();

    const struct
    {
        const char *file;
        const char *driver;
    } exports[] = { { "survey.kml", "KML" }, { "tracks.shp", "ESRI Shapefile" } };
    // Both datasets are exported over, and a listing that is not empty shows that the new file can
    // be read.
    for (const auto &one : exports)
        EXPECT_FALSE(exportLines(one.file, one.driver, CRSDef(4326), { lineOf({ { 0.5, 0.5, 0 }, { 0.6, 0.6, 0 } }) })
                         .isEmpty());
    ASSERT_TRUE(tif.open(QIODevice::ReadOnly));
    EXPECT_EQ(tif.readAll(), image);
    for (const char *kept : { "tracks.shp.xml", "Tracks.dbf" })
        EXPECT_TRUE(QFile::exists(path(kept))) << kept;
}
