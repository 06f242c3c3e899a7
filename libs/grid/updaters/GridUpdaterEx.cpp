/*
 * Passes soundings that lie on the wanted side of an area polygon to one layer, merging or
 * overwriting as chosen at construction. Loose values are packed into a reused beam and take the
 * same path, so both entries obey the same checks.
 */
#include "grid/updaters/GridUpdaterEx.h"

#include "grid/Grid.h"
#include "math/PolyLine3D.h"

namespace Tvl::Grid {

GridUpdaterEx::GridUpdaterEx(Grid &grid, int32_t layerIndex, bool overwrite, bool newerOnly,
    const Math::PolyLine3D &area, bool excludeArea)
    : ToolBase(grid, layerIndex)
    , m_overwrite(overwrite)
    , m_newerOnly(newerOnly)
    , m_excludeArea(excludeArea)
    , m_valid(layerIndex >= 0 && layerIndex < grid.layerCount())
{
    m_filter.setPolygon(area, true);
}

bool GridUpdaterEx::passesArea(double x, double y) const
{
    // Without a usable polygon every point passes, even when the area is to be excluded.
    if (m_filter.count() < 2)
        return true;
    // Inside passes when m_excludeArea is false, outside when it is true.
    return m_filter.contains(x, y) != m_excludeArea;
}

void GridUpdaterEx::addSounding(const Data::PingBeam &sounding)
{
    if (!m_valid || !passesArea(sounding.easting, sounding.northing))
        return;
    m_hint = m_overwrite ? m_access.layer->addValueOverwrite(sounding, m_newerOnly, m_hint)
                         : m_access.layer->addValue(sounding, m_hint);
}

void GridUpdaterEx::addScratch(double x, double y, double value, double time)
{
    m_scratch.easting = x;
    m_scratch.northing = y;
    m_scratch.height = value;
    m_scratch.time = time;
    addSounding(m_scratch);
}

} // namespace Tvl::Grid
