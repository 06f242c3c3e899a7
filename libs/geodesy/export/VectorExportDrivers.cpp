#include "geodesy/export/VectorExportDrivers.h"

#include "geodesy/GdalDrivers.h"

#include <gdal.h>

namespace Tvl {
namespace GDALWrapper {

VectorExportDrivers::VectorExportDrivers()
    : ExportDriverList(GDAL_DCAP_VECTOR, GDAL_DCAP_CREATE, vectorDriverNames())
{ }

} // namespace GDALWrapper
} // namespace Tvl
