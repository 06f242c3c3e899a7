/*
 * Empties the target layer, then walks the source's partitions cell by cell and passes an
 * attribute value, placed at the cell centre, to the target's addValue. Several fine source cells
 * can therefore merge in one coarser target cell.
 */
#include "grid/tools/ToolLayerCopyToReference.h"

#include "data/results/PingBeam.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/cells/Cell.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/tools/PartitionCellIterator.h"
#include "util/IProgress.h"

namespace Tvl::Grid {

// Source and target are the same grid here; only the layer index tells them apart.
ToolLayerCopyToReference::ToolLayerCopyToReference(
    Grid &grid, int32_t sourceLayer, int32_t attribute)
    : ToolLayerCopyToReference(grid, 1, grid, sourceLayer, attribute)
{ }

ToolLayerCopyToReference::ToolLayerCopyToReference(
    Grid &target, int32_t targetLayer, const Grid &source, int32_t sourceLayer, int32_t attribute)
    : ExecToolBase(target, targetLayer)
    , m_attribute(attribute)
    , m_source(source)
    , m_sourceLayer(sourceLayer)
    , m_targetLayer(targetLayer)
{ }

bool ToolLayerCopyToReference::execute(Util::IProgress *progress)
{
    bool cancelled = progress ? progress->setProgress(0) : false;
    LayerCells *target = m_grid.layer(m_targetLayer);
    // A missing target layer is not a failure: nothing is copied and the result depends on the
    // progress alone.
    if (!target)
        return !cancelled;
    m_grid.clearLayer(m_targetLayer);
    const LayerCells *source = m_source.layer(m_sourceLayer);
    // Copying a layer onto itself would read what it has just cleared.
    if (!source || source == target)
        return !cancelled;

    Data::PingBeam beam;
    const int64_t total = source->partitionCount();
    int64_t index = 0;
    Partition *hint = nullptr;
    for (const auto &entry : source->partitions()) {
        PartitionCellIterator cells(*entry.second);
        while (Cell *cell = cells.next()) {
            if (cell->count() > 0) {
                const Math::Point3D centre = cells.cellCentre();
                beam.easting = centre.x;
                beam.northing = centre.y;
                beam.height = cellAttributeValue(*cell, m_attribute);
                // The returned partition goes into the next call, as consecutive cells tend to
                // land close together.
                hint = target->addValue(beam, hint);
            }
            // index counts finished partitions, so with a total of 4 the third one reports 50. A
            // cancel leaves the cells copied so far in the target.
            if (progress && progress->setProgress(static_cast<int>(100 * index / total)))
                return false;
        }
        ++index;
    }
    return !cancelled;
}

} // namespace Tvl::Grid
