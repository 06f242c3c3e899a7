#include "geodesy/GdalData.h"

#include "geodesy/GdalDriverTable.h"
#include "geodesy/GdalRegistration.h"
#include "geodesy/GeodesyLog.h"

#include <cpl_conv.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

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
    Tvl::GDALWrapper::registerGdalDrivers();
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

bool readGdalDataTable(const QString &fileName, int minFields,
    const std::function<void(const QStringList &fields)> &row)
{
    const QString path = gdalDataFolder() + QLatin1Char('/') + fileName;
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty())
            continue;
        // The tables' fields hold no commas of their own, so a plain split will do.
        const QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() >= minFields)
            row(fields);
    }
    return true;
}

} // namespace GDALWrapper
} // namespace Tvl
