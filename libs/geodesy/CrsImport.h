#pragma once

#include <QString>

// Checks a stated reference system by importing it into a spatial reference and gives its
// PROJ.4 form. Each returns GDAL's error code, 0 on success.
//
// The PROJ.4 export of this GDAL writes no datum shift for systems whose shift to WGS 84 is a
// separate operation (EPSG 28992 comes out as a plain Bessel system, about 110 m off). When the
// export names no shift, grid or datum, the Helmert shift of PROJ's preferred operation to
// WGS 84 is added.

namespace Tvl {
namespace GDALWrapper {

int proj4FromEpsgCode(int code, QString &definition);
int proj4FromWktText(const QString &wkt, QString &definition);
// Only the check: the text stays the caller's.
int checkProj4Text(const QString &text);

} // namespace GDALWrapper
} // namespace Tvl
