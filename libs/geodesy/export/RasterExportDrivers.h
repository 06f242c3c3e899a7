#pragma once

#include "geodesy/export/ExportDriverList.h"

namespace Tvl {
namespace GDALWrapper {

// Raster drivers; those that can write a copy of a dataset export.
class RasterExportDrivers : public ExportDriverList
{
public:
    RasterExportDrivers();

    // Removes the first export format, by long name, of that short name.
    void removeByShortName(const QString &shortName);
};

} // namespace GDALWrapper
} // namespace Tvl
