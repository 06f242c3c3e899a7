#pragma once

namespace Tvl::Filter {
struct sFilterRunInfo;
}
namespace Tvl::Grid {
class Grid;
}

// The grid geometry every provider gives the filters: the centre of partition (0, 0), the cell
// size, the extent and cell range of the partitions (cells 0..127 without partitions) and the
// project's reference height; the area polygon stays empty.
void fillFilterRunInfo(
    Tvl::Filter::sFilterRunInfo &info, const Tvl::Grid::Grid &grid, double referenceValue);
