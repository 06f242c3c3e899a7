#pragma once

#include <QString>

// Conversions between EPSG codes, WKT and PROJ.4 texts through a temporary spatial
// reference. A definition GDAL cannot import gives an empty text. The PROJ.4 texts carry
// the datum shift to WGS 84 as the CRS import gives it (CrsImport.h).

namespace Tvl {
namespace GDALWrapper {

QString epsgToWkt(int code);
QString epsgToProj4(int code);
QString wktToProj4(const QString &wkt);

// The code of the last EPSG authority entry of a WKT text; 0 when there is none.
int epsgCodeFromWkt(const QString &wkt);

} // namespace GDALWrapper
} // namespace Tvl
