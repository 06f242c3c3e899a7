#include "geodesy/Proj4Srs.h"

#include "geodesy/GdalErrorScope.h"
#include "geodesy/OgrConversions.h"
#include "geodesy/PrimeMeridianCollection.h"
#include "geodesy/Proj4Text.h"

#include <ogr_spatialref.h>

#include <cmath>

namespace Tvl {
namespace GDALWrapper {

namespace {

constexpr double wgs84InverseFlattening = 298.257223563;
constexpr double grs80InverseFlattening = 298.257222101;

int authorityCode(const OGRSpatialReference &srs, const char *node)
{
    const char *code = srs.GetAuthorityCode(node);
    return code == nullptr ? 0 : QString::fromLatin1(code).toInt();
}

bool readTowgs84(const OGRSpatialReference &srs, Towgs84 &towgs84)
{
    towgs84.fill(0.0);
    if (srs.GetTOWGS84(towgs84.data(), static_cast<int>(towgs84.size())) == OGRERR_NONE)
        return true;
    towgs84.fill(0.0);
    return false;
}

// The axes a text gives by "+a" with "+b" or "+rf"; false when it gives none.
bool statedAxes(const QString &text, double &semiMajor, double &inverseFlattening)
{
    Proj4ParameterMap parameters;
    parseProj4Parameters(text, parameters);
    bool ok = false;
    semiMajor = parameters.value(QStringLiteral("a")).toDouble(&ok);
    if (!ok || semiMajor <= 0.0)
        return false;
    if (parameters.contains(QStringLiteral("rf"))) {
        inverseFlattening = parameters.value(QStringLiteral("rf")).toDouble(&ok);
        return ok;
    }
    const double semiMinor = parameters.value(QStringLiteral("b")).toDouble(&ok);
    if (!ok || semiMinor <= 0.0)
        return false;
    inverseFlattening = semiMinor == semiMajor ? 0.0 : semiMajor / (semiMajor - semiMinor);
    return true;
}

sEllipsoid ellipsoidOf(const OGRSpatialReference &srs, const QString &text)
{
    sEllipsoid ellipsoid;
    ellipsoid.inverseFlattening = srs.GetInvFlattening();
    ellipsoid.semiMajor = srs.GetSemiMajor();
    // PROJ reads the web Mercator's sphere (+a=6378137 +b=6378137 +nadgrids=@null) as WGS 84
    // under a method of its own; a plain Mercator keeps its meaning only on the stated sphere.
    double semiMajor = 0.0;
    double inverseFlattening = 0.0;
    if (statedAxes(text, semiMajor, inverseFlattening)
        && (std::abs(semiMajor - ellipsoid.semiMajor) > 1e-3
            || std::abs(inverseFlattening - ellipsoid.inverseFlattening) > 1e-6)) {
        ellipsoid.semiMajor = semiMajor;
        ellipsoid.inverseFlattening = inverseFlattening;
        return ellipsoid;
    }
    ellipsoid.proj4Id = QString::fromUtf8(srs.GetAttrValue("SPHEROID", 0));
    ellipsoid.code = authorityCode(srs, "SPHEROID");
    // Older GDAL reported GRS 80 texts with the WGS 84 flattening.
    if (ellipsoid.code == 0 && text.contains(QLatin1String("GRS80"))
        && ellipsoid.semiMajor == 6378137.0
        && ellipsoid.inverseFlattening == wgs84InverseFlattening)
        ellipsoid.inverseFlattening = grs80InverseFlattening;
    return ellipsoid;
}

} // namespace

int importProj4(OGRSpatialReference &srs, const QString &text, QString *error)
{
    QString copy = text;
    replaceUnknownEllipsoid(copy);
    GdalErrorScope quiet;
    const QByteArray latin1 = copy.toLatin1();
    const OGRErr err = srs.importFromProj4(latin1.constData());
    srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    if (error != nullptr)
        *error = quiet.lastError();
    return err;
}

bool readsProj4(const QString &text)
{
    OGRSpatialReference srs;
    return importProj4(srs, text) == OGRERR_NONE;
}

QString proj4Refusal(const QString &definition)
{
    QString resolved = definition;
    resolveGridPaths(resolved);
    OGRSpatialReference srs;
    QString error;
    if (importProj4(srs, extractSuiteParameters(resolved).remainingText, &error) == OGRERR_NONE)
        return QString();
    // GDAL passes PROJ's message on behind the names of both.
    for (const char *prefix : { "PROJ: ", "proj_create: " })
        if (error.startsWith(QLatin1String(prefix)))
            error.remove(0, int(qstrlen(prefix)));
    return error.isEmpty() ? QStringLiteral("the definition cannot be read") : error;
}

QString crsProj4Text(const Math::CRSDef &crs)
{
    QString text;
    if (crs.kind == Math::CRSDef::KindProj4) {
        text = QString::fromStdWString(crs.definition);
    } else {
        const int code = QString::fromStdWString(crs.definition).toInt();
        if (code == 0)
            return QStringLiteral("<Not Used>");
        text = epsgToProj4(code);
    }
    resolveGridPaths(text);
    return text;
}

bool proj4Datum(
    const QString &text, sEllipsoid &ellipsoid, sPrimeMeridian &primeMeridian, Towgs84 &towgs84)
{
    ellipsoid = sEllipsoid();
    primeMeridian = sPrimeMeridian();
    towgs84.fill(0.0);
    // A failed import would report GDAL's defaults (WGS 84); leave everything unknown instead.
    // With a geoid the system is compound, and GDAL gives no datum shift for one.
    QString horizontal = text;
    takeGeoidGrids(horizontal);
    OGRSpatialReference srs;
    if (importProj4(srs, horizontal) != OGRERR_NONE)
        return false;

    ellipsoid = ellipsoidOf(srs, text);

    const char *name = nullptr;
    primeMeridian.longitude = srs.GetPrimeMeridian(&name);
    if (name != nullptr)
        primeMeridian.name = QString::fromUtf8(name);
    primeMeridian.code = authorityCode(srs, "PRIMEM");
    if (primeMeridian.code == 0 && !primeMeridian.name.isEmpty())
        primeMeridian.code = PrimeMeridianCollection::codeForName(primeMeridian.name);

    return readTowgs84(srs, towgs84);
}

sEllipsoid proj4Ellipsoid(const QString &text)
{
    OGRSpatialReference srs;
    if (importProj4(srs, text) != OGRERR_NONE)
        return sEllipsoid();
    return ellipsoidOf(srs, text);
}

double proj4LinearUnits(const QString &text)
{
    OGRSpatialReference srs;
    importProj4(srs, text);
    return srs.GetLinearUnits();
}

Towgs84 proj4ToWgs84(const QString &text)
{
    Towgs84 towgs84;
    towgs84.fill(0.0);
    OGRSpatialReference srs;
    if (importProj4(srs, text) == OGRERR_NONE)
        readTowgs84(srs, towgs84);
    return towgs84;
}

} // namespace GDALWrapper
} // namespace Tvl
