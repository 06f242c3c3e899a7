#include "geodesy/OgrConversions.h"

#include "geodesy/GdalErrorScope.h"

#include <cpl_conv.h>
#include <ogr_spatialref.h>

namespace Tvl {
namespace GDALWrapper {

namespace {

enum class Export
{
    Wkt,
    Proj4
};

QString exportText(OGRSpatialReference &srs, Export format)
{
    char *text = nullptr;
    const OGRErr err = format == Export::Wkt ? srs.exportToWkt(&text) : srs.exportToProj4(&text);
    QString result;
    if (err == OGRERR_NONE && text != nullptr)
        result = QString::fromLatin1(text);
    CPLFree(text);
    return result;
}

QString fromEpsg(int code, Export format)
{
    GdalErrorScope quiet;
    OGRSpatialReference srs;
    srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    if (srs.importFromEPSG(code) != OGRERR_NONE)
        return QString();
    return exportText(srs, format);
}

} // namespace

QString epsgToWkt(int code)
{
    return fromEpsg(code, Export::Wkt);
}

QString epsgToProj4(int code)
{
    return fromEpsg(code, Export::Proj4);
}

QString wktToProj4(const QString &wkt)
{
    if (wkt.isEmpty())
        return QString();
    GdalErrorScope quiet;
    OGRSpatialReference srs;
    srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    const QByteArray latin1 = wkt.toLatin1();
    if (srs.importFromWkt(latin1.constData()) != OGRERR_NONE)
        return QString();
    return exportText(srs, Export::Proj4);
}

int epsgCodeFromWkt(const QString &wkt)
{
    static const QString marker = QStringLiteral("\"EPSG\",\"");
    const int at = wkt.lastIndexOf(marker);
    if (at < 0)
        return 0;
    const int start = at + marker.size();
    const int end = wkt.indexOf(QLatin1Char('"'), start);
    bool ok = false;
    const int code = wkt.mid(start, end < 0 ? -1 : end - start).toInt(&ok);
    return ok ? code : 0;
}

} // namespace GDALWrapper
} // namespace Tvl
