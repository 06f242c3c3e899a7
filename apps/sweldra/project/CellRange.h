#pragma once

#include <cstdint>

// An inclusive block of global grid cells.
struct CellRange
{
    int32_t firstColumn = 0;
    int32_t lastColumn = -1;
    int32_t firstRow = 0;
    int32_t lastRow = -1;

    bool isEmpty() const { return lastColumn < firstColumn || lastRow < firstRow; }
    bool contains(int32_t column, int32_t row) const
    {
        return column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow;
    }
    // The range with `cells` more on every side.
    CellRange grown(int32_t cells) const
    {
        return { firstColumn - cells, lastColumn + cells, firstRow - cells, lastRow + cells };
    }
};
