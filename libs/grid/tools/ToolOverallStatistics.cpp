/*
 * Accumulates sums and counts over a layer's cells and leaves the averaging to the getters.
 * execute resets the totals, then feeds cells to count: with a null area by attaching one reused
 * cell to the partitions' records, else through a CellIterator. If nothing was counted, minimum()
 * returns the largest double and maximum() its negative, so check the result before reading them.
 */
#include "grid/tools/ToolOverallStatistics.h"

#include "grid/Grid.h"
#include "grid/Partition.h"
#include "grid/cells/Cell.h"
#include "grid/tools/CellIterator.h"
#include "grid/tools/PartitionIteratorAll.h"
#include "util/IProgress.h"

#include <algorithm>

namespace Tvl::Grid {

ToolOverallStatistics::ToolOverallStatistics(Grid &grid, int32_t layerIndex)
    : ExecToolBase(grid, layerIndex)
{
}

void ToolOverallStatistics::count(const Cell &cell)
{
    const uint32_t n = cell.count();
    m_values += static_cast<int32_t>(n);
    if (n < 1)
        return;
    ++m_cellsWithData;
    for (const double v : { double(cell.minimum()), double(cell.maximum()) }) {
        m_minimum = std::min(m_minimum, v);
        m_maximum = std::max(m_maximum, v);
    }
    m_sumOfMeans += cell.mean();
    // A single value has no spread, so such a cell is left out of both the deviation sum and its
    // divisor.
    if (n >= 2) {
        ++m_cellsWithTwo;
        m_sumOfStdDevs += cell.standardDeviation();
    }
}

bool ToolOverallStatistics::execute(Util::IProgress *progress)
{
    if (progress)
        progress->setProgress(0);
    // Reset before the layer check, so that a failed run does not show an earlier run's figures.
    m_sumOfMeans = 0.0;
    m_cellsWithData = 0;
    m_sumOfStdDevs = 0.0;
    m_cellsWithTwo = 0;
    m_values = 0;
    m_minimum = std::numeric_limits<double>::max();
    m_maximum = -std::numeric_limits<double>::max();
    if (!layer() || !m_prototype)
        return false;
    if (m_area.isNull()) {
        std::shared_ptr<Cell> cell = m_prototype->clone();
        PartitionIteratorAll partitions(m_grid, m_layerIndex);
        const int32_t total = partitions.selectedCount();
        int32_t finished = 0;
        bool cancelled = false;
        while (!cancelled) {
            Partition *p = partitions.next();
            if (!p)
                break;
            if (p->hasStorage()) {
                for (int32_t k = 0; k < Partition::CellCount && !cancelled; ++k) {
                    cell->attach(p->recordAt(k));
                    count(*cell);
                    if (progress && progress->setProgress(total > 0 ? 100 * finished / total : 0))
                        cancelled = true;
                }
            }
            ++finished;
        }
    } else {
        CellIterator cells(m_grid, m_area, m_layerIndex);
        while (Cell *cell = cells.nextValid()) {
            count(*cell);
            if (progress && progress->setProgress(cells.progress()))
                break;
        }
    }
    return m_values > 0;
}

// Cells weigh the same however many values they hold: one with 100 values averaging 10 and one
// with a single 20 give 15.
double ToolOverallStatistics::meanOfCellMeans() const
{
    return m_cellsWithData > 0 ? m_sumOfMeans / m_cellsWithData : 0.0;
}

double ToolOverallStatistics::meanStdDev() const
{
    return m_cellsWithTwo > 0 ? m_sumOfStdDevs / m_cellsWithTwo : 0.0;
}

int32_t ToolOverallStatistics::meanValuesPerCell() const
{
    // Integer division drops the remainder: 7 values in 2 cells give 3.
    return m_cellsWithData > 0 ? m_values / m_cellsWithData : 0;
}

} // namespace Tvl::Grid
