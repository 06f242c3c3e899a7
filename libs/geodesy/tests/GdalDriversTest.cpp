/*
 * Checks the lookups between file names, extensions, filter texts and GDAL driver names, and the
 * lists of file filters built from the drivers. The plain name mappings need no set-up and run as
 * simple tests over tables of input and expected output. The lists depend on initGdalData, so
 * their tests use the GdalDriverTables fixture, which calls it first, while a death test looks at
 * the same lists in a process where that call has not happened.
 */
#include "geodesy/GdalDrivers.h"
#include "geodesy/GdalData.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Tvl::GDALWrapper;

namespace {

using TextCase = std::pair<const char *, const char *>;

// Takes the mapping as a function pointer, so one loop serves the different lookups. An expected
// empty text matches a null QString as well as an empty one, since Qt compares them as equal. The
// input is printed on failure to tell the rows apart.
void expectMapping(QString (*function)(const QString &), const std::vector<TextCase> &cases)
{
    for (const TextCase &c : cases)
        EXPECT_EQ(function(QString::fromLatin1(c.first)), QString::fromLatin1(c.second)) << c.first;
}

} // namespace

TEST(GdalDrivers, DriverForFileByLowerCasedSuffix)
{
    // The suffix is lower-cased before the lookup and taken from the last path component, so
    // "dir.tif/noext" has none. Suffixes without a row, here "jpeg" and "xyz", give an empty name.
    expectMapping(driverForFile,
        {
            { "a.TIFF", "GTiff" },
            { "a.tif", "GTiff" },
            { "a.jpeg", "" },
            { "a.jpg", "JPEG" },
            { "/data/dem.asc", "AAIGrid" },
            { "x.img", "HFA" },
            { "b.grd", "GSAG" },
            { "c.HKV", "HFF2" },
            { "d.kml", "KMLSUPEROVERLAY" },
            { "e.sdat", "SAGA" },
            { "dir.tif/noext", "" },
            { "f.xyz", "" },
        });
}

TEST(GdalDrivers, DriverExtensionFirstContainedRowWins)
{
    // A row matches when the driver name contains its key, so "BIGGIF" finds gif and "LIBKML"
    // finds KML. "KMLSUPEROVERLAY" contains KML too, so its own row has to be tried first; the
    // lower-case "kml" shows which of the two rows answered.
    expectMapping(driverExtension,
        {
            { "KMLSUPEROVERLAY", "kml" },
            { "KML", "KML" },
            { "GTiff", "tif" },
            { "BIGGIF", "gif" },
            { "ESRI Shapefile", "SHP" },
            { "HFF2", "HKV" },
            { "GS7BG", "grd" },
            { "DXF", "DXF" },
            { "LIBKML", "KML" },
            { "BNA", "" },
            { "Unknown", "" },
        });
}

TEST(GdalDrivers, VectorDriverForFilterEntry)
{
    expectMapping(vectorDriverForFilter,
        {
            { "AutoCAD DXF (*.dxf)", "DXF" },
            { "ESRI Shapefile (*.shp)", "ESRI Shapefile" },
            { "Keyhole Markup Language (*.kml)", "KML" },
            { "Microstation DGN (*.dgn)", "DGN" },
            { "GML (*.xml *.gml)", "GML" },
            { "Text (*.txt)", "" },
            { "no pattern", "" },
            { "dot. but no bracket", "" },
        });
}

TEST(GdalDrivers, NamePredicates)
{
    for (const char *name : { "GTiff", "GIF", "JPEG", "PNG", "KMLSUPEROVERLAY" })
        EXPECT_TRUE(isImageExportDriver(QString::fromLatin1(name))) << name;
    // The comparison is case-sensitive, so a driver name has to be passed in GDAL's own spelling.
    EXPECT_FALSE(isImageExportDriver(QStringLiteral("gtiff")));
    EXPECT_FALSE(isImageExportDriver(QStringLiteral("KML")));

    EXPECT_TRUE(isGmlOrKml(QStringLiteral("LIBKML")));
    EXPECT_TRUE(isGmlOrKml(QStringLiteral("GML")));
    EXPECT_FALSE(isGmlOrKml(QStringLiteral("kml")));

    EXPECT_TRUE(isDxfDriver(QStringLiteral("DXF")));
    EXPECT_FALSE(isDxfDriver(QStringLiteral("dxf")));

    EXPECT_FALSE(isNotShapefileDriver(QStringLiteral("ESRI Shapefile")));
    EXPECT_TRUE(isNotShapefileDriver(QStringLiteral("DXF")));
}

TEST(GdalDrivers, VectorDriverNamesAreThoseGdalStillHas)
{
    // List equality includes the order, so reordering the names fails here as well.
    EXPECT_EQ(vectorDriverNames(),
        QStringList({ QStringLiteral("DXF"), QStringLiteral("DGN"), QStringLiteral("GML"),
            QStringLiteral("KML"), QStringLiteral("ESRI Shapefile") }));
}

