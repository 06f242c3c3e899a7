#include "util/Binner.h"

#include <algorithm>
#include <cmath>

namespace Tvl::Util {

Binner::Binner(double binSize)
    : m_binSize(binSize)
{ }

int32_t Binner::cellIndex(double offset, double binSize)
{
    // Truncation, then one step left for any negative offset: an offset of exactly -binSize
    // lands in -2, and add and the look-up must agree on that.
    auto index = static_cast<int32_t>(offset / binSize);
    if (offset < 0.0)
        --index;
    return index;
}

uint64_t Binner::binKey(int32_t column, int32_t row)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(column)) << 32)
        | static_cast<uint64_t>(static_cast<uint32_t>(row));
}

void Binner::add(double x, double y, double value)
{
    if (m_originX == unset && m_originY == unset) {
        m_originX = std::floor(x) - m_binSize / 2.0;
        m_originY = std::floor(y) - m_binSize / 2.0;
    }
    ++m_valueCount;
    const int32_t column = cellIndex(x - m_originX, m_binSize);
    const int32_t row = cellIndex(y - m_originY, m_binSize);
    const uint64_t key = binKey(column, row);
    auto found = m_bins.find(key);
    if (found != m_bins.end()) {
        Bin &bin = found->second;
        ++bin.count;
        bin.sum += value;
        bin.min = std::min(bin.min, value);
        bin.max = std::max(bin.max, value);
        return;
    }
    Bin bin;
    bin.centreX = m_originX + m_binSize / 2.0 + column * m_binSize;
    bin.centreY = m_originY + m_binSize / 2.0 + row * m_binSize;
    bin.sum = bin.min = bin.max = value;
    bin.count = 1;
    bin.column = column;
    bin.row = row;
    m_bins.emplace(key, bin);
}

const Binner::Bin *Binner::binAt(double x, double y) const
{
    if (m_originX == unset && m_originY == unset)
        return nullptr;
    const auto found = m_bins.find(
        binKey(cellIndex(x - m_originX, m_binSize), cellIndex(y - m_originY, m_binSize)));
    return found == m_bins.end() ? nullptr : &found->second;
}

double Binner::meanAt(double x, double y) const
{
    const Bin *bin = binAt(x, y);
    return bin && bin->count > 0 ? bin->sum / bin->count : 0.0;
}

} // namespace Tvl::Util
