#include "editing/operations/PatchCellPlacer.h"

#include "data/results/PingBeam.h"
#include "filter/Patch.h"
#include "filter/PatchCellGrid.h"
#include "grid/Grid.h"
#include "grid/GridLayerKind.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "math/Rect2D.h"

#include <algorithm>

PatchCellPlacer::PatchCellPlacer(Tvl::Grid::Grid &grid, bool withReference)
    : m_grid(grid)
    , m_withReference(withReference)
{
    const qint32 layer = grid.indexOfLayerKind(Tvl::Grid::LayerReference);
    if (withReference && layer >= 0)
        m_references = std::make_unique<Tvl::Grid::ToolCellFinder>(grid, layer);
}

PatchCellPlacer::~PatchCellPlacer() = default;

bool PatchCellPlacer::cellRange(const Tvl::Math::Rect2D &rect, qint32 &firstColumn,
    qint32 &firstRow, qint32 &lastColumn, qint32 &lastRow) const
{
    return m_grid.cellIndexAt(rect.left, rect.bottom, firstColumn, firstRow)
        && m_grid.cellIndexAt(rect.right, rect.top, lastColumn, lastRow);
}

std::shared_ptr<Tvl::Filter::sPatch> PatchCellPlacer::makePatch(qint32 firstColumn,
    qint32 firstRow, qint32 lastColumn, qint32 lastRow, qint32 borderCells, double cellSize) const
{
    auto patch = std::make_shared<Tvl::Filter::sPatch>();
    patch->firstColumn = firstColumn;
    patch->firstRow = firstRow;
    patch->lastColumn = lastColumn;
    patch->lastRow = lastRow;
    patch->borderCells = borderCells;
    patch->cellSize = cellSize;
    patch->cellGrid = std::make_shared<Tvl::Filter::sPatchCellGrid>();
    const qint32 b = std::max(0, borderCells);
    patch->cellGrid->resize(firstColumn - b, firstRow - b, lastColumn + b, lastRow + b);
    if (m_grid.hasOrigin()) {
        const double size = m_grid.cellSize();
        const Tvl::Math::Point3D first = m_grid.cellCentre(firstColumn, firstRow);
        const Tvl::Math::Point3D last = m_grid.cellCentre(lastColumn, lastRow);
        patch->cellGrid->rectLeft = first.x - size / 2.0;
        patch->cellGrid->rectBottom = first.y - size / 2.0;
        patch->cellGrid->rectRight = last.x + size / 2.0;
        patch->cellGrid->rectTop = last.y + size / 2.0;
    }
    return patch;
}

Tvl::Filter::sPatchCell *PatchCellPlacer::cellOf(
    Tvl::Filter::sPatch &patch, const Tvl::Data::PingBeam &beam) const
{
    qint32 column = 0;
    qint32 row = 0;
    if (!patch.cellGrid || !m_grid.cellIndexAt(beam.easting, beam.northing, column, row))
        return nullptr;
    return patch.cellGrid->cellAt(column, row);
}

void PatchCellPlacer::claim(Tvl::Filter::sPatchCell &cell, qint32 kind)
{
    const Tvl::Math::Point3D centre = m_grid.cellCentre(cell.column, cell.row);
    cell.centreX = centre.x;
    cell.centreY = centre.y;
    cell.kind = kind;
    if (!m_withReference)
        return;
    cell.referenceHeight = Tvl::Filter::sPatchCell::NoReference;
    if (m_references) {
        const Tvl::Grid::Cell *found = m_references->cellAt(cell.column, cell.row);
        if (found && !found->isEmpty())
            cell.referenceHeight = float(found->mean());
    }
}
