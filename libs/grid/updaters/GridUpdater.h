#pragma once

#include "data/results/PingBeam.h"
#include "grid/tools/ToolBase.h"

namespace Tvl::Grid {

class Partition;

// Adds single points to one layer in merge mode (grid tools, cell-size changes).
class GridUpdater : public ToolBase
{
public:
    GridUpdater(Grid &grid, int32_t layerIndex);

    void addPoint(double x, double y, double z);
    // A sounding that may be rejected: it then counts as rejected in its cell.
    void addPoint(double x, double y, double z, bool accepted);
    // Seconds since 1970 given to the points that follow.
    void setTime(double time) { m_scratch.time = time; }

private:
    Data::PingBeam m_scratch;
    Partition *m_hint = nullptr;
};

} // namespace Tvl::Grid
