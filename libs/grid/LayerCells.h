#pragma once

#include "grid/GridSample.h"
#include "grid/Partition.h"
#include "grid/PartitionIndex.h"

#include <QString>

#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>

namespace Tvl::Data {
struct PingBeam;
}

namespace Tvl::Grid {

class Cell;
class Grid;

// Partition index bounds of a layer; a pair reads 0, 0 while unset.
struct LayerBounds
{
    int32_t minColumn = 0;
    int32_t maxColumn = 0;
    int32_t minRow = 0;
    int32_t maxRow = 0;
};

// One layer of a grid: its partitions, created where values arrive, and its kinds.
class LayerCells
{
public:
    using PartitionMap = std::map<PartitionIndex, std::unique_ptr<Partition>>;

    LayerCells(Grid &owner, const QString &name, int32_t layerKind, int32_t cellKind);
    LayerCells(const LayerCells &) = delete;
    LayerCells &operator=(const LayerCells &) = delete;

    const PartitionMap &partitions() const { return m_partitions; }
    int32_t partitionCount() const { return static_cast<int32_t>(m_partitions.size()); }
    // Null when the partition does not exist.
    Partition *findPartition(int32_t column, int32_t row) const;
    // The hint when it has the index, else the map's partition, created when missing.
    Partition *partitionAtIndex(int32_t column, int32_t row, Partition *hint = nullptr);
    // The partition holding (x, y); null while the grid has no origin or the point lies
    // outside the grid's index range.
    Partition *partitionAt(double x, double y, Partition *hint = nullptr);
    // Widens the bounds and inserts unless the index exists; returns the map's partition.
    Partition *insertPartition(std::unique_ptr<Partition> partition);

    // One sounding in merge mode; returns the partition used, to be passed back as the next
    // hint. Soundings with a coordinate or height that is not finite, or too far from the
    // origin for the cell indices, are skipped and counted by the grid.
    Partition *addValue(const Data::PingBeam &point, Partition *hint = nullptr);
    Partition *addValueOverwrite(
        const Data::PingBeam &point, bool newerOnly, Partition *hint = nullptr);
    // addValue for each of count soundings in turn, with the same result; the cells of the
    // soundings a few ahead are fetched into the cache meanwhile, which pays where soundings
    // come in no order.
    Partition *addValues(const Data::PingBeam *points, size_t count, Partition *hint = nullptr);
    // addValues for soundings already reduced to what the layer takes.
    Partition *addSamples(const GridSample *samples, size_t count, Partition *hint = nullptr);

    void clear();
    void copyTo(LayerCells &other) const;

    LayerBounds bounds() const;
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int32_t cellKind() const { return m_cellKind; }
    // A new prototype only when the kind changes.
    void setCellKind(int32_t kind);
    int32_t layerKind() const { return m_layerKind; }
    void setLayerKind(int32_t kind) { m_layerKind = kind; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    Cell *prototype() const { return m_prototype.get(); }
    Grid &owner() const { return m_owner; }

private:
    // A sounding's cell, found once for both the prefetch and the add.
    struct CellAt
    {
        int32_t column = 0;
        int32_t row = 0;
        bool found = false;
    };

    // What a sounding adds, read once: its value is the height with the corrections.
    using Reading = GridSample;
    static Reading readingOf(const Data::PingBeam &point);
    static const Reading &readingOf(const GridSample &sample) { return sample; }

    Partition *addValueMode(const Reading &point, int32_t mode, Partition *hint);
    // addValueMode once the origin is set, with the sounding's cell found beforehand.
    Partition *addValueInCell(
        const Reading &point, const CellAt &cell, int32_t mode, Partition *hint);
    CellAt cellOf(const Reading &point) const;
    // The merge loop of addValues and addSamples.
    template <class Point>
    Partition *addEach(const Point *points, size_t count, Partition *hint);
    // Finite coordinates and height, and a cell kind to add them with.
    bool takes(const Reading &point) const;
    Partition *createPartition(int32_t column, int32_t row);
    Partition *cachedPartition(int32_t column, int32_t row);
    // Starts loading the cell of the sounding when its partition is at hand; changes nothing.
    // near, the partition last used, is tried before the cache.
    void prefetchCell(const CellAt &cell, const Partition *near) const;
    size_t cacheSlotOf(int32_t column, int32_t row) const;
    void clearCache();

    // Direct-mapped front of the map for the update path: soundings in any order mostly find
    // their partition without a tree walk. The map owns the partitions; the pointers stay valid
    // until the map is cleared.
    struct CacheSlot
    {
        int32_t column = 0;
        int32_t row = 0;
        Partition *partition = nullptr;
    };
    static constexpr size_t CacheSlots = 1024;

    PartitionMap m_partitions;
    std::array<CacheSlot, CacheSlots> m_cache {};
    int32_t m_minColumn = INT_MAX;
    int32_t m_maxColumn = INT_MIN;
    int32_t m_minRow = INT_MAX;
    int32_t m_maxRow = INT_MIN;
    Grid &m_owner;
    QString m_name;
    int32_t m_cellKind = 0;
    int32_t m_layerKind = 0;
    bool m_visible = true;
    std::shared_ptr<Cell> m_prototype;
};

} // namespace Tvl::Grid
