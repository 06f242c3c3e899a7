#pragma once

#include "data/results/PingBeam.h"
#include "grid/tools/ToolBase.h"
#include "math/PointInPolygon.h"

namespace Tvl::Math {
class PolyLine3D;
}

namespace Tvl::Grid {

class Partition;

// Imports soundings into one layer: merged or overwriting (newer only on request), inside or
// outside an area polygon of two or more vertices. A layer index outside the list writes
// nothing rather than into another layer.
class GridUpdaterEx : public ToolBase
{
public:
    GridUpdaterEx(Grid &grid, int32_t layerIndex, bool overwrite, bool newerOnly,
        const Math::PolyLine3D &area, bool excludeArea);

    void addSounding(const Data::PingBeam &sounding);
    void addScratch(double x, double y, double value, double time);
    bool isValid() const { return m_valid; }

private:
    bool passesArea(double x, double y) const;

    bool m_overwrite = false;
    bool m_newerOnly = false;
    bool m_excludeArea = false;
    bool m_valid = false;
    Math::PointInPolygon m_filter;
    Data::PingBeam m_scratch;
    Partition *m_hint = nullptr;
};

} // namespace Tvl::Grid
