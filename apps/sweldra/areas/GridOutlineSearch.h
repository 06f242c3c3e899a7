#pragma once

#include "math/PolyLine3D.h"

#include <cstdint>
#include <vector>

namespace Tvl::Grid {
class Grid;
}
namespace Tvl::Util {
class IProgress;
}

// The outline of the filled cells that side neighbours join to a clicked cell: a flood into a
// byte mask, then the largest exterior ring that polygonizing the mask gives.
class GridOutlineSearch
{
public:
    enum Result : int
    {
        Found = 0,
        Cancelled = 1,
        EmptyCell = 2,
        RasterFailed = 4,
        VectorFailed = 5,
        PolygonizeFailed = 6,
        MemoryLimited = 7,
    };
    static constexpr uint32_t MaxVertices = 100000;

    GridOutlineSearch(Tvl::Grid::Grid &grid, int32_t layerIndex);

    int run(double x, double y, Tvl::Util::IProgress *progress);
    const Tvl::Math::PolyLine3D &outline() const { return m_outline; }

    // Mask bytes: 0 not visited, 1 visited and empty, 2 part of the region.
    enum Mask : char { NotVisited = 0, Empty = 1, Filled = 2 };

    // The outline thinned by block means to (100 - percent) % of its vertices; unchanged when
    // percent is 0 or too few vertices would be left.
    static Tvl::Math::PolyLine3D reduced(const Tvl::Math::PolyLine3D &outline, int percent);

    // For tests: the memory the mask may use instead of what the system has.
    void setAvailableMemory(uint64_t bytes) { m_memoryOverride = bytes; }

private:
    int flood(double x, double y, Tvl::Util::IProgress *progress);
    int trace(Tvl::Util::IProgress *progress);

    Tvl::Grid::Grid &m_grid;
    int32_t m_layer;
    int32_t m_originColumn = 0;
    int32_t m_originRow = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<char> m_mask;
    Tvl::Math::PolyLine3D m_outline;
    uint64_t m_memoryOverride = 0;
};
