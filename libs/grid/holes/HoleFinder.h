#pragma once

#include "grid/holes/HoleList.h"
#include "grid/tools/ToolBase.h"
#include "math/PointInPolygon.h"
#include "math/PolyLine3D.h"
#include "math/SimpleSparseGrid.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Grid {

class Partition;

// Finds holes in a layer: eight-connected groups of cells whose hit count is below a threshold,
// enclosed by covered cells (whole-grid search) or inside an area polygon (area search). Reads
// the grid only; the result goes into the caller's list.
class HoleFinder : public ToolBase
{
public:
    struct sCellInfo
    {
        // 0 not examined, -1 in no region, 1 and up the region.
        int32_t label = 0;
        uint16_t hitCount = 0;
    };

    struct Region
    {
        int32_t label = 0;
        int32_t cellCount = 0;
        int32_t holeIndex = -1;
    };

    HoleFinder(Grid &grid, HoleList &result, int32_t layerIndex = 0);

    // Fewer than 3 vertices: false, and the search stays a whole-grid search.
    bool setArea(const Math::PolyLine3D &polygon);
    // The number of holes; -1 when cancelled or when the search could not start.
    int32_t run(int32_t minimumCells, int32_t hitThreshold, Util::IProgress *progress);
    // Repeats the scan on the present cell store, without collecting the holes.
    bool rescan(Util::IProgress *progress);

    bool isAreaSearch() const { return m_area.count() >= 2; }
    const std::vector<Region> &regions() const { return m_regions; }

    // Holes above this size are not reported; callers may set it before run.
    int32_t maximumCells = 40000;

private:
    using Address = std::pair<int32_t, int32_t>;

    bool initialise(Util::IProgress &progress);
    void writeBorders(const Partition &partition);
    void writePartitionCells(const Partition *partition, int32_t column, int32_t row);
    Region floodFill(const Address &start, int32_t label, int32_t threshold);
    bool scanWholeGrid(Util::IProgress &progress);
    bool scanArea(Util::IProgress &progress);
    bool scanFrom(int32_t firstLabel, Util::IProgress &progress);
    void collect();

    HoleList &m_result;
    int32_t m_blockSize = 128;
    int32_t m_minimumCells = 1;
    int32_t m_hitThreshold = 1;
    std::vector<Address> m_stack;
    Math::PointInPolygon m_area;
    Math::PolyLine3D m_polygon;
    std::vector<Region> m_regions;
    Math::SimpleSparseGrid<sCellInfo> m_cells;
};

} // namespace Tvl::Grid
