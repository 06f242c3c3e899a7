/*
 * Searches one grid layer for gaps by copying hit counts into a sparse store of labelled cells and
 * flood filling that store. run sets the order: initialise fills m_cells, scanWholeGrid or
 * scanArea labels the connected groups and records them in m_regions, and collect turns the groups
 * of accepted size into holes. A whole-grid search first gives label 1 to the outside, so that it
 * is not reported as a hole; an area search has no outside and starts its holes at label 1. Each
 * step reads the labels left by the one before, so the steps cannot change places.
 */
#include "grid/holes/HoleFinder.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "util/IProgress.h"
#include "util/ProgressDummy.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <map>

namespace Tvl::Grid {

namespace {

// Saturates instead of wrapping: 70000 hits become 65535, while a plain cast would give 4464.
uint16_t cappedHits(uint32_t count)
{
    return static_cast<uint16_t>(std::min<uint32_t>(count, 65535u));
}

// A partition's cell at local (c, r), or null without storage.
const Cell *localCell(const Partition &p, Cell &view, int32_t c, int32_t r)
{
    if (!p.hasStorage())
        return nullptr;
    // Cells lie row by row with 128 to a row, so (3, 2) is cell 259. The one view is moved to each
    // cell in turn, so a returned pointer shows another cell after the next call.
    view.attach(const_cast<char *>(p.storage().data()) + size_t(c + 128 * r) * size_t(view.byteSize()));
    return &view;
}

} // namespace

// m_blockSize is declared before m_cells and so is ready when the store is built with it. A
// partition of 64 with cells of 0.5 gives 128 cells a side; a cell size of 0 or less takes 128 and
// avoids the division.
HoleFinder::HoleFinder(Grid &grid, HoleList &result, int32_t layerIndex)
    : ToolBase(grid, layerIndex)
    , m_result(result)
    , m_blockSize(grid.cellSize() > 0.0
              ? std::max(1, int32_t(std::floor(grid.partitionSize() / grid.cellSize())))
              : 128)
    , m_cells(m_blockSize, sCellInfo())
{
    m_stack.reserve(20000);
}

bool HoleFinder::setArea(const Math::PolyLine3D &polygon)
{
    if (polygon.count() < 3)
        return false;
    // m_area answers the test per cell in writePartitionCells and m_polygon picks the partitions
    // in initialise, so both must hold the same polygon.
    m_area.setPolygon(polygon, true);
    m_polygon = polygon;
    return true;
}

int32_t HoleFinder::run(int32_t minimumCells, int32_t hitThreshold, Util::IProgress *progress)
{
    Util::ProgressDummy dummy;
    Util::IProgress &p = progress ? *progress : dummy;
    m_minimumCells = minimumCells;
    m_hitThreshold = hitThreshold;
    // Cleared before the first early return, so a cancelled or failed run leaves no holes of an
    // earlier one.
    m_result.clear();
    if (!m_grid.hasOrigin())
        return 0;
    p.setProgress(0);
    p.setText(QCoreApplication::translate("HoleFinder", "Hole Detect - Init[1/2]"));
    if (!initialise(p))
        return -1;
    p.setProgress(0);
    p.setText(QCoreApplication::translate("HoleFinder", "Hole Detect - Scan[2/2]"));
    m_regions.clear();
    if (!(isAreaSearch() ? scanArea(p) : scanWholeGrid(p)))
        return -1;
    collect();
    for (HoleList::Hole &hole : m_result.holes) {
        std::sort(hole.cells.begin(), hole.cells.end(),
            [](const HoleList::HoleCell &a, const HoleList::HoleCell &b) {
                // The partition is compared before the cell, so the cells of one partition stay
                // together. Rows run north to south and columns west to east, first among
                // partitions and then inside one.
                if (a.partitionRow != b.partitionRow)
                    return a.partitionRow > b.partitionRow;
                if (a.partitionColumn != b.partitionColumn)
                    return a.partitionColumn < b.partitionColumn;
                if (a.cellRow != b.cellRow)
                    return a.cellRow > b.cellRow;
                return a.cellColumn < b.cellColumn;
            });
    }
    m_result.renumber();
    return int32_t(m_result.holes.size());
}

bool HoleFinder::rescan(Util::IProgress *progress)
{
    Util::ProgressDummy dummy;
    Util::IProgress &p = progress ? *progress : dummy;
    m_regions.clear();
    return isAreaSearch() ? scanArea(p) : scanWholeGrid(p);
}

// Puts cells without hits next to the data where a neighbouring partition is missing, which gives
// the outside fill a way along that edge. Each strip lies one cell beyond the partition: with 128
// cells a side, partition column 2 gets its east strip at column 384 and its west strip at 255.
// The layer has no partition there, so no counted cell is overwritten.
void HoleFinder::writeBorders(const Partition &partition)
{
    LayerCells *cells = layer();
    if (!cells || !m_prototype)
        return;
    const int32_t c = partition.column();
    const int32_t r = partition.row();
    const int32_t n = m_blockSize;
    std::shared_ptr<Cell> view = m_prototype->clone();
    auto edgeHasHits = [&](bool alongRow, int32_t fixed) {
        for (int32_t i = 0; i < n; ++i) {
            const Cell *cell = alongRow ? localCell(partition, *view, i, fixed)
                                        : localCell(partition, *view, fixed, i);
            if (cell && cell->count() > 0)
                return true;
        }
        return false;
    };
    const sCellInfo empty{0, 0};
    // North, south, west, east.
    if (!cells->findPartition(c, r + 1) && edgeHasHits(true, n - 1)) {
        for (int32_t i = 0; i < n; ++i)
            m_cells.set(c * n + i, r * n + n, empty);
    }
    if (!cells->findPartition(c, r - 1) && edgeHasHits(true, 0)) {
        for (int32_t i = 0; i < n; ++i)
            m_cells.set(c * n + i, r * n - 1, empty);
    }
    if (!cells->findPartition(c - 1, r) && edgeHasHits(false, 0)) {
        for (int32_t i = n - 1; i >= 0; --i)
            m_cells.set(c * n - 1, r * n + i, empty);
    }
    if (!cells->findPartition(c + 1, r) && edgeHasHits(false, n - 1)) {
        for (int32_t i = n - 1; i >= 0; --i)
            m_cells.set(c * n + n, r * n + i, empty);
    }
}

void HoleFinder::writePartitionCells(const Partition *partition, int32_t column, int32_t row)
{
    const int32_t n = m_blockSize;
    std::shared_ptr<Cell> view = m_prototype ? m_prototype->clone() : nullptr;
    const bool area = isAreaSearch();
    for (int32_t k = 0; k < n * n; ++k) {
        // k counts row by row: with 128 cells a side, k = 130 is column 2 of row 1.
        const int32_t gc = column * n + k % n;
        const int32_t gr = row * n + k / n;
        uint16_t hits = 0;
        if (partition && view) {
            const Cell *cell = localCell(*partition, *view, k % n, k / n);
            hits = cell ? cappedHits(cell->count()) : 0;
        }
        if (area) {
            const Math::Point3D centre = m_grid.cellCentre(gc, gr);
            if (!m_area.contains(centre.x, centre.y)) {
                // Label -1 makes floodFill turn back here whatever the threshold, so the polygon's
                // edge bounds a hole just as covered cells do.
                m_cells.set(gc, gr, sCellInfo{-1, 999});
                continue;
            }
        }
        m_cells.set(gc, gr, sCellInfo{0, hits});
    }
}

bool HoleFinder::initialise(Util::IProgress &progress)
{
    LayerCells *cells = layer();
    struct Item
    {
        int32_t column;
        int32_t row;
        const Partition *partition;
    };
    // Without a layer a whole-grid search gets no items and scanWholeGrid then fails. An area
    // search still writes its partitions, with 0 hits for the cells inside the polygon.
    std::vector<Item> items;
    if (!isAreaSearch()) {
        if (cells) {
            for (const auto &entry : cells->partitions())
                items.push_back({entry.first.column, entry.first.row, entry.second.get()});
        }
        // North first, west to east within a row.
        std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
            return a.row != b.row ? a.row > b.row : a.column < b.column;
        });
    } else {
        for (const auto &index : m_grid.partitionGeometry().cellsTouching(m_polygon, 0)) {
            // A partition the layer lacks counts as one without soundings.
            const Partition *p = cells ? cells->findPartition(index.first, index.second) : nullptr;
            items.push_back({index.first, index.second, p});
        }
    }
    const size_t total = items.size();
    for (size_t i = 0; i < total; ++i) {
        const Item &item = items[i];
        if (!isAreaSearch() && item.partition)
            writeBorders(*item.partition);
        writePartitionCells(item.partition, item.column, item.row);
        if (progress.setProgress(int(100 * i / total)))
            return false;
    }
    return true;
}

