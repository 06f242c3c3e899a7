/*
 * Writes dredging results straight into cells that exist and through the layer's addValue where
 * none is found. The line update handles vertex by vertex, while the volume call first gathers the
 * cells and the total and only then changes heights. Both leave at once when the layer index was
 * out of range.
 */
#include "grid/updaters/GridUpdaterDredging.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "math/PolyLine3D.h"

namespace Tvl::Grid {

GridUpdaterDredging::GridUpdaterDredging(
    Grid &grid, int32_t layerIndex, bool emptyToo, int32_t mode)
    : ToolCellFinder(grid, layerIndex)
    , m_overwrite(mode == Overwrite || mode == OverwriteIfNewer || mode == OverwriteIfOlder)
    , m_emptyToo(emptyToo)
    , m_valid(layerIndex >= 0 && layerIndex < grid.layerCount())
{ }

// Uses the layer without a null test, so callers must have checked m_valid first.
void GridUpdaterDredging::addScratch(double x, double y, double z, double time)
{
    m_scratch.easting = x;
    m_scratch.northing = y;
    m_scratch.height = z;
    m_scratch.time = time;
    m_hint = m_access.layer->addValue(m_scratch, m_hint);
}

void GridUpdaterDredging::updateAlongLine(const Math::PolyLine3D &line, double time)
{
    if (!m_valid)
        return;
    for (uint32_t i = 0; i < line.count(); ++i) {
        const Math::Point3D &p = line.at(i);
        int32_t column = 0;
        int32_t row = 0;
        if (!m_grid.cellIndexAt(p.x, p.y, column, row)) {
            if (m_emptyToo)
                addScratch(p.x, p.y, p.z, time);
            continue;
        }
        if (Cell *cell = cellAt(column, row)) {
            // An empty cell has no height to compare with, so with m_emptyToo it is overwritten
            // even in a filling mode.
            const bool overwrite = m_overwrite || (m_emptyToo && cell->isEmpty());
            cell->add(p.z, true, time, overwrite ? Overwrite : FillWhenDeeper);
        } else if (m_emptyToo) {
            addScratch(p.x, p.y, p.z, time);
        }
    }
}

void GridUpdaterDredging::distributeVolume(const Math::PolyLine3D &line, double time)
{
    if (!m_valid)
        return;
    m_cells.clear();
    double volume = 0.0;
    for (uint32_t i = 0; i < line.count(); ++i) {
        const Math::Point3D &p = line.at(i);
        int32_t column = 0;
        int32_t row = 0;
        // The set keeps a cell once however many vertices hit it, so it gets one share and is
        // raised once.
        if (m_grid.cellIndexAt(p.x, p.y, column, row))
            m_cells.insert(PartitionIndex { column, row });
        volume += p.z;
    }
    // Written as a negation so that a NaN total also ends here.
    if (m_cells.empty() || !(volume > 0.0))
        return;
    const double size = m_grid.cellSize();
    // Volume per cell over cell area gives the height change: 100 cubic metres over 4 cells of 5 m
    // is 100 / 4 / 25 = 1 m.
    const double change = volume / static_cast<double>(m_cells.size()) / (size * size);
    for (const PartitionIndex &index : m_cells) {
        Cell *cell = cellAt(index.column, index.row);
        if (cell && (!cell->isEmpty() || m_emptyToo)) {
            cell->add(cell->mean() + change, true, time, Overwrite);
        } else if (!cell && m_emptyToo) {
            // With no cell there is no mean to add to, so the change itself becomes the height at
            // the cell centre.
            const Math::Point3D centre = m_grid.cellCentre(index.column, index.row);
            addScratch(centre.x, centre.y, change, time);
        }
    }
}

} // namespace Tvl::Grid
