#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

// Which lines have footprints in which grid cells, kept as the lines present per cell, and from
// that the cells of each line and the cells each pair of lines shares: one pass over the cells
// serves every pair.
class CoverageOverlap
{
public:
    // Forgets every cell; lines are numbered 0 .. fileCount - 1.
    void reset(int32_t fileCount);
    // A footprint of the line in the cell; lines outside the numbering are not kept.
    void add(int32_t column, int32_t row, int32_t file);

    // Cells holding footprints of the line.
    int cells(int32_t file);
    // Cells holding footprints of both lines.
    int sharedCells(int32_t fileA, int32_t fileB);

private:
    static uint64_t key(int32_t a, int32_t b) { return (uint64_t(uint32_t(a)) << 32) | uint32_t(b); }
    bool known(int32_t file) const { return file >= 0 && file < m_fileCount; }
    void count();

    int32_t m_fileCount = 0;
    std::unordered_map<uint64_t, std::vector<int32_t>> m_linesPerCell;
    bool m_counted = false;
    std::vector<int> m_cellsPerLine;
    std::unordered_map<uint64_t, int> m_sharedCells;
};