// Grows a region over all eight neighbours with an explicit stack, since recursion over many
// thousands of cells could exhaust the call stack. A start that is missing, already labelled or at
// the threshold gives cellCount 0, which the callers take as no region.
HoleFinder::Region HoleFinder::floodFill(const Address &start, int32_t label, int32_t threshold)
{
    sCellInfo *first = m_cells.get(start.first, start.second);
    if (!first || first->label != 0)
        return Region{0, 0, 0};
    Region region{label, 0, -1};
    m_stack.clear();
    m_stack.push_back(start);
    while (!m_stack.empty()) {
        const Address a = m_stack.back();
        m_stack.pop_back();
        sCellInfo *cell = m_cells.get(a.first, a.second);
        // Labels are set on popping, so an address may wait on the stack several times. The later
        // copies end here, as do addresses outside the store.
        if (!cell || cell->label != 0)
            continue;
        // With threshold 3, a cell of 2 hits joins the region and one of 3 becomes its boundary.
        if (cell->hitCount >= threshold) {
            cell->label = -1;
            continue;
        }
        cell->label = label;
        ++region.cellCount;
        const int32_t x = a.first;
        const int32_t y = a.second;
        m_stack.insert(m_stack.end(),
            {{x, y + 1}, {x + 1, y + 1}, {x + 1, y}, {x + 1, y - 1}, {x, y - 1}, {x - 1, y - 1},
                {x - 1, y}, {x - 1, y + 1}});
    }
    return region;
}

