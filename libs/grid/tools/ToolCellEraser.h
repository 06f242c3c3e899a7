#pragma once

#include "grid/tools/ExecToolBase.h"
#include "math/PolyLine3D.h"

#include <cfloat>
#include <cstdint>

namespace Tvl::Grid {

// Clears the cells of a layer whose centre lies inside a polygon or rectangle, optionally only
// those whose sounding times meet a span. Cleared cells stay in their partitions with zero content.
class ToolCellEraser : public ExecToolBase
{
public:
    // The whole layer.
    ToolCellEraser(Grid &grid, int32_t layerIndex);
    ToolCellEraser(Grid &grid, int32_t layerIndex, const Math::Rect2D &rect);
    ToolCellEraser(Grid &grid, int32_t layerIndex, const Math::PolyLine3D &polygon);

    // Only layers of extended cells keep times: true and the filter on for them, otherwise
    // false and every inside cell is cleared.
    bool setTimeRange(double a, double b);
    bool hasTimeFilter() const { return m_timeFilter; }

    bool execute(Util::IProgress *progress) override;

private:
    Math::PolyLine3D m_polygon;
    bool m_timeFilter = false;
    double m_fromTime = DBL_MAX;
    double m_toTime = -DBL_MAX;
};

} // namespace Tvl::Grid
