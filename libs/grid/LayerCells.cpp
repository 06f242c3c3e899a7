/*
 * Sorts soundings into the cells of one layer, making partitions as values reach them. A sounding
 * is reduced to a reading, its cell index is split into a partition and a place inside it, and one
 * prototype cell writes the value into the raw record there. The partition comes from the caller's
 * hint, else from the slot cache, else from the map, which owns it. The first usable sounding sets
 * the grid's origin, without which no cell can be found. Emptying the map ends the life of cached
 * pointers and of hints that callers still hold.
 */
#include "grid/LayerCells.h"

#include "data/results/PingBeam.h"
#include "grid/CellIndexing.h"
#include "grid/CellLocator.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"

#include <array>
#include <cmath>
#include <cstring>

#if defined(_MSC_VER)
#include <xmmintrin.h>
#endif

namespace Tvl::Grid {

LayerCells::LayerCells(Grid &owner, const QString &name, int32_t layerKind, int32_t cellKind)
    : m_owner(owner)
    , m_name(name)
    , m_layerKind(layerKind)
{
    setCellKind(cellKind);
}

void LayerCells::setCellKind(int32_t kind)
{
    // The prototype is tested too: m_cellKind starts at 0, so a layer constructed with kind 0
    // would otherwise get none.
    if (kind == m_cellKind && m_prototype)
        return;
    m_cellKind = kind;
    m_prototype = createCell(kind);
}

LayerBounds LayerCells::bounds() const
{
    LayerBounds b;
    // insertPartition moves a maximum off INT_MIN, so that value marks a layer without partitions
    // and the zeros of LayerBounds stand.
    if (m_maxColumn != INT_MIN) {
        b.minColumn = m_minColumn;
        b.maxColumn = m_maxColumn;
    }
    if (m_maxRow != INT_MIN) {
        b.minRow = m_minRow;
        b.maxRow = m_maxRow;
    }
    return b;
}

Partition *LayerCells::findPartition(int32_t column, int32_t row) const
{
    const auto it = m_partitions.find(PartitionIndex { column, row });
    return it == m_partitions.end() ? nullptr : it->second.get();
}

Partition *LayerCells::createPartition(int32_t column, int32_t row)
{
    const double size = m_owner.partitionSize();
    const Math::GridPyramid &geometry = m_owner.partitionGeometry();
    // The corner is counted from the grid's origin, so a negative column or row lies left of it or
    // below it. Storage is not allocated yet.
    return insertPartition(std::make_unique<Partition>(geometry.originX() + column * size,
        geometry.originY() + row * size, column, row, m_cellKind, m_owner.cellSize(), 0));
}

size_t LayerCells::cacheSlotOf(int32_t column, int32_t row) const
{
    // Unsigned arithmetic lets negative indices wrap without undefined behaviour. Folding the high
    // half into the low one brings it into the slot number: column 1, row 0 gives 0x9E3779B1,
    // whose low bits become 0x386, slot 902. The mask needs CacheSlots to be a power of two.
    const uint32_t key = uint32_t(column) * 0x9E3779B1u ^ uint32_t(row) * 0x85EBCA77u;
    return (key ^ (key >> 16)) & (CacheSlots - 1);
}

Partition *LayerCells::cachedPartition(int32_t column, int32_t row)
{
    CacheSlot &slot = m_cache[cacheSlotOf(column, row)];
    // Different indices can share a slot, so both are compared before the pointer is used.
    if (slot.partition && slot.column == column && slot.row == row)
        return slot.partition;
    Partition *partition = findPartition(column, row);
    if (!partition)
        partition = createPartition(column, row);
    // Evicting the slot's former partition loses just the shortcut, as the map still holds it.
    slot = CacheSlot { column, row, partition };
    return partition;
}

void LayerCells::clearCache()
{
    m_cache.fill(CacheSlot {});
}

Partition *LayerCells::partitionAtIndex(int32_t column, int32_t row, Partition *hint)
{
    // Only the indices are compared, so a hint must come from this layer and from no earlier than
    // its last clear.
    if (hint && hint->column() == column && hint->row() == row)
        return hint;
    return cachedPartition(column, row);
}

Partition *LayerCells::partitionAt(double x, double y, Partition *hint)
{
    int32_t column = 0;
    int32_t row = 0;
    if (!m_owner.cellIndexAt(x, y, column, row))
        return nullptr;
    // Asking for a position is enough to create its partition, even if no value follows;
    // findPartition is the lookup that creates nothing.
    return partitionAtIndex(partitionOfCell(column), partitionOfCell(row), hint);
}

Partition *LayerCells::insertPartition(std::unique_ptr<Partition> partition)
{
    // Copied out first, because the partition may be moved from below.
    const PartitionIndex index { partition->column(), partition->row() };
    m_minColumn = std::min(m_minColumn, index.column);
    m_maxColumn = std::max(m_maxColumn, index.column);
    m_minRow = std::min(m_minRow, index.row);
    m_maxRow = std::max(m_maxRow, index.row);
    // Emplacing a null first leaves the argument untouched when the index is taken. The existing
    // partition then stays, so pointers to it hold, and the one passed in is destroyed on return.
    auto [it, inserted] = m_partitions.emplace(index, nullptr);
    if (inserted)
        it->second = std::move(partition);
    return it->second.get();
}

Partition *LayerCells::addValue(const Data::PingBeam &point, Partition *hint)
{
    return addValueMode(readingOf(point), Merge, hint);
}

Partition *LayerCells::addValueOverwrite(
    const Data::PingBeam &point, bool newerOnly, Partition *hint)
{
    return addValueMode(readingOf(point), newerOnly ? OverwriteIfNewer : Overwrite, hint);
}

LayerCells::Reading LayerCells::readingOf(const Data::PingBeam &point)
{
    // Bit 0 of the flags marks a sounding as not accepted: flags 2 gives accepted, flags 3 does
    // not. Such a sounding is still passed on to the cell, with accepted false.
    return Reading { point.easting, point.northing, Data::getBeamZ(point), point.time,
        (point.flags & 0x01) == 0 };
}

LayerCells::CellAt LayerCells::cellOf(const Reading &point) const
{
    CellAt cell;
    cell.found = m_owner.cellIndexAt(point.easting, point.northing, cell.column, cell.row);
    return cell;
}

bool LayerCells::takes(const Reading &point) const
{
    // The prototype is null when createCell has no cell for the kind; the layer then takes
    // nothing.
    return std::isfinite(point.easting) && std::isfinite(point.northing)
        && std::isfinite(point.value) && m_prototype;
}

Partition *LayerCells::addValueMode(const Reading &point, int32_t mode, Partition *hint)
{
    // Tested before the origin is set, so that a sounding that will be skipped cannot fix the
    // origin of the whole grid.
    if (!m_owner.hasOrigin() && takes(point))
        m_owner.setOrigin(point.easting, point.northing, m_owner.cellSize(), true);
    // The cell is looked up after the origin is set, so the sounding that sets it is added as
    // well.
    return addValueInCell(point, cellOf(point), mode, hint);
}

Partition *LayerCells::addValueInCell(
    const Reading &point, const CellAt &cell, int32_t mode, Partition *hint)
{
    if (!takes(point) || !cell.found) {
        // The hint goes back unchanged, so one bad sounding does not cost the next one its
        // shortcut.
        m_owner.countSkippedValue();
        return hint;
    }
    Partition *partition
        = partitionAtIndex(partitionOfCell(cell.column), partitionOfCell(cell.row), hint);
    // Column 130 and row -1 fall in partition (1, -1) at local (2, 127), which is position 2 + 128
    // * 127 = 16258.
    const int32_t position
        = localOfCell(cell.column) + Partition::CellsPerSide * localOfCell(cell.row);
    // The prototype works on the record it is given, so no cell object is made for each sounding.
    m_prototype->addAt(
        partition->recordAt(position), point.value, point.accepted, point.time, mode);
    return partition;
}

void LayerCells::prefetchCell(const CellAt &cell, const Partition *near) const
{
    if (!cell.found)
        return;
    const int32_t pc = partitionOfCell(cell.column);
    const int32_t pr = partitionOfCell(cell.row);
    // Soundings in order mostly stay in the partition in use: no hashing for them.
    const Partition *partition = near;
    if (!partition || partition->column() != pc || partition->row() != pr) {
        const CacheSlot &slot = m_cache[cacheSlotOf(pc, pr)];
        // A partition missing from the cache is left alone: walking the map here would cost the
        // time the prefetch is meant to save.
        if (!slot.partition || slot.column != pc || slot.row != pr)
            return;
        partition = slot.partition;
    }
    // Storage is allocated by the add itself; until then there is no record to load.
    if (!partition->hasStorage())
        return;
    const int32_t position
        = localOfCell(cell.column) + Partition::CellsPerSide * localOfCell(cell.row);
    const size_t size = size_t(partition->bytesPerCell());
    const char *record = partition->storage().data() + size_t(position) * size;
    // Both ends: a record may straddle two cache lines.
#if defined(_MSC_VER)
    _mm_prefetch(record, _MM_HINT_T0);
    _mm_prefetch(record + size - 1, _MM_HINT_T0);
#else
    __builtin_prefetch(record, 1);
    __builtin_prefetch(record + size - 1, 1);
#endif
}

Partition *LayerCells::addValues(const Data::PingBeam *points, size_t count, Partition *hint)
{
    return addEach(points, count, hint);
}

Partition *LayerCells::addSamples(const GridSample *samples, size_t count, Partition *hint)
{
    return addEach(samples, count, hint);
}

// Gives the result of adding one by one, but finds each cell a few soundings early so that its
// record can be loading meanwhile. Cells wait in a ring between being found and being used.
template <class Point>
Partition *LayerCells::addEach(const Point *points, size_t count, Partition *hint)
{
    // Far enough ahead to hide a miss to memory, near enough to keep the lines in the cache.
    constexpr size_t ahead = 12;
    size_t i = 0;
    // The first sounding that counts sets the origin; cells are found only from there on.
    for (; i < count && !m_owner.hasOrigin(); ++i)
        hint = addValueMode(readingOf(points[i]), Merge, hint);
    // Without a prototype nothing can be added, yet each sounding left must still count as
    // skipped.
    if (i < count && !m_prototype) {
        for (; i < count; ++i)
            m_owner.countSkippedValue();
        return hint;
    }
    // Built only now because it takes the origin by value of the moment; the loop above ends with
    // the origin set or with no soundings left.
    const CellLocator locator(
        m_owner.cellGeometry().originX(), m_owner.cellGeometry().originY(), m_owner.cellSize());
    // Straight into its place in the ring: a cell made apart and copied is read back whole
    // from the two halves just written, a stall on every sounding.
    const auto findCell = [&](const Point &point, CellAt &cell) {
        cell.found = locator.locate(point.easting, point.northing, cell.column, cell.row);
    };
    // The cells of the soundings between the one added and the one fetched.
    std::array<CellAt, 16> cells;
    static_assert(ahead < 16, "the ring holds the cells up to the one fetched");
    // Fills the ring for the first 12 soundings; the main loop finds the rest, each 12 places
    // ahead.
    for (size_t k = i; k < count && k < i + ahead; ++k)
        findCell(points[k], cells[k % cells.size()]);
    // The partition in use and its records, looked up again only when a sounding leaves it.
    Partition *partition = hint;
    char *records = nullptr;
    size_t bytesPerCell = 0;
    Cell &prototype = *m_prototype;
    // Soundings in order come several to a cell: its record is fetched once for them.
    CellAt fetched;
    for (; i < count; ++i) {
        if (i + ahead < count) {
            // With i = 5 this writes the cell of sounding 17 into slot 1, last used by sounding 1,
            // which is already done.
            CellAt &next = cells[(i + ahead) % cells.size()];
            findCell(points[i + ahead], next);
            if (next.found
                && (!fetched.found || next.column != fetched.column || next.row != fetched.row)) {
                prefetchCell(next, partition);
                fetched = next;
            }
        }
        const CellAt &cell = cells[i % cells.size()];
        // For a PingBeam the reference keeps a temporary alive to the end of the pass; for a
        // GridSample it refers to the caller's sample without a copy.
        const Reading &point = readingOf(points[i]);
        // A found cell has finite coordinates: what takes asks besides is the value.
        if (!cell.found || !std::isfinite(point.value)) {
            m_owner.countSkippedValue();
            continue;
        }
        const int32_t pc = partitionOfCell(cell.column);
        const int32_t pr = partitionOfCell(cell.row);
        if (partition == nullptr || partition->column() != pc || partition->row() != pr) {
            // The old record pointer belongs to the partition being left and must be dropped with
            // it.
            partition = cachedPartition(pc, pr);
            records = nullptr;
        }
        // Allocated on the first value, as recordAt does.
        if (records == nullptr) {
            // Storage is allocated once and not resized in this loop, so the pointer stays good
            // while the partition is in use.
            records = partition->recordAt(0);
            bytesPerCell = size_t(partition->bytesPerCell());
        }
        const int32_t position
            = localOfCell(cell.column) + Partition::CellsPerSide * localOfCell(cell.row);
        prototype.addAt(records + size_t(position) * bytesPerCell, point.value, point.accepted,
            point.time, Merge);
    }
    return partition;
}

void LayerCells::clear()
{
    // Slots point into partitions that the map owns, so they are emptied along with it.
    clearCache();
    m_partitions.clear();
    // Reversed limits let the next insertion set both ends through min and max.
    m_minColumn = INT_MAX;
    m_maxColumn = INT_MIN;
    m_minRow = INT_MAX;
    m_maxRow = INT_MIN;
}

void LayerCells::copyTo(LayerCells &other) const
{
    // Copying onto itself would empty the map before it is read.
    if (&other == this)
        return;
    other.clearCache();
    other.m_partitions.clear();
    // Partitions are copied with their records, so the layers share no storage. The other layer
    // keeps its own owner.
    for (const auto &[index, partition] : m_partitions)
        other.m_partitions.emplace(index, std::make_unique<Partition>(*partition));
    other.m_minColumn = m_minColumn;
    other.m_maxColumn = m_maxColumn;
    other.m_minRow = m_minRow;
    other.m_maxRow = m_maxRow;
    other.m_name = m_name;
    other.m_visible = m_visible;
    other.m_layerKind = m_layerKind;
    other.m_cellKind = m_cellKind;
    // A prototype of its own, so the two layers do not work through one cell object.
    other.m_prototype = createCell(m_cellKind);
}

} // namespace Tvl::Grid
