/*
 * Selects GDAL's raster drivers with the create-copy capability through the base class
 * constructor, and can drop one by short name.
 */
#include "geodesy/export/RasterExportDrivers.h"

#include <gdal.h>

namespace Tvl {
namespace GDALWrapper {

RasterExportDrivers::RasterExportDrivers()
    : ExportDriverList(GDAL_DCAP_RASTER, GDAL_DCAP_CREATECOPY, QStringList())
{ }

void RasterExportDrivers::removeByShortName(const QString &shortName)
{
    for (auto it = m_exportFormats.begin(); it != m_exportFormats.end(); ++it) {
        if (it.value() == shortName) {
            // Erasing invalidates the iterator, so the loop must end here; a second entry with the
            // same short name stays.
            m_exportFormats.erase(it);
            return;
        }
    }
}

} // namespace GDALWrapper
} // namespace Tvl
