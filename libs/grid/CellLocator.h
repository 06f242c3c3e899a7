#pragma once

#include "grid/CellIndexing.h"

#include <cstdint>

namespace Tvl::Grid {

// cellIndexOf for the many soundings of one run on one grid: whether the cell size divides by
// its inverse is settled once, not for every coordinate. The same indices to the bit.
class CellLocator
{
public:
    CellLocator(double originX, double originY, double cellSize)
        : m_originX(originX)
        , m_originY(originY)
        , m_cellSize(cellSize)
        , m_byInverse(inverseOfPowerOfTwo(cellSize, m_inverse))
    {
    }

    bool locate(double x, double y, int32_t &column, int32_t &row) const
    {
        int32_t c = 0;
        int32_t r = 0;
        if (!floorIndex(scaled(x - m_originX), c) || !floorIndex(scaled(y - m_originY), r))
            return false;
        column = c;
        row = r;
        return true;
    }

private:
    double scaled(double value) const
    {
        return m_byInverse ? value * m_inverse : value / m_cellSize;
    }

    double m_originX;
    double m_originY;
    double m_cellSize;
    double m_inverse = 0.0;
    bool m_byInverse;
};

} // namespace Tvl::Grid
