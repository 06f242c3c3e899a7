/*
 * Feeds points to the layer through one reused beam and hands the partition returned by each call
 * to the next as its hint.
 */
#include "grid/updaters/GridUpdater.h"

#include "data/results/PingResult.h"
#include "grid/LayerCells.h"

namespace Tvl::Grid {

GridUpdater::GridUpdater(Grid &grid, int32_t layerIndex)
    : ToolBase(grid, layerIndex)
{ }

void GridUpdater::addPoint(double x, double y, double z, bool accepted)
{
    m_scratch.flags = accepted ? 0 : Data::PingResult::BeamFlagRejected;
    addPoint(x, y, z);
    // Cleared again because the overload without the flag sends whatever the beam holds.
    m_scratch.flags = 0;
}

void GridUpdater::addPoint(double x, double y, double z)
{
    if (!m_access.layer)
        return;
    m_scratch.easting = x;
    m_scratch.northing = y;
    m_scratch.height = z;
    m_hint = m_access.layer->addValue(m_scratch, m_hint);
}

} // namespace Tvl::Grid
