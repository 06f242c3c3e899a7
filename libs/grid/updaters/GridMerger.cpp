#include "grid/updaters/GridMerger.h"

#include "grid/Grid.h"
#include "grid/GridLayerKind.h"
#include "grid/LayerCells.h"

#include <cmath>
#include <cstdint>

namespace Tvl::Grid {

namespace {

// The source's partition lattice as a whole-partition shift of the target's; false when the
// cells do not line up.
bool partitionShift(const Grid &target, const Grid &source, int32_t &columns, int32_t &rows)
{
    if (target.cellSize() != source.cellSize()
        || target.cellsPerPartition() != source.cellsPerPartition())
        return false;
    const Math::Point3D ct = target.centre();
    const Math::Point3D cs = source.centre();
    // Rounded to 8 decimals, so that the rounding noise of far origins still lines up.
    const double dx = std::round((cs.x - ct.x) / target.partitionSize() * 1e8) / 1e8;
    const double dy = std::round((cs.y - ct.y) / target.partitionSize() * 1e8) / 1e8;
    if (dx != std::floor(dx) || dy != std::floor(dy) || std::abs(dx) > 1e6 || std::abs(dy) > 1e6)
        return false;
    columns = int32_t(dx);
    rows = int32_t(dy);
    return true;
}

} // namespace

GridMerger::GridMerger(Grid &target)
    : m_target(target)
{
}

bool GridMerger::merge(const Grid &source)
{
    if (!source.hasOrigin() || source.layerPartitionCount(0) == 0)
        return false;
    if (!m_target.hasOrigin()) {
        if (!m_target.isEmpty())
            return false;
        if (m_target.layerCount() == 0)
            m_target.setLayerDefinitions(source.layerDefinitions());
        source.copyGeometryTo(m_target);
    }
    int32_t columns = 0;
    int32_t rows = 0;
    if (!partitionShift(m_target, source, columns, rows))
        return false;
    // A file's grid carries measured heights and intensities; the target's reference and other
    // layers stay as they are.
    for (int32_t kind : {int32_t(LayerDefault), int32_t(LayerIntensity)}) {
        LayerCells *from = source.layer(source.indexOfLayerKind(kind));
        LayerCells *to = m_target.layer(m_target.indexOfLayerKind(kind));
        if (from == nullptr || to == nullptr || to->cellKind() != from->cellKind())
            continue;
        for (const auto &entry : from->partitions()) {
            Partition &theirs = *entry.second;
            if (!theirs.hasStorage())
                continue;
            Partition *mine = to->partitionAtIndex(entry.first.column + columns, entry.first.row + rows);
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
