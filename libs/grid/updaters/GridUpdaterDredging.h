#pragma once

#include "data/results/PingBeam.h"
#include "grid/PartitionIndex.h"
#include "grid/tools/ToolCellFinder.h"

#include <set>

namespace Tvl::Math {
class PolyLine3D;
}

namespace Tvl::Grid {

// Applies dredging results to one layer: a dredge head line (mode 2 fill when deeper, 4 to 6
// overwrite) or a volume spread over the cells the vertices hit (mode 3). Empty cells and
// missing partitions are filled only with emptyToo. A layer index outside the list writes
// nothing.
class GridUpdaterDredging : public ToolCellFinder
{
public:
    GridUpdaterDredging(Grid &grid, int32_t layerIndex, bool emptyToo, int32_t mode);

    // Every vertex is a dredge head point (x, y, z).
    void updateAlongLine(const Math::PolyLine3D &line, double time);
    // Every vertex carries a volume in z (cubic metres).
    void distributeVolume(const Math::PolyLine3D &line, double time);

private:
    void addScratch(double x, double y, double z, double time);

    // The mode itself is not kept: every mode but 3 (volume, its own call) only chooses
    // between filling and overwriting.
    bool m_overwrite = false;
    bool m_emptyToo = false;
    bool m_valid = false;
    std::set<PartitionIndex> m_cells;
    Data::PingBeam m_scratch;
    Partition *m_hint = nullptr;
};

} // namespace Tvl::Grid
