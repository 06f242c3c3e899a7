#pragma once

#include "geodesy/sCrsUnit.h"
#include "math/CRSDef.h"

#include <QString>
#include <QStringList>

// Showing, comparing, converting and describing reference-system definitions.

namespace Tvl {
namespace GDALWrapper {

// What a list or a label shows for the definition; empty for a PROJ.4 text without a
// description.
QString crsDisplayText(const Math::CRSDef &crs);
// The WKT text of the system; "???" when there is nothing to convert.
QString crsName(const Math::CRSDef &crs);
// The definition text; empty for "no conversion".
QString crsDefinitionText(const Math::CRSDef &crs);
// Empty text: no conversion; a leading digit: an EPSG code; anything else: a PROJ.4 text.
Math::CRSDef crsFromText(const QString &text);
// A PROJ.4 definition without its geoid grid, its parameters in key order.
Math::CRSDef normalizedCrs(const Math::CRSDef &crs);
// EPSG codes compare as texts; PROJ.4 texts by their parameters, whatever their order.
bool sameCrs(const Math::CRSDef &a, const Math::CRSDef &b);
bool isGeographicCrs(const Math::CRSDef &crs);

sCrsUnit crsUnit(const Math::CRSDef &crs, bool byName);
// The unit of the collection nearest to the text's linear unit.
sCrsUnit proj4Unit(const QString &proj4, bool byName);

// The grid-shift and geoid files the definition names; true when it names any.
bool crsParameters(const Math::CRSDef &crs, QStringList &gridShiftFiles, QStringList &geoidFiles);
// Appends label/value pairs describing the definition.
void crsDescription(const Math::CRSDef &crs, QStringList &labels, QStringList &values);

// Empty when the text cannot be imported.
QString proj4ToWkt(const QString &proj4);

} // namespace GDALWrapper
} // namespace Tvl
