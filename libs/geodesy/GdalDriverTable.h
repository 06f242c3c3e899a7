#pragma once

#include <QStringList>

namespace Tvl {
namespace GDALWrapper {

// The GDAL drivers of one kind that the suite offers, with their file-dialog entries.
struct GdalDriverTable
{
    enum Kind
    {
        Raster,
        Vector
    };

    // Built from the drivers GDAL has registered at the time of the call.
    static GdalDriverTable build(Kind kind);

    QStringList excludedDrivers;
    QStringList onlyDrivers; // empty: every driver allowed
    QStringList patternLists; // per driver: "*.tif *.tiff"
    QStringList fileFilters; // per driver: "Long name (*.tif *.tiff)"
    QStringList extensions; // every extension, bare, in driver order
};

// Builds the process-wide tables on the first call; later calls change nothing.
void buildDriverTablesOnce();

// The process-wide tables; null before the first buildDriverTablesOnce (initGdalData).
const GdalDriverTable *rasterDriverTable();
const GdalDriverTable *vectorDriverTable();

} // namespace GDALWrapper
} // namespace Tvl
