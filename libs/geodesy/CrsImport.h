#pragma once

#include <QString>

// Checks a stated reference system by importing it into a spatial reference and gives its
// PROJ.4 form. Each returns GDAL's error code, 0 on success.
//
// The PROJ.4 export of this GDAL writes no datum shift for systems whose shift to WGS 84 is a
// separate operation (EPSG 28992 comes out as a plain Bessel system, about 110 m off). When the
// export names no shift, grid or datum, the shift of PROJ's preferred operation to WGS 84 among
// those whose grids this machine has is added: its grid (+nadgrids) when that operation is a
// single horizontal grid shift, else the first Helmert shift of PROJ's list.

namespace Tvl {
namespace GDALWrapper {

// Which datum shift to WGS 84 an import wrote into its definition.
struct ImportedShift
{
    enum Kind
    {
        NotFound, // none stated and none found: the definition has no shift
        Stated, // the system names its own shift or datum
        Grid, // +nadgrids with the grid of the operation
        Helmert, // +towgs84 with the values of the operation
    };
    Kind kind = NotFound;
    QString operation; // PROJ's name of the operation taken
    QString gridPath; // Grid: where PROJ found the file; the definition names the file alone
};

int proj4FromEpsgCode(int code, QString &definition, ImportedShift *shift = nullptr);
int proj4FromWktText(const QString &wkt, QString &definition, ImportedShift *shift = nullptr);
// Only the check: the text stays the caller's.
int checkProj4Text(const QString &text);

} // namespace GDALWrapper
} // namespace Tvl
