#include "grid/updaters/GridMerger.h"

#include "grid/Grid.h"
#include "grid/LayerCells.h"

#include <cmath>

namespace Tvl::Grid {

namespace {

bool sameGeometry(const Grid &a, const Grid &b)
{
    if (a.cellSize() != b.cellSize() || a.cellsPerPartition() != b.cellsPerPartition())
        return false;
    const Math::Point3D ca = a.centre();
    const Math::Point3D cb = b.centre();
    // Partition centres on the same lattice: whole partitions apart.
    const double dx = (ca.x - cb.x) / a.partitionSize();
    const double dy = (ca.y - cb.y) / a.partitionSize();
    return dx == 0.0 && dy == 0.0;
}

} // namespace

GridMerger::GridMerger(Grid &target)
    : m_target(target)
{
}

bool GridMerger::merge(const Grid &source)
{
    if (!source.hasOrigin() || source.isEmpty())
        return true;
    if (!m_target.hasOrigin()) {
        if (!m_target.isEmpty())
            return false;
        if (m_target.layerCount() == 0)
            m_target.setLayerDefinitions(source.layerDefinitions());
        source.copyGeometryTo(m_target);
    }
    if (!sameGeometry(m_target, source))
        return false;
    for (int32_t i = 0; i < source.layerCount(); ++i) {
        LayerCells *from = source.layer(i);
        LayerCells *to = m_target.layer(m_target.indexOfLayerKind(from->layerKind()));
        if (to == nullptr || to->cellKind() != from->cellKind())
            continue;
        for (const auto &entry : from->partitions()) {
            Partition &theirs = *entry.second;
            if (!theirs.hasStorage())
                continue;
            Partition *mine = to->partitionAtIndex(entry.first.column, entry.first.row);
            if (mine == nullptr)
                continue;
            if (!mine->hasStorage())
                mine->allocateCells();
            mine->mergeFrom(theirs);
        }
    }
    return true;
}

} // namespace Tvl::Grid
