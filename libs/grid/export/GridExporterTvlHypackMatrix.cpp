#include "grid/export/GridExporterTvlHypackMatrix.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/export/CellWindow.h"
#include "grid/tools/CellIterator.h"
#include "grid/tools/ToolCellFinder.h"
#include "math/Rect2D.h"

#include <QIODevice>

#include <cmath>
#include <cstdio>

namespace Tvl::Grid::Export {

bool GridExporterTvlHypackMatrix::writeCells(Grid &grid, Util::IProgress *progress)
{
    int32_t firstColumn = 0;
    int32_t lastRow = 0;
    int32_t lastColumn = 0;
    int32_t firstRow = 0;
    const double cellSize = grid.cellSize();
    const double originX = grid.cellGeometry().originX();
    const double originY = grid.cellGeometry().originY();
    if (m_polygons.isEmpty()) {
        grid.cellIndexRange(firstColumn, lastRow, lastColumn, firstRow);
    } else {
        const CellWindow w = CellWindow::ofBounds(grid, selectionBounds());
        firstColumn = w.firstColumn;
        firstRow = w.firstRow;
        lastColumn = w.lastColumn;
        lastRow = w.lastRow;
    }
    const int64_t columns = int64_t(lastColumn) - firstColumn + 1;
    const int64_t rows = int64_t(lastRow) - firstRow + 1;

    m_writer.setFormat(QStringLiteral("%.2f\r\n"));
    const double header[6] = { (firstColumn + 0.5) * cellSize + originX - cellSize / 2.0,
        (firstRow + 0.5) * cellSize + originY - cellSize / 2.0, double(columns) * cellSize,
        double(rows) * cellSize, cellSize, cellSize };
    for (const double value : header) {
        m_writer.writeDoubles(device(), { value });
    }
    m_writer.flush(device());
    device().write("0.00000\r\n0\r\n");

    m_writer.setFormat(QStringLiteral("%d %.2f\r\n"));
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
            const bool inWindow = column >= firstColumn && column <= lastColumn
                && row >= firstRow && row <= lastRow;
            const int64_t number
                = (int64_t(column) - firstColumn) + (int64_t(row) - firstRow) * columns;
            // Cell numbers of a window beyond int are not representable in the format.
            if (inWindow && number <= INT32_MAX && m_polygons.contains(centre.x, centre.y)
                && cellValue(*cell, reference.get(), column, row, value)) {
                m_writer.writeIntDouble(device(), static_cast<int>(number), value);
            }
        }
        if (reportProgress(progress, cells.progress(), last)) {
            return false;
        }
    }
    return true;
}

} // namespace Tvl::Grid::Export
