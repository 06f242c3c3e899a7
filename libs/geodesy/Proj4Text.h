#pragma once

#include "geodesy/Proj4ParameterMap.h"

#include <QString>
#include <QStringList>

// PROJ.4 definition texts as the suite stores them, with its own parameters riding along:
// "tvlvshift" (vertical shift in metres), "tvlgeoidwgs84" (the geoid grid is applied against
// WGS 84 heights by the suite), "tvldescr" (description) and "tvlcongrid" (construction grid).

namespace Tvl {
namespace GDALWrapper {

// What a transformation takes out of a definition before PROJ sees it.
struct SuiteParameters
{
    bool geoidRelativeToWgs84 = false;
    double verticalShift = 0.0;
    QString remainingText;
    QString geoidParameter; // "+geoidgrids=..." when the suite applies the geoid itself
};

// Fills the map; true when it is not empty. A value holding "=" is skipped.
bool parseProj4Parameters(const QString &text, Proj4ParameterMap &parameters);
// The map as text, in key order, without a leading blank.
QString composeProj4Parameters(const Proj4ParameterMap &parameters);
// Stores each parameter of the text into the map, replacing values already present.
void mergeProj4Parameters(Proj4ParameterMap &parameters, const QString &text);

// A grid entry with "@" in front is optional: PROJ uses the grid when it is there and goes on
// without it when not ("@null" is PROJ's null grid, no file).
bool isOptionalGrid(const QString &entry);
// The entry without that "@".
QString gridEntryName(const QString &entry);
// Where a grid file named alone is found: the data folder's "grids" folder, else PROJ's own
// search path (its user folder and installed grids); empty when neither holds it. A path is
// taken as it stands.
QString locateGridFile(const QString &name);
// Puts each grid file name of "nadgrids" and "geoidgrids" where locateGridFile finds it, under
// the data folder's "grids" folder when nowhere; always rewrites in key order. A list whose
// paths hold a blank is quoted, as PROJ would split it there.
void resolveGridPaths(QString &text);
// The value of "nadgrids" or "geoidgrids" for a list of grid entries, in their order: joined by
// commas, in double quotes when an entry holds a blank.
QString gridListValue(const QStringList &entries);
// The value of "nadgrids" or "geoidgrids" without the quotes gridListValue may have added.
QString unquotedGridList(const QString &value);
// Removes "geoidgrids" and returns "geoidgrids=<value>", or empty when there was none.
QString takeGeoidGrids(QString &text);
SuiteParameters extractSuiteParameters(const QString &text);
// Spells out the "clrk80ign" ellipsoid by its axes; true when the text was changed.
bool replaceUnknownEllipsoid(QString &text);

bool isGeographicProj4(const QString &text);
QString proj4Description(const QString &text);
void appendDescription(QString &text, const QString &description);
// Display name of the text's projection; "??" when the suite does not offer it.
QString proj4ProjectionName(const QString &text);
// The value of a key searched in the raw text; empty when missing or without value.
QString proj4ParameterByText(const QString &key, const QString &text);

} // namespace GDALWrapper
} // namespace Tvl
