#include "geodesy/OgrConversions.h"

#include "geodesy/CrsImport.h"
#include "geodesy/GdalErrorScope.h"

#include <cpl_conv.h>
#include <ogr_spatialref.h>

namespace Tvl {
namespace GDALWrapper {

namespace {

QString exportWkt(OGRSpatialReference &srs)
{
    char *text = nullptr;
    const OGRErr err = srs.exportToWkt(&text);
    QString result;
    if (err == OGRERR_NONE && text != nullptr)
        result = QString::fromLatin1(text);
    CPLFree(text);
    return result;
}

} // namespace

QString epsgToWkt(int code)
{
    GdalErrorScope quiet;
    OGRSpatialReference srs;
    srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    if (srs.importFromEPSG(code) != OGRERR_NONE)
        return QString();
    return exportWkt(srs);
}

// The same export as the import dialog's, datum shift included: every route
// from a code or a WKT text to a PROJ.4 text gives one definition.
QString epsgToProj4(int code)
{
    QString definition;
    return proj4FromEpsgCode(code, definition) == OGRERR_NONE ? definition : QString();
}

QString wktToProj4(const QString &wkt)
{
    if (wkt.isEmpty())
        return QString();
    QString definition;
    return proj4FromWktText(wkt, definition) == OGRERR_NONE ? definition : QString();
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
