/*
 * Searches outward from a cell, testing candidates with the finder's reusable cell and storing a
 * separate cell for each hit. Cells and addresses are filled in step, so equal positions in the
 * two lists belong together until the next search replaces them.
 */
#include "grid/tools/ToolCellNeighborFinder.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"

#include <cmath>

namespace Tvl::Grid {

ToolCellNeighborFinder::ToolCellNeighborFinder(
    Grid &grid, int32_t layerIndex, bool eightDirections, int32_t maxDistance)
    : ToolBase(grid, layerIndex)
    , m_finder(grid, layerIndex)
    , m_maxDistance(maxDistance)
    , m_directions{{0, 1}, {1, 0}, {-1, 0}, {0, -1}}
{
    if (eightDirections)
        m_directions.insert(m_directions.end(), {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}});
}

bool ToolCellNeighborFinder::isCovered(int32_t column, int32_t row)
{
    const Cell *cell = m_finder.cellAt(column, row);
    return cell && cell->count() > 0;
}

void ToolCellNeighborFinder::take(int32_t column, int32_t row)
{
    // The cell from cellAt() would move with the next test, so the list gets one that stays
    // attached.
    m_cells.push_back(m_finder.valueAtIndex(column, row));
    m_addresses.emplace_back(column, row);
}

int32_t ToolCellNeighborFinder::findNeighbors(const Address &cell, bool includeSelf)
{
    m_cells.clear();
    m_addresses.clear();
    // When covered, the cell itself comes first, ahead of the directions.
    if (includeSelf && isCovered(cell.first, cell.second))
        take(cell.first, cell.second);
    // Diagonal steps are longer: stop them where the distance reaches the same limit.
    const int32_t diagonalReach = static_cast<int32_t>(std::ceil(std::sin(M_PI / 4.0) * m_maxDistance));
    for (const Address &d : m_directions) {
        // The limit is exclusive. A distance of 10 allows 9 steps along an axis; diagonally,
        // ceil(7.07) = 8 allows 7 steps, about 9.9 cells. A distance of 1 or less finds no
        // neighbours.
        const int32_t steps = d.first != 0 && d.second != 0 ? diagonalReach : m_maxDistance;
        for (int32_t i = 1; i < steps; ++i) {
            // Computed in 64 bits so that a walk near the end of the index range stops instead of
            // overflowing.
            const int64_t column = int64_t(cell.first) + int64_t(i) * d.first;
            const int64_t row = int64_t(cell.second) + int64_t(i) * d.second;
            if (column < INT32_MIN || column > INT32_MAX || row < INT32_MIN || row > INT32_MAX)
                break;
            if (isCovered(int32_t(column), int32_t(row))) {
                take(int32_t(column), int32_t(row));
                break;
            }
        }
    }
    return static_cast<int32_t>(m_cells.size());
}

int32_t ToolCellNeighborFinder::findNeighborsAt(double x, double y, bool includeSelf)
{
    int32_t column = 0;
    int32_t row = 0;
    if (!m_grid.cellIndexAt(x, y, column, row)) {
        // Clearing keeps the results of the previous search from being read as those of this
        // position.
        m_cells.clear();
        m_addresses.clear();
        return 0;
    }
    return findNeighbors({column, row}, includeSelf);
}

} // namespace Tvl::Grid
