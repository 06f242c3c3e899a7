/*
 * Chooses partitions once, in the constructor, by testing the ground extent of each existing one
 * against a rectangle or a polygon. The base class then walks the resulting index list.
 */
#include "grid/tools/PartitionIteratorArea.h"

#include "grid/LayerCells.h"
#include "math/GridPyramid.h"
#include "math/PolyLine3D.h"

namespace Tvl::Grid {

PartitionIteratorArea::PartitionIteratorArea(
    const Math::Rect2D &area, Grid &grid, int32_t layerIndex)
    : PartitionIteratorBase(grid, layerIndex)
    , m_area(area)
{
    // The replacement also shows in area(), which then reports the unbounded rectangle instead of
    // the null one passed in.
    if (m_area.isNull())
        m_area.setUnbounded();
    if (!m_access.layer)
        return;
    for (const auto &entry : m_access.layer->partitions()) {
        const Math::Rect2D extent
            = m_partitionGeometry.cellRect(entry.first.column, entry.first.row, 0);
        if (!extent.intersected(m_area).isNull())
            m_selected.push_back(entry.first);
    }
}

PartitionIteratorArea::PartitionIteratorArea(
    const Math::PolyLine3D &polygon, Grid &grid, int32_t layerIndex)
    : PartitionIteratorBase(grid, layerIndex)
{
    if (polygon.count() == 0)
        m_area.setUnbounded();
    else
        m_area = polygon.boundingRect();
    // m_area serves only area() here. The selection below tests the polygon itself, so a partition
    // within the bounding rectangle can still be left out.
    if (!m_access.layer)
        return;
    for (const auto &entry : m_access.layer->partitions()) {
        if (polygon.count() == 0
            || polygon.intersectsRect(
                m_partitionGeometry.cellRect(entry.first.column, entry.first.row, 0)))
            m_selected.push_back(entry.first);
    }
}

} // namespace Tvl::Grid
