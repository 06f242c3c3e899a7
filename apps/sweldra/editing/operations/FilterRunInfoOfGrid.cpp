#include "editing/operations/FilterRunInfoOfGrid.h"

#include "filter/FilterRunInfo.h"
#include "grid/Grid.h"

void fillFilterRunInfo(
    Tvl::Filter::sFilterRunInfo &info, const Tvl::Grid::Grid &grid, double referenceValue)
{
    info = Tvl::Filter::sFilterRunInfo();
    const Tvl::Math::Point3D anchor = grid.centre();
    info.originX = anchor.x;
    info.originY = anchor.y;
    info.cellSize = grid.cellSize();
    info.transducerHeight = referenceValue;
    if (grid.hasOrigin() && grid.partitionCount() > 0) {
        const Tvl::Math::Rect2D extent = grid.extent();
        info.left = extent.left;
        info.top = extent.top;
        info.right = extent.right;
        info.bottom = extent.bottom;
        grid.cellIndexRange(info.firstColumn, info.lastRow, info.lastColumn, info.firstRow);
    } else {
        info.firstColumn = 0;
        info.firstRow = 0;
        info.lastColumn = Tvl::Grid::Grid::CellsPerPartition - 1;
        info.lastRow = Tvl::Grid::Grid::CellsPerPartition - 1;
    }
}
