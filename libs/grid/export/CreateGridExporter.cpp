/*
 * Creates the exporter object for a format name. The word "TARVELIN" decides between the GDAL
 * exporter and a fixed table of own formats, and a table name must match exactly, letter case
 * included. Callers have to test the result for null.
 */
#include "grid/export/CreateGridExporter.h"

#include "grid/export/GridExporterGDAL.h"
#include "grid/export/GridExporterTvlCenter.h"
#include "grid/export/GridExporterTvlCenterLaz.h"
#include "grid/export/GridExporterTvlHypackMatrix.h"
#include "grid/export/GridExporterTvlMedian.h"
#include "grid/export/GridExporterTvlRwsBBH.h"
#include "grid/export/GridExporterTvlShoalest.h"
#include "grid/export/GridExporterTvlUserDefined.h"

#include <functional>
#include <map>

namespace Tvl::Grid::Export {

std::unique_ptr<IGridExporter> createGridExporter(const QString &format)
{
    // Whether GDAL knows the name is not tested here; the GDAL exporter finds out when it saves,
    // after the raster has been filled.
    if (!format.contains(QLatin1String("TARVELIN"), Qt::CaseSensitive)) {
        return std::make_unique<GridExporterGDAL>();
    }
    // The table is built on the first call and holds functions, not exporters, so each call gets a
    // new object with no state from an earlier export.
    static const std::map<QString, std::function<std::unique_ptr<IGridExporter>()>> own {
        { QStringLiteral("TARVELIN - XYZ"), [] { return std::make_unique<GridExporterTvlCenter>(); } },
        { QStringLiteral("TARVELIN - SHOALEST"),
            [] { return std::make_unique<GridExporterTvlShoalest>(); } },
        { QStringLiteral("TARVELIN - MEDIAN"), [] { return std::make_unique<GridExporterTvlMedian>(); } },
        { QStringLiteral("TARVELIN - HYPACK MTX"),
            [] { return std::make_unique<GridExporterTvlHypackMatrix>(); } },
        { QStringLiteral("TARVELIN - RWS-BBH"), [] { return std::make_unique<GridExporterTvlRwsBBH>(); } },
        { QStringLiteral("TARVELIN - LAZ"), [] { return std::make_unique<GridExporterTvlCenterLaz>(); } },
        { QStringLiteral("TARVELIN - USER-DEFINED"),
            [] { return std::make_unique<GridExporterTvlUserDefined>(); } },
    };
    const auto found = own.find(format);
    return found != own.end() ? found->second() : nullptr;
}

} // namespace Tvl::Grid::Export
