#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Tvl::Grid {

class Cell;

// One value from neighbour cells: their means weighted by the inverse distance in cells.
class InverseDistanceInterpolator
{
public:
    using Address = std::pair<int32_t, int32_t>;

    // The largest double when there is no cell; the cell's mean with one. The offset is the
    // point's place relative to the centre of cell, in cells.
    double valueAtOffset(const Address &cell, const std::vector<std::shared_ptr<Cell>> &cells,
        const std::vector<Address> &addresses, double columnOffset, double rowOffset);
    double value(const Address &cell, const std::vector<std::shared_ptr<Cell>> &cells,
        const std::vector<Address> &addresses);

private:
    std::vector<double> m_values;
    std::vector<double> m_weights;
};

} // namespace Tvl::Grid