TEST(GdalDriversDeathTest, TablesAreEmptyBeforeInit)
{
    // Runs in a fresh process, where nothing has called initGdalData yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the result out of the child process: 0 if the seven queries come back
    // empty or false, 1 if one of them finds an entry.
    EXPECT_EXIT(
        {
            const bool empty = gdalExtensionList(true).isEmpty()
                && gdalExtensionList(false).isEmpty() && vectorFileFilters(true, true).isEmpty()
                && driverFileFilter(true, true).isEmpty()
                && !isKnownGdalExtension(QStringLiteral("tif"))
                && !isKnownGdalFile(QStringLiteral("a.tif"))
                && !isKnownVectorExtension(QStringLiteral("dxf"));
            std::exit(empty ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

class GdalDriverTables : public ::testing::Test
{
protected:
    // Runs before each test of the fixture, so a test also works when it is run alone.
    void SetUp() override { initGdalData(); }
};

TEST_F(GdalDriverTables, VectorFiltersOfTheOfferedDrivers)
{
    const QStringList expected {
        QStringLiteral("AutoCAD DXF (*.dxf)"),
        QStringLiteral("ESRI Shapefile (*.shp *.dbf *.shz *.shp.zip)"),
        QStringLiteral("Geography Markup Language (*.gml *.xml)"),
        QStringLiteral("Keyhole Markup Language (*.kml)"),
        QStringLiteral("Microstation DGN (*.dgn)"),
    };
    // Entries with names are sorted by that name; the All Files entry is then put in front,
    // outside the sorting.
    EXPECT_EQ(vectorFileFilters(true, false), expected);

    QStringList withAll = expected;
    withAll.prepend(QStringLiteral("All Files (*.*)"));
    EXPECT_EQ(vectorFileFilters(true, true), withAll);
    EXPECT_EQ(driverFileFilter(true, true), withAll.join(QStringLiteral(";;")));

    // Without names the patterns themselves are sorted, so DGN comes first here although it is
    // last by name.
    EXPECT_EQ(vectorFileFilters(false, false),
        QStringList(
            { QStringLiteral("*.dgn"), QStringLiteral("*.dxf"), QStringLiteral("*.gml *.xml"),
                QStringLiteral("*.kml"), QStringLiteral("*.shp *.dbf *.shz *.shp.zip") }));
}

TEST_F(GdalDriverTables, PrefixGoesInFrontOfEveryFilter)
{
    const QString prefix = QStringLiteral("Export: ");
    const QStringList plain = vectorFileFilters(true, false);
    // With a prefix the All Files entry is left out even though it is asked for, which is why the
    // sizes agree with the plain list.
    const QStringList prefixed = vectorFileFilters(true, true, prefix);
    ASSERT_EQ(prefixed.size(), plain.size());
    for (int i = 0; i < plain.size(); ++i)
        EXPECT_EQ(prefixed.at(i), prefix + plain.at(i));

    const QStringList raster = gdalExtensionList(true, prefix);
    // An empty list would let the loop below pass without a check.
    ASSERT_FALSE(raster.isEmpty());
    for (const QString &entry : raster)
        EXPECT_TRUE(entry.startsWith(prefix)) << qPrintable(entry);
}

TEST_F(GdalDriverTables, KnownExtensionsIgnoreCase)
{
    EXPECT_TRUE(isKnownGdalExtension(QStringLiteral("TIF")));
    EXPECT_TRUE(isKnownGdalExtension(QStringLiteral("tiff")));
    EXPECT_TRUE(isKnownGdalFile(QStringLiteral("/maps/chart.Tif")));
    // A later pattern of an entry counts too: ovr belongs to "*.vrt *.ovr".
    EXPECT_TRUE(isKnownGdalFile(QStringLiteral("scan.ovr")));
    EXPECT_TRUE(isKnownGdalFile(QStringLiteral("area.bil")));
    // Drivers left out of the suite's raster list.
    EXPECT_FALSE(isKnownGdalExtension(QStringLiteral("xyz")));
    EXPECT_FALSE(isKnownGdalExtension(QStringLiteral("gtx")));
    EXPECT_FALSE(isKnownGdalFile(QStringLiteral("noextension")));

    EXPECT_TRUE(isKnownVectorFile(QStringLiteral("drawing.DXF")));
    EXPECT_TRUE(isKnownVectorExtension(QStringLiteral("shp")));
    EXPECT_FALSE(isKnownVectorExtension(QStringLiteral("tab")));
    EXPECT_FALSE(isKnownVectorExtension(QStringLiteral("bna")));
}

TEST_F(GdalDriverTables, RasterEntriesAreSortedAndLowerCase)
{
    // Both lists have one entry per driver but are sorted separately, so the same index need not
    // mean the same driver. The order goes by character code: "ESRI" comes before "Erdas" because
    // 'S' is less than 'r'.
    const QStringList patterns = gdalExtensionList(false);
    const QStringList filters = gdalExtensionList(true);
    ASSERT_EQ(patterns.size(), filters.size());
    for (int i = 1; i < patterns.size(); ++i) {
        EXPECT_LE(patterns.at(i - 1), patterns.at(i));
        EXPECT_LE(filters.at(i - 1), filters.at(i));
    }
    for (const QString &pattern : patterns)
        EXPECT_EQ(pattern, pattern.toLower());
    EXPECT_TRUE(patterns.contains(QStringLiteral("*.tif *.tiff")));
    EXPECT_TRUE(patterns.contains(QStringLiteral("*.vrt *.ovr")));
    EXPECT_TRUE(filters.contains(QStringLiteral("GeoTIFF (*.tif *.tiff)")));
    // The parenthesised tail of a long name is dropped.
    EXPECT_TRUE(filters.contains(QStringLiteral("Erdas Imagine Images (*.img)")));
    EXPECT_TRUE(filters.contains(QStringLiteral("ESRI .hdr Labelled (*.bil)")));
}
