#pragma once

#include "grid/tools/ToolCellFinder.h"

#include <memory>

namespace Tvl::Grid {

class Grid;

// Reads one cell attribute at ground positions, from the layer the attribute belongs to; a
// difference attribute subtracts the reference layer's value.
class ToolCellAttributeReader
{
public:
    ToolCellAttributeReader(Grid &grid, int32_t attribute);

    // The largest double where the cell (or, for a difference, either cell) has no data.
    double attributeAt(double easting, double northing);

private:
    int32_t m_attribute = 0;
    std::unique_ptr<ToolCellFinder> m_finder;
    std::unique_ptr<ToolCellFinder> m_reference;
};

} // namespace Tvl::Grid
