#include "grid/export/GridExporterTvlCenter.h"

#include "grid/cells/Cell.h"
#include "grid/tools/CellIterator.h"
#include "grid/tools/ToolCellFinder.h"
#include "math/Rect2D.h"

namespace Tvl::Grid::Export {

bool GridExporterTvlCenter::writeCells(Grid &grid, Util::IProgress *progress)
{
    m_writer.setXyzFormat(' ', m_settings.DecimalPrecision);
    const std::unique_ptr<ToolCellFinder> reference = referenceFinder(grid);
    const Math::Rect2D area = m_polygons.isEmpty() ? Math::Rect2D() : selectionBounds();
    CellIterator cells(grid, area, m_settings.LayerID);
    int last = -1;
    for (Cell *cell = cells.nextValid(); cell != nullptr; cell = cells.nextValid()) {
        if (cell->count() > 0) {
            const Math::Point3D centre = cells.cellCentre();
            int32_t column = 0;
            int32_t row = 0;
            cells.cellIndex(column, row);
            double value = 0.0;
            if (m_polygons.contains(centre.x, centre.y)
                && cellValue(*cell, reference.get(), column, row, value)) {
                m_writer.writeXyz(device(), centre.x, centre.y, value);
            }
        }
        if (reportProgress(progress, cells.progress(), last)) {
            return false;
        }
    }
    return true;
}

} // namespace Tvl::Grid::Export
