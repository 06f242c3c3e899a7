#include "modules/dredging/ClosestPointCalculator.h"

#include "grid/Grid.h"
#include "modules/dredging/DredgeEntry.h"
#include "onlinegrid/GridHandling.h"

#include <cmath>

namespace Tvl::Dredge {

ClosestPointCalculator::ClosestPointCalculator(GridHandling &grid)
    : m_grid(grid)
{ }

ClosestPointCalculator::~ClosestPointCalculator() = default;

ClosestPointCalculator::Result ClosestPointCalculator::calculate(
    const DredgeEntry &entry, double cellSize)
{
    const auto &world = entry.worldPoints.points();
    if (world.empty() || !(cellSize > 0.0) || !std::isfinite(cellSize))
        return {};
    if (!m_indexGrid || !m_indexGrid->hasOrigin() || m_indexGrid->cellSize() != cellSize) {
        m_indexGrid = std::make_unique<Grid::Grid>(world.front().x, world.front().y, cellSize, true);
        if (!m_indexGrid->hasOrigin())
            return {};
    }
    m_cellPositions.clear();
    m_cells.clear();
    for (std::size_t k = 0; k < world.size(); ++k) {
        int32_t column = 0;
        int32_t row = 0;
        if (!m_indexGrid->cellIndexAt(world[k].x, world[k].y, column, row))
            continue;
        const QPair<int32_t, int32_t> key(column, row);
        const auto known = m_cellPositions.constFind(key);
        if (known == m_cellPositions.constEnd()) {
            m_cellPositions.insert(key, int(m_cells.size()));
            m_cells.push_back({ column, row, int(k) });
            continue;
        }
        // The lowest point of each cell stays; on equal heights the first.
        CellEntry &cell = m_cells[std::size_t(known.value())];
        if (world[std::size_t(cell.pointIndex)].z > world[k].z)
            cell.pointIndex = int(k);
    }
    m_cellPoints.points().clear();
    for (const CellEntry &cell : m_cells) {
        const Math::Point3D centre = m_indexGrid->cellCentre(cell.column, cell.row);
        m_cellPoints.addPoint(
            Math::Point3D(centre.x, centre.y, world[std::size_t(cell.pointIndex)].z));
    }
    if (m_cells.empty())
        return {};
    int32_t chosen = 0;
    double depth = 0.0;
    m_grid.closestVertexToSurface(m_cellPoints, chosen, depth);
    if (chosen < 0 || std::size_t(chosen) >= m_cells.size())
        chosen = 0;
    return { m_cells[std::size_t(chosen)].pointIndex, depth };
}

} // namespace Tvl::Dredge
