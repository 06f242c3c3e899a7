/*
 * Scans a layer's cells for the lowest and highest value. visitCells does the walking; both
 * execute methods give it a lambda that widens a low and a high bound, and storeBounds publishes
 * these only if the scan ran to its end and found a value. The difference tool reuses the walk and
 * the bounds but pairs each counted cell with one from a reference layer. Read the bounds only
 * after an execute that returned true.
 */
#include "grid/tools/ToolMinMaxFinder.h"

#include "grid/Grid.h"
#include "grid/Partition.h"
#include "grid/cells/Cell.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/tools/PartitionIteratorAll.h"
#include "grid/tools/ToolCellFinder.h"
#include "math/ScalarMath.h"
#include "util/IProgress.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Tvl::Grid {

namespace {

double valueOfKind(const Cell &cell, int32_t kind)
{
    if (kind == 1)
        return cell.minimum();
    if (kind == 2)
        return cell.maximum();
    return cell.mean();
}

} // namespace

ToolMinMaxFinder::ToolMinMaxFinder(Grid &grid, int32_t layerIndex, int32_t attribute)
    : ExecToolBase(grid, layerIndex)
    , m_attribute(attribute)
{ }

// One cell object is cloned from the prototype and attached to record after record, so a visitor
// must not keep the reference past its call. The progress is asked after the visit, so on a cancel
// the current cell has already been handled.
bool ToolMinMaxFinder::visitCells(Grid &grid, int32_t layerIndex, const Cell &prototype,
    const Math::Rect2D &area, Util::IProgress *progress,
    const std::function<void(Cell &, int32_t, int32_t)> &visit)
{
    std::shared_ptr<Cell> cell = prototype.clone();
    PartitionIteratorAll partitions(grid, layerIndex);
    const int32_t n = partitions.selectedCount();
    const bool whole = area.isNull();
    // A partition's side, generously: the area test per cell is exact.
    const double span = grid.cellSize() * Partition::CellsPerSide;
    int32_t i = 0;
    while (Partition *p = partitions.next()) {
        const int32_t percent = n > 0 ? 100 * i / n : 0;
        ++i;
        if (!p->hasStorage())
            continue;
        const int32_t column0 = p->column() * Partition::CellsPerSide;
        const int32_t row0 = p->row() * Partition::CellsPerSide;
        if (!whole) {
            // Partitions that do not meet the area are passed over whole.
            const Math::Point3D low = grid.cellCentre(column0, row0);
            // With low.x = 0 and span = 64 the box runs from -64 to 128 in x. A box too large only
            // costs time, one too small would lose cells.
            const Math::Rect2D extent(
                low.x - span, low.y + 2 * span, low.x + 2 * span, low.y - span);
            if (!extent.intersects(area))
                continue;
        }
        for (int32_t k = 0; k < Partition::CellCount; ++k) {
            // Records are stored row by row: if a side had 64 cells, k = 130 would be column 2 of
            // row 2 in the partition.
            const int32_t column = column0 + k % Partition::CellsPerSide;
            const int32_t row = row0 + k / Partition::CellsPerSide;
            if (!whole) {
                const Math::Point3D c = grid.cellCentre(column, row);
                if (!area.containsXY(c.x, c.y))
                    continue;
            }
            cell->attach(p->recordAt(k));
            visit(*cell, column, row);
            if (progress && progress->setProgress(percent))
                return false;
        }
    }
    return true;
}

bool ToolMinMaxFinder::storeBounds(double low, double high)
{
    // low still at its start value means that no cell supplied one, so the zeros set by execute
    // stay.
    if (low == DBL_MAX)
        return false;
    m_minimum = low;
    m_maximum = high;
    return true;
}

bool ToolMinMaxFinder::execute(Util::IProgress *progress)
{
    if (!layer() || !m_prototype)
        return false;
    if (progress)
        progress->setProgress(0);
    m_minimum = 0.0;
    m_maximum = 0.0;
    if (m_attribute == AttributeSurveyAccuracy)
        return false;
    double low = DBL_MAX;
    double high = -DBL_MAX;
    const int32_t attribute = m_attribute;
    const bool finished = visitCells(
        m_grid, m_layerIndex, *m_prototype, area, progress, [&](Cell &cell, int32_t, int32_t) {
            const bool counts = cell.count() > 0
                || (attribute == AttributeRejectCount && cell.rejectedCount() > 0);
            if (!counts)
                return;
            const double value = cellAttributeValue(cell, attribute);
            // The running bound goes first: std::min and std::max then keep it when value is NaN,
            // so a NaN cannot become a bound.
            low = std::min(low, value);
            high = std::max(high, value);
        });
    return finished && storeBounds(low, high);
}

// Rounds outward, down here and up for the maximum, so that the pair encloses the true range:
// 12.347 to 12.351 at 2 decimals becomes 12.34 to 12.36.
double ToolMinMaxFinder::minimumRounded(unsigned decimals) const
{
    return Math::floorToDecimals(m_minimum, decimals);
}

double ToolMinMaxFinder::maximumRounded(unsigned decimals) const
{
    return Math::ceilToDecimals(m_maximum, decimals);
}

ToolDifferenceFinder::ToolDifferenceFinder(Grid &grid, int32_t layerIndex, int32_t valueKind,
    Grid &reference, int32_t referenceLayerIndex, int32_t referenceValueKind)
    : ToolMinMaxFinder(grid, layerIndex)
    , m_valueKind(valueKind)
    , m_referenceValueKind(referenceValueKind)
{
    // An index outside the reference grid leaves the finder null, and execute then returns false.
    if (referenceLayerIndex >= 0 && referenceLayerIndex < reference.layerCount())
        m_referenceFinder = std::make_unique<ToolCellFinder>(reference, referenceLayerIndex);
}

ToolDifferenceFinder::ToolDifferenceFinder(Grid &grid, int32_t layerIndex, int32_t valueKind,
    int32_t referenceLayerIndex, int32_t referenceValueKind)
    : ToolDifferenceFinder(
        grid, layerIndex, valueKind, grid, referenceLayerIndex, referenceValueKind)
{ }

// Defined here, where ToolCellFinder is complete: the header only declares it, and the unique_ptr
// needs the full type to delete it.
ToolDifferenceFinder::~ToolDifferenceFinder() = default;

bool ToolDifferenceFinder::execute(Util::IProgress *progress)
{
    if (!layer() || !m_prototype || !m_referenceFinder)
        return false;
    if (progress)
        progress->setProgress(0);
    m_minimum = 0.0;
    m_maximum = 0.0;
    double low = DBL_MAX;
    double high = -DBL_MAX;
    const bool finished = visitCells(m_grid, m_layerIndex, *m_prototype, area, progress,
        [&](Cell &cell, int32_t column, int32_t row) {
            if (cell.count() == 0)
                return;
            // The lookup goes by column and row, not by coordinates, so both grids need the same
            // cell layout for the two cells to cover the same place.
            const std::shared_ptr<Cell> reference = m_referenceFinder->valueAtIndex(column, row);
            if (!reference || reference->count() == 0)
                return;
            // Layer minus reference: 10.5 against 12 gives -1.5.
            const double difference
                = valueOfKind(cell, m_valueKind) - valueOfKind(*reference, m_referenceValueKind);
            low = std::min(low, difference);
            high = std::max(high, difference);
        });
    return finished && storeBounds(low, high);
}

} // namespace Tvl::Grid
