#pragma once

#include <QDateTime>

#include <cstdint>
#include <vector>

namespace Tvl::Grid {

// The holes a hole search found: per hole the addresses and hit counts of its cells, with the
// parameters and time of the search.
class HoleList
{
public:
    struct HoleCell
    {
        int32_t hitCount = 0;
        int32_t cellColumn = 0;
        int32_t cellRow = 0;
        int32_t partitionColumn = 0;
        int32_t partitionRow = 0;

        // Global addresses: partition x 128 + cell.
        int32_t globalColumn() const { return partitionColumn * 128 + cellColumn; }
        int32_t globalRow() const { return partitionRow * 128 + cellRow; }
    };

    struct Hole
    {
        int32_t id = 0;
        std::vector<HoleCell> cells;
    };

    std::vector<Hole> holes;
    QDateTime time;
    uint64_t emptyCellCount = 0;
    bool areaSearch = false;
    int32_t minimumCells = 1;
    int32_t hitThreshold = 1;

    // The parameters stay.
    void clear();
    uint64_t totalCellCount() const;
    void sortBySizeDescending();
    void sortBySize();
    // Null when no hole holds the cell.
    const Hole *holeOfCell(
        int32_t partitionColumn, int32_t partitionRow, int32_t cellColumn, int32_t cellRow) const;
    // n of 2 or more: drops holes with fewer than n cells.
    void removeSmallHoles(int32_t n);
    void removeLargeHoles(int32_t n);
    int32_t countHolesOfAtLeast(int32_t n) const;
    void renumber();
};

} // namespace Tvl::Grid
