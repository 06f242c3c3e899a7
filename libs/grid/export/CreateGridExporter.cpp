#include "grid/export/CreateGridExporter.h"

#include "grid/export/GridExporterGDAL.h"

namespace Tvl::Grid::Export {

std::unique_ptr<IGridExporter> createGridExporter(const QString &format)
{
    if (!format.contains(QLatin1String("TARVELIN"), Qt::CaseSensitive)) {
        return std::make_unique<GridExporterGDAL>();
    }
    return nullptr;
}

} // namespace Tvl::Grid::Export
