#include "geodesy/GdalData.h"

#include "geodesy/GdalDriverTable.h"
#include "geodesy/GeodesyLog.h"

#include <cpl_conv.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Tvl {
namespace GDALWrapper {

namespace {

QString suiteDataFolder()
{
    return QDir::toNativeSeparators(
        QCoreApplication::applicationDirPath() + QStringLiteral("/gdal-data"));
}

} // namespace

bool initGdalData()
{
    const QString folder = suiteDataFolder();
    if (QDir::toNativeSeparators(gdalDataFolder()) != folder)
        CPLSetConfigOption("GDAL_DATA", QFile::encodeName(folder).constData());

    // Reference systems come from the installed database only; never from the network.
    OSRSetPROJEnableNetwork(FALSE);
    GDALAllRegister();
    buildDriverTablesOnce();

    const QString current = gdalDataFolder();
    const bool exists = !current.isEmpty() && QFileInfo(current).isDir();
    if (!exists)
        qCWarning(lcGeodesy) << "GDAL data folder missing:" << current;
    return exists;
}

QString gdalDataFolder()
{
    const char *value = CPLGetConfigOption("GDAL_DATA", nullptr);
    return value == nullptr ? QString() : QFile::decodeName(value);
}

} // namespace GDALWrapper
} // namespace Tvl
