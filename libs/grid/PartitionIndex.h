#pragma once

#include <cstdint>

namespace Tvl::Grid {

// (column, row) of a partition, ordered by row, then column, as the layers keep them.
struct PartitionIndex
{
    int32_t column = 0;
    int32_t row = 0;

    bool operator<(const PartitionIndex &other) const
    {
        return row != other.row ? row < other.row : column < other.column;
    }
    bool operator==(const PartitionIndex &other) const
    {
        return column == other.column && row == other.row;
    }
};

// Floor division of a global cell index into its partition index and local index 0..127.
inline int32_t partitionOfCell(int32_t cellIndex)
{
    return cellIndex >= 0 ? cellIndex / 128 : -((-(cellIndex + 1)) / 128) - 1;
}

inline int32_t localOfCell(int32_t cellIndex)
{
    return cellIndex - 128 * partitionOfCell(cellIndex);
}

} // namespace Tvl::Grid
