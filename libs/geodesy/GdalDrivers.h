#pragma once

#include <QString>
#include <QStringList>

// Which GDAL drivers the suite uses for which files. Driver names are GDAL short names; the
// tests are case-sensitive unless stated. The table-based queries answer false or empty lists
// until initGdalData has run.

namespace Tvl {
namespace GDALWrapper {

bool isImageExportDriver(const QString &driver);
bool isGmlOrKml(const QString &driver);
bool isDxfDriver(const QString &driver);
bool isNotShapefileDriver(const QString &driver);
// GDAL's in-memory and virtual drivers, which no export offers: "MEM" and "VRT".
bool isInternalDriver(const QString &driver);

// The vector drivers the suite writes and reads.
QStringList vectorDriverNames();

// File extension for a driver (the first table entry contained in the name); empty if none.
QString driverExtension(const QString &driver);
// Raster driver for a file by its lower-cased suffix; empty if none.
QString driverForFile(const QString &path);
// Vector driver for a file-dialog filter entry such as "AutoCAD DXF (*.dxf)"; empty if none.
QString vectorDriverForFilter(const QString &filter);

bool isKnownGdalExtension(const QString &extension);
bool isKnownGdalFile(const QString &path);
bool isKnownVectorExtension(const QString &extension);
bool isKnownVectorFile(const QString &path);

// Raster file-dialog entries (filters) or pattern lists, optionally each behind a prefix.
QStringList gdalExtensionList(bool filters, const QString &prefix = QString());
// Vector file-dialog entries or pattern lists; "All Files (*.*)" first when asked and no
// prefix is given.
QStringList vectorFileFilters(bool filters, bool allFiles, const QString &prefix = QString());
// vectorFileFilters joined for a file dialog.
QString driverFileFilter(bool filters, bool allFiles, const QString &prefix = QString());

} // namespace GDALWrapper
} // namespace Tvl
