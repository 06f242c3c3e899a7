/*
 * Averages the neighbours' means with weights of one over their distance in cells. value() is
 * valueAtOffset() with no offset, and both work on scratch lists kept in the object.
 */
#include "grid/tools/InverseDistanceInterpolator.h"

#include "grid/cells/Cell.h"

#include "math/ScalarMath.h"

#include <cfloat>
#include <cmath>

namespace Tvl::Grid {

double InverseDistanceInterpolator::valueAtOffset(const Address &cell,
    const std::vector<std::shared_ptr<Cell>> &cells, const std::vector<Address> &addresses,
    double columnOffset, double rowOffset)
{
    // Addresses pair with cells by position, so a shorter address list is refused, while surplus
    // addresses are ignored.
    if (cells.empty() || addresses.size() < cells.size())
        return DBL_MAX;
    if (cells.size() == 1)
        return cells.front()->mean();
    m_values.clear();
    m_weights.clear();
    for (size_t k = 0; k < cells.size(); ++k) {
        // The conversion to double comes before the subtraction, which keeps far apart indices
        // from overflowing. Column 10, neighbour 12 and offset 0.25 give -1.75.
        const double dc = double(cell.first) - addresses[k].first + columnOffset;
        const double dr = double(cell.second) - addresses[k].second + rowOffset;
        m_values.push_back(cells[k]->mean());
        m_weights.push_back(1.0 / std::sqrt(dc * dc + dr * dr));
    }
    return Math::weightedMean(
        static_cast<int>(m_values.size()), m_values.data(), m_weights.data());
}

double InverseDistanceInterpolator::value(const Address &cell,
    const std::vector<std::shared_ptr<Cell>> &cells, const std::vector<Address> &addresses)
{
    return valueAtOffset(cell, cells, addresses, 0.0, 0.0);
}

} // namespace Tvl::Grid
