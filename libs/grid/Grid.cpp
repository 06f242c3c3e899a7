#include "grid/Grid.h"

#include "grid/CellIndexing.h"
#include "grid/GridLayerKind.h"
#include "grid/cells/Cell.h"
#include "math/ScalarMath.h"

#include <cmath>

namespace Tvl::Grid {

namespace {

bool validCellSize(double size)
{
    return std::isfinite(size) && size > 0.0 && std::isfinite(size * Grid::CellsPerPartition);
}

} // namespace

Grid::Grid()
{
    createDefaultLayers();
}

Grid::Grid(double cellSize)
{
    setSizes(cellSize);
    createDefaultLayers();
}

Grid::Grid(double x, double y, double cellSize, bool snap)
{
    setOrigin(x, y, cellSize, snap);
    createDefaultLayers();
}

Grid::~Grid() = default;

void Grid::setSizes(double cellSize)
{
    if (!validCellSize(cellSize))
        return;
    m_cellSize = cellSize;
    m_partitionSize = cellSize * CellsPerPartition;
}

void Grid::copyFrom(const Grid &other)
{
    if (&other == this)
        return;
    m_cellSize = other.m_cellSize;
    m_partitionSize = other.m_partitionSize;
    m_partitionGeometry = other.m_partitionGeometry;
    m_cellGeometry = other.m_cellGeometry;
    m_cellsPerPartition = other.m_cellsPerPartition;
    m_layers.clear();
    setLayerCount(other.layerCount());
    for (int32_t i = 0; i < other.layerCount(); ++i)
        other.m_layers[i]->copyTo(*m_layers[i]);
}

void Grid::setOrigin(double x, double y, double cellSize, bool snap)
{
    if (!hasOrigin())
        setSizes(cellSize);
    const double p = m_partitionSize;
    if (snap) {
        x = Math::roundToStep(x, p);
        y = Math::roundToStep(y, p);
    }
    m_partitionGeometry.setGridAround(x, y, p, p);
    m_cellGeometry.setGrid(m_partitionGeometry.originX(), m_partitionGeometry.originY(),
        p / CellsPerPartition, p / CellsPerPartition);
    m_cellsPerPartition = CellsPerPartition;
}

void Grid::setCellSizeIfUnset(double cellSize)
{
    if (!hasOrigin())
        setSizes(cellSize);
}

Math::Point3D Grid::centre() const
{
    if (!hasOrigin())
        return Math::Point3D(0.0, 0.0, 0.0);
    return Math::Point3D(m_partitionGeometry.originX() + m_partitionSize / 2.0,
        m_partitionGeometry.originY() + m_partitionSize / 2.0, 0.0);
}

Math::Rect2D Grid::extent() const
{
    if (!hasOrigin())
        return Math::Rect2D();
    const LayerBounds b = layerBounds(0);
    const double x0 = m_partitionGeometry.originX();
    const double y0 = m_partitionGeometry.originY();
    const double p = m_partitionSize;
    return Math::Rect2D(x0 + b.minColumn * p, y0 + (static_cast<double>(b.maxRow) + 1.0) * p,
        x0 + (static_cast<double>(b.maxColumn) + 1.0) * p, y0 + b.minRow * p);
}

Math::Rect2D Grid::cellCentreExtent() const
{
    Math::Rect2D r = extent();
    if (r.isNull())
        return r;
    const double half = m_cellSize / 2.0;
    return Math::Rect2D(r.left + half, r.top - half, r.right - half, r.bottom + half);
}

bool Grid::cellIndexAt(double x, double y, int32_t &column, int32_t &row) const
{
    return hasOrigin()
        && cellIndexOf(
            x, y, m_cellGeometry.originX(), m_cellGeometry.originY(), m_cellSize, column, row);
}

Math::Point3D Grid::cellCentre(int32_t column, int32_t row) const
{
    return Math::Point3D(m_cellGeometry.originX() + (column + 0.5) * m_cellSize,
        m_cellGeometry.originY() + (row + 0.5) * m_cellSize, 0.0);
}

Math::Rect2D Grid::cellRectAt(double x, double y) const
{
    int32_t column = 0;
    int32_t row = 0;
    if (!cellIndexAt(x, y, column, row))
        return Math::Rect2D();
    const Math::Point3D c = cellCentre(column, row);
    const double half = m_cellSize / 2.0;
    return Math::Rect2D(c.x - half, c.y + half, c.x + half, c.y - half);
}

void Grid::cellIndexRange(int32_t &left, int32_t &top, int32_t &right, int32_t &bottom) const
{
    const LayerBounds b = layerBounds(0);
    left = b.minColumn * CellsPerPartition;
    top = b.maxRow * CellsPerPartition + CellsPerPartition - 1;
    right = b.maxColumn * CellsPerPartition + CellsPerPartition - 1;
    bottom = b.minRow * CellsPerPartition;
}

LayerCells *Grid::layer(int32_t index) const
{
    if (index < 0 || index >= layerCount())
        return nullptr;
    return m_layers[static_cast<size_t>(index)].get();
}

QString Grid::layerName(int32_t index) const
{
    const LayerCells *l = layer(index);
    return l ? l->name() : QString();
}

PartitionAccess Grid::layerAccess(int32_t index) const
{
    LayerCells *l = layer(index);
    return l ? PartitionAccess { l, index } : PartitionAccess {};
}

PartitionAccess Grid::layerAccessByKind(int32_t layerKind) const
{
    return layerAccess(indexOfLayerKind(layerKind));
}

int32_t Grid::indexOfLayerKind(int32_t layerKind) const
{
    for (int32_t i = 0; i < layerCount(); ++i) {
        if (m_layers[static_cast<size_t>(i)]->layerKind() == layerKind)
            return i;
    }
    return -1;
}

int32_t Grid::layerPartitionCount(int32_t index) const
{
    const LayerCells *l = layer(index);
    return l ? l->partitionCount() : 0;
}

LayerBounds Grid::layerBounds(int32_t index) const
{
    const LayerCells *l = layer(index);
    return l ? l->bounds() : LayerBounds {};
}

bool Grid::addLayer(const QString &name, int32_t layerKind, int32_t cellKind)
{
    m_layers.push_back(std::make_unique<LayerCells>(*this, name, layerKind, cellKind));
    return true;
}

bool Grid::removeLayer(int32_t index)
{
    if (!layer(index))
        return false;
    m_layers.erase(m_layers.begin() + index);
    return true;
}

void Grid::setLayerCount(int32_t count)
{
    count = std::max<int32_t>(count, 0);
    while (layerCount() > count)
        m_layers.pop_back();
    while (layerCount() < count)
        addLayer(QStringLiteral("UserDef"), LayerUserDefined, CellKindFull);
}

void Grid::setLayerDefinitions(const GridLayerDefinitionList &list)
{
    m_layers.clear();
    for (const GridLayerDefinition &entry : list.entries())
        addLayer(entry.name, entry.layerKind, entry.cellKind);
}

GridLayerDefinitionList Grid::layerDefinitions() const
{
    GridLayerDefinitionList list;
    for (const auto &l : m_layers)
        list.append({ l->name(), l->layerKind(), l->cellKind(), 1, l->partitionCount() });
    return list;
}

void Grid::createDefaultLayers()
{
    addLayer(QStringLiteral("Default"), LayerDefault, CellKindFull);
    addLayer(QStringLiteral("Reference"), LayerReference, CellKindBasic);
    addLayer(QStringLiteral("CorrectedConfidence"), LayerCorrectedConfidence, CellKindLight);
    addLayer(QStringLiteral("Intensity"), LayerIntensity, CellKindBasic);
}

void Grid::clear(bool removeLayers)
{
    m_partitionGeometry.reset();
    m_cellGeometry.reset();
    for (auto &l : m_layers)
        l->clear();
    if (removeLayers) {
        m_layers.clear();
        createDefaultLayers();
    }
}

void Grid::clearLayer(int32_t index)
{
    if (index == -1) {
        for (auto &l : m_layers)
            l->clear();
    } else if (LayerCells *l = layer(index)) {
        l->clear();
    }
}

bool Grid::isEmpty() const
{
    return !hasOrigin() || usedLayerCount() == 0;
}

int32_t Grid::usedLayerCount() const
{
    int32_t used = 0;
    for (const auto &l : m_layers)
        used += l->partitionCount() > 0 ? 1 : 0;
    return used;
}

int64_t Grid::partitionCount() const
{
    int64_t total = 0;
    for (const auto &l : m_layers)
        total += l->partitionCount();
    return total;
}

int64_t Grid::estimatedSize() const
{
    int64_t size = 256;
    for (const auto &l : m_layers) {
        if (l->partitions().empty())
            continue;
        const auto &first = l->partitions().begin()->second;
        size += static_cast<int64_t>(l->partitionCount())
            * static_cast<int64_t>(first->storage().size());
    }
    return size;
}

void Grid::copyGeometryTo(Grid &target) const
{
    if (&target == this)
        return;
    target.m_partitionGeometry.reset();
    target.m_cellGeometry.reset();
    for (auto &l : target.m_layers)
        l->clear();
    target.m_cellSize = m_cellSize;
    target.m_partitionSize = m_partitionSize;
    if (hasOrigin()) {
        const Math::Point3D c = centre();
        target.setOrigin(c.x, c.y, m_cellSize, false);
    }
}

void Grid::createPartitionsOver(Grid &target, int32_t layer, const Math::Rect2D &rect)
{
    LayerCells *cells = target.layer(layer);
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
    int32_t top = 0;
    if (!cells || !target.cellIndexAt(rect.left, rect.bottom, left, bottom)
        || !target.cellIndexAt(rect.right, rect.top, right, top))
        return;
    for (int32_t row = partitionOfCell(bottom); row <= partitionOfCell(top); ++row) {
        for (int32_t column = partitionOfCell(left); column <= partitionOfCell(right); ++column)
            cells->partitionAtIndex(column, row);
    }
}

void Grid::prepareCopy(Grid &target, const Math::Rect2D &area, double newCellSize) const
{
    if (&target == this)
        return;
    target.setLayerDefinitions(layerDefinitions());
    const bool resample = newCellSize != 0.0 && newCellSize != target.cellSize();
    if (resample) {
        target.clear(false);
        target.setSizes(newCellSize);
        const Math::Point3D c = centre();
        target.setOrigin(
            c.x - m_cellSize + newCellSize, c.y - m_cellSize + newCellSize, newCellSize, false);
    } else {
        copyGeometryTo(target);
        if (area.isNull() || !area.isValid()) {
            for (int32_t i = 0; i < layerCount(); ++i) {
                for (const auto &entry : m_layers[static_cast<size_t>(i)]->partitions())
                    target.layer(i)->partitionAtIndex(entry.first.column, entry.first.row);
            }
            return;
        }
    }
    const Math::Rect2D used = area.isNull() || !area.isValid() ? extent() : area;
    for (int32_t i = 0; i < layerCount(); ++i) {
        for (const auto &entry : m_layers[static_cast<size_t>(i)]->partitions()) {
            const Math::Rect2D overlap = entry.second->extent().intersected(used);
            if (!overlap.isNull())
                createPartitionsOver(target, i, overlap);
        }
    }
}

void Grid::createPartitionsLike(Grid &target) const
{
    if (&target == this)
        return;
    target.setLayerDefinitions(layerDefinitions());
    for (int32_t i = 0; i < layerCount(); ++i) {
        target.layer(i)->setVisible(m_layers[static_cast<size_t>(i)]->isVisible());
        for (const auto &entry : m_layers[static_cast<size_t>(i)]->partitions())
            createPartitionsOver(target, i, entry.second->extent());
    }
}

} // namespace Tvl::Grid
