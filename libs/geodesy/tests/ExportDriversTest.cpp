#include "geodesy/GdalDrivers.h"
#include "geodesy/export/RasterExportDrivers.h"
#include "geodesy/export/VectorExportDrivers.h"

#include <gdal_priv.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Tvl::GDALWrapper;

namespace {

bool mapsTo(const QMap<QString, QString> &formats, const QString &shortName)
{
    return !formats.keys(shortName).isEmpty();
}

} // namespace

TEST(ExportDrivers, InternalDriversAreNeverListed)
{
    EXPECT_TRUE(isInternalDriver(QStringLiteral("MEM")));
    EXPECT_TRUE(isInternalDriver(QStringLiteral("VRT")));
    EXPECT_FALSE(isInternalDriver(QStringLiteral("mem")));
    EXPECT_FALSE(isInternalDriver(QStringLiteral("GTiff")));

    const RasterExportDrivers raster;
    const VectorExportDrivers vector;
    const std::vector<const ExportDriverList *> lists { &raster, &vector };
    for (const ExportDriverList *list : lists) {
        for (const char *name : { "MEM", "VRT" }) {
            EXPECT_FALSE(list->driverNames().contains(QString::fromLatin1(name))) << name;
            EXPECT_FALSE(mapsTo(list->exportFormats(), QString::fromLatin1(name))) << name;
        }
    }
}

TEST(ExportDrivers, VectorExportsOnlyTheSuitesFormats)
{
    const VectorExportDrivers vector;
    EXPECT_TRUE(vector.driverNames().contains("GeoJSON"));
    EXPECT_FALSE(mapsTo(vector.exportFormats(), "GeoJSON"));
    EXPECT_EQ(vector.exportFormats().value("AutoCAD DXF"), "DXF");
    EXPECT_EQ(vector.exportFormats().value("ESRI Shapefile"), "ESRI Shapefile");
    EXPECT_TRUE(mapsTo(vector.exportFormats(), "KML"));
    EXPECT_TRUE(mapsTo(vector.exportFormats(), "GML"));
    for (const QString &shortName : vector.exportFormats())
        EXPECT_TRUE(vectorDriverNames().contains(shortName)) << shortName.toStdString();
    // Sorted by long name.
    const QStringList longNames = vector.exportFormats().keys();
    EXPECT_TRUE(std::is_sorted(longNames.begin(), longNames.end()));
    EXPECT_FALSE(vector.driverNames().contains("GTiff"));
}

TEST(ExportDrivers, RasterExportsDriversThatCreateCopies)
{
    RasterExportDrivers raster;
    EXPECT_TRUE(raster.driverNames().contains("GTiff"));
    EXPECT_TRUE(mapsTo(raster.exportFormats(), "GTiff"));
    EXPECT_FALSE(raster.driverNames().contains("ESRI Shapefile"));

    // Every raster driver that can create but not create copies is named, never offered.
    GDALDriverManager *manager = GetGDALDriverManager();
    for (int i = 0; i < manager->GetDriverCount(); ++i) {
        GDALDriver *driver = manager->GetDriver(i);
        char **metadata = driver->GetMetadata();
        const QString name = QString::fromUtf8(driver->GetDescription());
        if (isInternalDriver(name) || !CSLFetchBoolean(metadata, GDAL_DCAP_RASTER, FALSE))
            continue;
        EXPECT_TRUE(raster.driverNames().contains(name)) << name.toStdString();
        if (!CSLFetchBoolean(metadata, GDAL_DCAP_CREATECOPY, FALSE)) {
            EXPECT_FALSE(mapsTo(raster.exportFormats(), name)) << name.toStdString();
        }
    }

    const auto before = raster.exportFormats();
    raster.removeByShortName("NoSuchDriver");
    EXPECT_EQ(raster.exportFormats(), before);
    raster.removeByShortName("GTiff");
    EXPECT_FALSE(mapsTo(raster.exportFormats(), "GTiff"));
    EXPECT_EQ(raster.exportFormats().size(), before.size() - 1);
}
