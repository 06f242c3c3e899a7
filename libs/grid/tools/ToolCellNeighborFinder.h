#pragma once

#include "grid/tools/ToolCellFinder.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Tvl::Grid {

// Walks out from a cell along four or eight straight directions and keeps the first cell holding
// soundings in each. The result lists are members, reused from search to search.
class ToolCellNeighborFinder : public ToolBase
{
public:
    using Address = std::pair<int32_t, int32_t>;

    ToolCellNeighborFinder(Grid &grid, int32_t layerIndex, bool eightDirections, int32_t maxDistance);

    // The number of cells found; cells() and addresses() hold them, direction by direction.
    int32_t findNeighbors(const Address &cell, bool includeSelf);
    int32_t findNeighborsAt(double x, double y, bool includeSelf);

    const std::vector<std::shared_ptr<Cell>> &cells() const { return m_cells; }
    const std::vector<Address> &addresses() const { return m_addresses; }
    int32_t maxDistance() const { return m_maxDistance; }

private:
    bool isCovered(int32_t column, int32_t row);
    void take(int32_t column, int32_t row);

    ToolCellFinder m_finder;
    int32_t m_maxDistance = 0;
    std::vector<Address> m_directions;
    std::vector<std::shared_ptr<Cell>> m_cells;
    std::vector<Address> m_addresses;
};

} // namespace Tvl::Grid
