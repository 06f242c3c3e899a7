/*
 * Checks that initGdalData sets the data folder to gdal-data beside the executable, replacing a
 * foreign path as well as an unset option, that this folder holds the listed files, and that
 * PROJ's network access is off afterwards.
 */
#include "geodesy/GdalData.h"

#include "ScopedGdalDataFolder.h"

#include <ogr_srs_api.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Tvl::GDALWrapper;

namespace {

QString suiteFolder()
{
    return QDir::toNativeSeparators(
        QCoreApplication::applicationDirPath() + QStringLiteral("/gdal-data"));
}

} // namespace

TEST(GdalData, InitPointsGdalAtTheFolderBesideTheProgram)
{
    ScopedGdalDataFolder restore(QStringLiteral("/somewhere/else"));
    EXPECT_TRUE(initGdalData());
    EXPECT_EQ(gdalDataFolder(), suiteFolder());
}

TEST(GdalData, InitReplacesAnUnsetValue)
{
    ScopedGdalDataFolder restore { QString() };
    // A null value removes the option altogether, so the test starts from the unset state that the
    // next line confirms.
    CPLSetConfigOption("GDAL_DATA", nullptr);
    EXPECT_TRUE(gdalDataFolder().isEmpty());
    EXPECT_TRUE(initGdalData());
    EXPECT_EQ(gdalDataFolder(), suiteFolder());
}

TEST(GdalData, SuiteFolderHoldsTheFilesTheLibraryReads)
{
    ASSERT_TRUE(initGdalData());
    const QDir folder(gdalDataFolder());
    for (const char *name : { "ellipsoid.csv", "prime_meridian.csv", "pcs.csv", "header.dxf",
             "trailer.dxf", "s57objectclasses.csv", "grids" })
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(QString::fromLatin1(name)))) << name;
}

TEST(GdalData, InitKeepsProjOffTheNetwork)
{
    initGdalData();
    EXPECT_FALSE(OSRGetPROJEnableNetwork());
}
