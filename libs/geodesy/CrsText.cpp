#include "geodesy/CrsText.h"

#include "geodesy/CrsParameters.h"
#include "geodesy/OgrConversions.h"
#include "geodesy/Proj4Srs.h"
#include "geodesy/Proj4Text.h"
#include "geodesy/Proj4UnitCollection.h"

#include <cpl_conv.h>
#include <ogr_spatialref.h>

namespace Tvl {
namespace GDALWrapper {

namespace {

Proj4ParameterMap parsed(const QString &text)
{
    Proj4ParameterMap parameters;
    parseProj4Parameters(text, parameters);
    return parameters;
}

// GDAL gets no say about the suite's own parameters: a description may hold blanks.
QString withoutSuiteParameters(const QString &text)
{
    Proj4ParameterMap parameters = parsed(text);
    for (const char *key : { "tvlvshift", "tvlgeoidwgs84", "tvldescr", "tvlcongrid" })
        parameters.remove(QLatin1String(key));
    return composeProj4Parameters(parameters);
}

QString definitionOf(const Math::CRSDef &crs)
{
    return QString::fromStdWString(crs.definition);
}

} // namespace

QString crsDisplayText(const Math::CRSDef &crs)
{
    switch (crs.kind) {
    case Math::CRSDef::KindNone:
        return QStringLiteral("<No Conversion>");
    case Math::CRSDef::KindLocal:
        return QStringLiteral("Local Projection");
    case Math::CRSDef::KindEpsg:
        return QStringLiteral("EPSG:") + definitionOf(crs);
    case Math::CRSDef::KindProj4:
        return proj4Description(definitionOf(crs));
    default:
        return QString();
    }
}

QString crsName(const Math::CRSDef &crs)
{
    static const QString unknown = QStringLiteral("???");
    if (crs.kind == Math::CRSDef::KindEpsg) {
        bool ok = false;
        const int code = definitionOf(crs).toInt(&ok);
        return ok ? epsgToWkt(code) : unknown;
    }
    if (crs.kind == Math::CRSDef::KindProj4)
        return proj4ToWkt(crsProj4Text(crs));
    return unknown;
}

QString crsDefinitionText(const Math::CRSDef &crs)
{
    return crs.kind == Math::CRSDef::KindNone ? QString() : definitionOf(crs);
}

Math::CRSDef crsFromText(const QString &text)
{
    if (text.isEmpty())
        return Math::CRSDef();
    if (text.at(0).isDigit())
        return Math::CRSDef(Math::CRSDef::KindEpsg, QString::number(text.toInt()).toStdWString());
    return Math::CRSDef::fromProj4(text);
}

Math::CRSDef normalizedCrs(const Math::CRSDef &crs)
{
    if (crs.kind != Math::CRSDef::KindProj4)
        return crs;
    QString text = definitionOf(crs);
    takeGeoidGrids(text);
    // A text without geoid is left alone by the above; put it in key order all the same.
    return Math::CRSDef::fromProj4(composeProj4Parameters(parsed(text)));
}

bool sameCrs(const Math::CRSDef &a, const Math::CRSDef &b)
{
    if (a.kind != b.kind)
        return false;
    if (a.kind == Math::CRSDef::KindEpsg)
        return a.definition == b.definition;
    return parsed(definitionOf(a)) == parsed(definitionOf(b));
}

bool isGeographicCrs(const Math::CRSDef &crs)
{
    return isGeographicProj4(crsProj4Text(crs));
}

sCrsUnit crsUnit(const Math::CRSDef &crs, bool byName)
{
    return proj4Unit(crsProj4Text(crs), byName);
}

sCrsUnit proj4Unit(const QString &proj4, bool byName)
{
    sCrsUnit unit;
    unit.toMetre = proj4LinearUnits(withoutSuiteParameters(proj4));
    const Proj4UnitCollection units;
    int index = units.indexOfNearest(unit.toMetre);
    if (index < 0)
        index = units.indexOfNearest(1.0);
    if (index >= 0)
        unit.name = byName ? units.at(index).name : units.at(index).proj4Id;
    return unit;
}

bool crsParameters(const Math::CRSDef &crs, QStringList &gridShiftFiles, QStringList &geoidFiles)
{
    const CrsParameters parameters(crsProj4Text(crs));
    gridShiftFiles = parameters.gridShiftFiles();
    geoidFiles = parameters.geoidFiles();
    return !gridShiftFiles.isEmpty() || !geoidFiles.isEmpty();
}

void crsDescription(const Math::CRSDef &crs, QStringList &labels, QStringList &values)
{
    const auto append = [&](const char *label, const QString &value) {
        labels.append(QLatin1String(label));
        values.append(value);
    };
    append("Description", crsDisplayText(crs));
    QStringList gridShiftFiles;
    QStringList geoidFiles;
    crsParameters(crs, gridShiftFiles, geoidFiles);
    if (!gridShiftFiles.isEmpty())
        append("Grid Shift File", gridShiftFiles.first());
    if (!geoidFiles.isEmpty())
        append("Geoid Model File", geoidFiles.first());
    append("Unit", crsUnit(crs, true).name);
    if (crs.kind == Math::CRSDef::KindProj4)
        append("Proj4 Definition", crsProj4Text(crs));
}

QString proj4ToWkt(const QString &proj4)
{
    const QString text = withoutSuiteParameters(proj4);
    if (text.isEmpty())
        return QString();
    OGRSpatialReference srs;
    if (importProj4(srs, text) != OGRERR_NONE)
        return QString();
    char *wkt = nullptr;
    QString result;
    if (srs.exportToWkt(&wkt) == OGRERR_NONE && wkt != nullptr)
        result = QString::fromLatin1(wkt);
    CPLFree(wkt);
    return result;
}

} // namespace GDALWrapper
} // namespace Tvl
