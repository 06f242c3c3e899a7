#pragma once

#include "grid/tools/ToolCellFinder.h"

#include <cfloat>
#include <cstdint>
#include <unordered_map>

namespace Tvl::Grid {
class Grid;
}

// The local slope of the depth layer at a cell, from its neighbours.
struct CellSlope
{
    float slopeX = FLT_MAX;
    float slopeY = FLT_MAX;
    double centreX = 0.0;
    double centreY = 0.0;
};

// Slopes of the depth layer's cells, cached: consecutive beams mostly share a cell, and a file's
// beams keep to a strip of cells.
class GridSlopeEstimator
{
public:
    static constexpr std::size_t MaxCacheSize = 1048576;

    explicit GridSlopeEstimator(Tvl::Grid::Grid &grid);
    virtual ~GridSlopeEstimator();

    const CellSlope &slopeOf(int32_t column, int32_t row);
    // The beam's height moved onto the plane through its cell's centre.
    double correctedHeight(double x, double y, double z, int32_t column, int32_t row);
    void clearCache();
    std::size_t cacheSize() const { return m_cache.size(); }

private:
    // DBL_MAX for a cell without accepted soundings.
    double valueOf(int32_t column, int32_t row);
    float slopeAlong(int32_t column, int32_t row, int32_t dc, int32_t dr);

    Tvl::Grid::Grid &m_grid;
    Tvl::Grid::ToolCellFinder m_finder;
    double m_cellSize = 1.0;
    double m_twiceCellSize = 2.0;
    std::unordered_map<uint64_t, CellSlope> m_cache;
    uint64_t m_lastKey = UINT64_MAX;
    CellSlope *m_last = nullptr;
};