// Tries the stored cells one after another as a start; those taken by an earlier fill return at
// once. The label advances only for a region that got cells, so labels run without gaps from
// firstLabel.
bool HoleFinder::scanFrom(int32_t firstLabel, Util::IProgress &progress)
{
    int32_t label = firstLabel;
    const size_t blocks = m_cells.blockCount();
    bool cancelled = false;
    m_cells.forEach([&](size_t block, int32_t column, int32_t row, sCellInfo &) {
        const Region r = floodFill({column, row}, label, m_hitThreshold);
        if (r.cellCount > 0) {
            m_regions.push_back(r);
            ++label;
        }
        if (progress.setProgress(int(block * 100 / blocks))) {
            cancelled = true;
            return false;
        }
        return true;
    });
    return !cancelled;
}

bool HoleFinder::scanWholeGrid(Util::IProgress &progress)
{
    if (m_cells.blockCount() == 0)
        return false;
    const Math::SimpleSparseGrid<sCellInfo>::Block &b = m_cells.block(0);
    // The north-west corner of the first block. It has to be an unlabelled cell without hits, or
    // there is no outside to separate and the scan fails.
    const Address first{b.column * m_blockSize, b.row * m_blockSize + m_blockSize - 1};
    const sCellInfo *start = m_cells.get(first.first, first.second);
    if (!start || start->label != 0)
        return false;
    // The outside: everything without hits connected to the first cell.
    const Region outside = floodFill(first, 1, 1);
    if (outside.cellCount == 0)
        return false;
    m_regions.push_back(outside);
    if (m_hitThreshold > 1) {
        // The outside fill ran with threshold 1 and marked the cells with hits that it met as -1.
        // With threshold 3, a cell of 2 hits must be open again to join a hole. The outside keeps
        // label 1 and stays closed.
        m_cells.forEach([](size_t, int32_t, int32_t, sCellInfo &cell) {
            if (cell.label == -1)
                cell.label = 0;
            return true;
        });
    }
    return scanFrom(2, progress);
}

bool HoleFinder::scanArea(Util::IProgress &progress)
{
    // An area without stored cells is a finished search with no holes, not a failure as in
    // scanWholeGrid.
    if (m_cells.blockCount() == 0)
        return true;
    return scanFrom(1, progress);
}

void HoleFinder::collect()
{
    const int32_t lowest = isAreaSearch() ? 1 : 2;
    std::sort(m_regions.begin(), m_regions.end(),
        [](const Region &a, const Region &b) { return a.label < b.label; });
    std::map<int32_t, int32_t> holeOfLabel;
    int32_t next = 0;
    for (Region &r : m_regions) {
        // Both limits are inclusive. If labels 2, 3 and 4 have 5, 1 and 9 cells and the minimum is
        // 2, labels 2 and 4 become holes 0 and 1 while label 3 gets -1.
        if (r.label < lowest || r.cellCount < m_minimumCells || r.cellCount > maximumCells) {
            r.holeIndex = -1;
            continue;
        }
        r.holeIndex = next++;
        holeOfLabel[r.label] = r.holeIndex;
    }
    m_result.holes.resize(size_t(next));
    uint64_t empty = 0;
    const int32_t n = m_blockSize;
    m_cells.forEach([&](size_t, int32_t column, int32_t row, sCellInfo &cell) {
        if (cell.label > 0) {
            auto it = holeOfLabel.find(cell.label);
            if (it != holeOfLabel.end()) {
                const int32_t pc = m_cells.blockOf(column);
                const int32_t pr = m_cells.blockOf(row);
                m_result.holes[size_t(it->second)].cells.push_back(
                    {cell.hitCount, column - pc * n, row - pr * n, pc, pr});
            }
        }
        // Includes cells of regions dropped for their size, but not hole cells that have a few
        // hits below the threshold.
        if (cell.label >= lowest && cell.hitCount == 0)
            ++empty;
        return true;
    });
    m_result.emptyCellCount = empty;
    m_result.time = QDateTime::currentDateTime();
    m_result.areaSearch = isAreaSearch();
    m_result.minimumCells = m_minimumCells;
    m_result.hitThreshold = m_hitThreshold;
}

} // namespace Tvl::Grid
