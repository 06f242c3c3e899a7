#pragma once

#include "math/GridPyramid.h"
#include "math/Rect2D.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tvl::Grid {

class Cell;

// 128 x 128 cells of one layer. The cell storage stays empty until first use, then holds
// 16384 zeroed records; local cell (c, r) is at c + 128 r, row 0 along the lower edge.
class Partition
{
public:
    static constexpr int32_t CellsPerSide = 128;
    static constexpr int32_t CellCount = CellsPerSide * CellsPerSide;

    Partition();
    Partition(double originX, double originY, int32_t column, int32_t row, int32_t cellKind,
        double cellSize, uint8_t flag);

    void init(double originX, double originY, int32_t column, int32_t row, int32_t cellKind,
        double cellSize, uint8_t flag);
    void allocateCells();
    bool hasStorage() const { return !m_cells.empty(); }
    // Replaces the storage with size zero bytes (used by the file reader).
    void resizeStorage(size_t size) { m_cells.assign(size, 0); }
    std::vector<char> &storage() { return m_cells; }
    const std::vector<char> &storage() const { return m_cells; }
    // The record of the cell at position 0..16383, storage allocated first.
    char *recordAt(int32_t position);

    // A new cell of the partition's kind attached to the cell at the position.
    std::shared_ptr<Cell> cell(int32_t position);
    bool mergeFrom(Partition &other);

    Math::Rect2D extent() const;
    Math::Rect2D cellCentreExtent() const;
    Math::Point3D centre() const;
    const Math::GridPyramid &geometry() const { return m_geometry; }

    int32_t column() const { return m_column; }
    int32_t row() const { return m_row; }
    double cellSize() const { return m_cellSize; }
    uint8_t flag() const { return m_flag; }
    void setFlag(uint8_t flag) { m_flag = flag; }
    int32_t cellKind() const { return m_cellKind; }
    int32_t bytesPerCell() const { return m_bytesPerCell; }

private:
    std::vector<char> m_cells;
    Math::GridPyramid m_geometry;
    double m_cellSize = 1.0;
    uint8_t m_flag = 0;
    int32_t m_column = 0;
    int32_t m_row = 0;
    int32_t m_left = 0;
    int32_t m_top = CellsPerSide - 1;
    int32_t m_right = CellsPerSide - 1;
    int32_t m_bottom = 0;
    int32_t m_cellKind = 1;
    int32_t m_bytesPerCell = 0;
};

} // namespace Tvl::Grid
