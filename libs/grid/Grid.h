#pragma once

#include "grid/GridLayerDefinition.h"
#include "grid/LayerCells.h"
#include "grid/PartitionAccess.h"
#include "math/GridPyramid.h"
#include "math/Point3D.h"
#include "math/Rect2D.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tvl::Grid {

// The suite's surface grid: square cells in projected coordinates, stored sparsely in
// partitions of 128 x 128 cells in an ordered list of layers. Heights are z up.
// Cell (c, r) spans [origin + c·cellSize, origin + (c + 1)·cellSize) with floor indices, so a
// point on an edge belongs to the cell right of or above it. The layers refer back to the grid,
// so a grid is neither copied nor moved: copyFrom copies content.
class Grid
{
public:
    static constexpr int32_t CellsPerPartition = 128;

    Grid();
    explicit Grid(double cellSize);
    Grid(double x, double y, double cellSize, bool snap);
    virtual ~Grid();
    Grid(const Grid &) = delete;
    Grid &operator=(const Grid &) = delete;

    void copyFrom(const Grid &other);

    // Geometry
    // Centres partition (0, 0) on (x, y), rounded to whole partitions with snap. The cell size
    // is taken only while the grid has no origin; a size that is not finite and positive is
    // not taken.
    void setOrigin(double x, double y, double cellSize, bool snap);
    void setCellSizeIfUnset(double cellSize);
    bool hasOrigin() const { return m_partitionGeometry.isSet(); }
    double cellSize() const { return m_cellSize; }
    double partitionSize() const { return m_partitionSize; }
    int32_t cellsPerPartition() const { return m_cellsPerPartition; }
    const Math::GridPyramid &partitionGeometry() const { return m_partitionGeometry; }
    const Math::GridPyramid &cellGeometry() const { return m_cellGeometry; }
    // Centre of partition (0, 0); (0, 0) without origin.
    Math::Point3D centre() const;
    // From the first layer's bounds; null without origin.
    Math::Rect2D extent() const;
    Math::Rect2D cellCentreExtent() const;
    Math::Rect2D cellRectAt(double x, double y) const;
    Math::Point3D cellCentre(int32_t column, int32_t row) const;
    // Global cell indices of the first layer's corners: (left, top) and (right, bottom).
    void cellIndexRange(int32_t &left, int32_t &top, int32_t &right, int32_t &bottom) const;
    // Global cell index of (x, y); false without origin, for coordinates that are not finite
    // and for indices beyond +-2^30, far outside any survey.
    bool cellIndexAt(double x, double y, int32_t &column, int32_t &row) const;

    // Layers
    int32_t layerCount() const { return static_cast<int32_t>(m_layers.size()); }
    // Null outside the list.
    LayerCells *layer(int32_t index) const;
    QString layerName(int32_t index) const;
    PartitionAccess layerAccess(int32_t index) const;
    PartitionAccess layerAccessByKind(int32_t layerKind) const;
    int32_t indexOfLayerKind(int32_t layerKind) const;
    int32_t layerPartitionCount(int32_t index) const;
    LayerBounds layerBounds(int32_t index) const;
    bool addLayer(const QString &name, int32_t layerKind, int32_t cellKind);
    bool removeLayer(int32_t index);
    void setLayerCount(int32_t count);
    void setLayerDefinitions(const GridLayerDefinitionList &list);
    GridLayerDefinitionList layerDefinitions() const;
    void createDefaultLayers();

    // Content
    void clear(bool removeLayers);
    // -1 clears every layer.
    void clearLayer(int32_t index);
    bool isEmpty() const;
    int32_t usedLayerCount() const;
    int64_t partitionCount() const;
    int64_t estimatedSize() const;
    void copyGeometryTo(Grid &target) const;
    // Prepares a target to take this grid's cells: its layers become empty copies of these and
    // it gets partitions where these cells will land. A newCellSize of 0 (or the target's own)
    // keeps this grid's geometry; the area limits the partitions (null: all of them).
    void prepareCopy(Grid &target, const Math::Rect2D &area, double newCellSize) const;
    // Empty copies of these layers in the target, with partitions over these partitions' extents
    // in the target's own geometry.
    void createPartitionsLike(Grid &target) const;

    // Soundings that addValue refused (not finite, or too far out).
    int64_t skippedValueCount() const { return m_skippedValues; }
    void countSkippedValue() { ++m_skippedValues; }

private:
    void setSizes(double cellSize);
    // Creates the target's partitions from the one holding the rectangle's lower-left corner to
    // the one holding its upper-right corner.
    static void createPartitionsOver(Grid &target, int32_t layer, const Math::Rect2D &rect);

    double m_cellSize = 1.0;
    double m_partitionSize = 128.0;
    Math::GridPyramid m_partitionGeometry;
    Math::GridPyramid m_cellGeometry;
    int32_t m_cellsPerPartition = CellsPerPartition;
    std::vector<std::unique_ptr<LayerCells>> m_layers;
    int64_t m_skippedValues = 0;
};

} // namespace Tvl::Grid
