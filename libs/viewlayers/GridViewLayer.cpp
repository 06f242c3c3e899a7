#include "viewlayers/GridViewLayer.h"

#include "grid/Grid.h"
#include "grid/GridLayerKind.h"
#include "grid/LayerCells.h"
#include "grid/Partition.h"
#include "util/WorkerBoss.h"
#include "viewlayers/RenderTask.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace Tvl::ViewLayers {

namespace {

constexpr int32_t AttributeSurveyAccuracy = 8;
constexpr int32_t AttributeReference = 9;
constexpr int32_t AttributeCorrectedConfidence = 11;
constexpr int32_t AttributeIntensity = 12;

bool comparesWithReference(int32_t attribute)
{
    return attribute == AttributeReference || attribute == 10 || attribute == 13
        || attribute == 14;
}

// The kind of the layer that holds an attribute when the layer is chosen automatically.
int32_t layerKindFor(int32_t attribute)
{
    switch (attribute) {
    case AttributeReference: return Grid::LayerReference;
    case AttributeCorrectedConfidence: return Grid::LayerCorrectedConfidence;
    case AttributeIntensity: return Grid::LayerIntensity;
    default: return Grid::LayerDefault;
    }
}

// The partition column or row of a coordinate, kept within [low, high] so that areas far
// beyond the grid (or not finite) never overflow an index.
int32_t clampedIndex(double coordinate, double origin, double size, int32_t low, int32_t high)
{
    const double index = std::floor((coordinate - origin) / size);
    if (!(index > low))
        return low;
    if (!(index < high))
        return high;
    return static_cast<int32_t>(index);
}

} // namespace

GridViewLayer::GridViewLayer(Grid::Grid *grid, QObject *parent)
    : GridViewLayer(grid, nullptr, parent)
{ }

GridViewLayer::GridViewLayer(Grid::Grid *grid, QMutex *gridMutex, QObject *parent)
    : TileLayer(&m_tileLevels, parent)
    , m_grid(grid)
    , m_gridMutex(gridMutex)
{
    m_colorMaps.addBuiltInColorMaps();
    setZoomExtent(true);
    View::LayerSettings own;
    own.ID = 0;
    own.Type = 1;
    own.Visible = true;
    own.ReadOnly = true;
    own.properties = settings();
    setLayerSettings(own);
}

GridViewLayer::~GridViewLayer() = default;

bool GridViewLayer::updateViewPort(const Util::ViewPortInfo &viewPort)
{
    if (m_tileLevels.isEmpty())
        refresh();
    return TileLayer::updateViewPort(viewPort);
}

void GridViewLayer::paint(QPainter *painter)
{
    TileLayer::paint(painter);
}

Math::Rect2D GridViewLayer::boundingRect() const
{
    if (!m_grid)
        return Math::Rect2D();
    QMutexLocker lock(m_gridMutex);
    return m_grid->extent();
}

void GridViewLayer::refresh()
{
    renderTiles(nullptr);
    TileLayer::refresh();
}

void GridViewLayer::clear()
{
    m_tileLevels.clearTiles();
    TileLayer::clear();
}

void GridViewLayer::updateArea(const Math::Rect2D &area)
{
    renderTiles(&area);
    TileLayer::refresh();
}

void GridViewLayer::renderTiles(const Math::Rect2D *area)
{
    if (area && area->isNull())
        return;
    if (!m_grid)
        return;
    QMutexLocker lock(m_gridMutex);

    m_shownTiles.clear();
    if (area) {
        for (Util::TileCollection &level : m_tileLevels.levels)
            level.removeTilesIn(*area);
    } else {
        m_tileLevels.clearTiles();
    }
    m_tileLevels.name.clear();
    m_tileLevels.time = QDateTime();
    m_tileLevels.extent = { 0.0, 0.0, 0.0, 0.0 };
    m_tileLevels.tileSize = static_cast<int>(m_grid->partitionSize() / m_grid->cellSize());
    m_tileLevels.flag = 1;
    m_tileLevels.resolution = m_grid->cellSize();

    const LayerChoice layers = chooseLayers();
    if (!layers.renderable || !layers.main)
        return;
    renderKeys(keysToRender(*layers.main, area), layers);
}

GridViewLayer::LayerChoice GridViewLayer::chooseLayers() const
{
    LayerChoice choice;
    const int32_t attribute = m_viewProperties.activeAttribute;
    const int32_t index = m_viewProperties.layerId;
    if (comparesWithReference(attribute)) {
        const Grid::PartitionAccess reference = index == -1
            ? m_grid->layerAccessByKind(Grid::LayerReference)
            : m_grid->layerAccess(m_viewProperties.refLayerId);
        if (!reference.isValid())
            return choice;
        choice.reference = reference.layer;
    }
    if (attribute == AttributeCorrectedConfidence) {
        const Grid::GridLayerDefinitionList definitions = m_grid->layerDefinitions();
        const int kindIndex = definitions.indexOfKind(Grid::LayerCorrectedConfidence);
        // Bit 0 of a definition's flags marks the layer usable.
        if (kindIndex < 0 || !(definitions.at(kindIndex).flags & 1))
            return choice;
    }
    const Grid::PartitionAccess main = index == -1
        ? m_grid->layerAccessByKind(layerKindFor(attribute))
        : m_grid->layerAccess(index);
    choice.main = main.layer;
    choice.renderable = true;
    return choice;
}

std::vector<Grid::PartitionIndex> GridViewLayer::keysToRender(
    const Grid::LayerCells &layer, const Math::Rect2D *area) const
{
    std::vector<Grid::PartitionIndex> keys;
    if (!area) {
        for (const auto &entry : layer.partitions())
            keys.push_back(entry.first);
        return keys;
    }
    if (layer.partitionCount() == 0)
        return keys;
    const Math::GridPyramid &geometry = m_grid->partitionGeometry();
    const double x0 = geometry.originX();
    const double y0 = geometry.originY();
    const double w = geometry.cellWidth(0);
    const double h = geometry.cellHeight(0);
    // Partitions exist only within the layer's bounds; keys beyond them would find none.
    const Grid::LayerBounds b = layer.bounds();
    const int32_t c0 = clampedIndex(area->left, x0, w, b.minColumn - 1, b.maxColumn + 1);
    const int32_t c1 = clampedIndex(area->right, x0, w, b.minColumn - 1, b.maxColumn + 1);
    const int32_t r0 = clampedIndex(area->top, y0, h, b.minRow - 1, b.maxRow + 1);
    const int32_t r1 = clampedIndex(area->bottom, y0, h, b.minRow - 1, b.maxRow + 1);
    for (int32_t c = c0; c <= c1; ++c) {
        for (int32_t r = r0; r >= r1; --r)
            keys.push_back({ c, r });
    }
    return keys;
}

void GridViewLayer::renderKeys(
    const std::vector<Grid::PartitionIndex> &keys, const LayerChoice &layers)
{
    if (keys.empty())
        return;
    const int32_t attribute = m_viewProperties.activeAttribute;
    const Grid::AttributeColorMap &entry = m_viewProperties.colorMaps.forAttribute(attribute);
    const View::ColorMap *map = m_colorMaps.findColorMap(entry.mapName);
    // Without the named map nothing can be coloured, so no tile is made.
    if (!map)
        return;
    const View::ColorMapBuffer_Ptr colorTable
        = map->createBuffer(entry.underflowColor, entry.overflowColor, entry.inverted, -1);

    auto neighbourhood = [](const Grid::LayerCells *layer, int32_t column, int32_t row) {
        RenderTask::Neighbourhood around {};
        if (!layer)
            return around;
        int i = 0;
        for (int32_t dr = 1; dr >= -1; --dr) {
            for (int32_t dc = -1; dc <= 1; ++dc)
                around[i++] = layer->findPartition(column + dc, row + dr);
        }
        return around;
    };

    Util::WorkerBoss boss;
    const int levelCount = static_cast<int>(m_tileLevels.levels.size());
    size_t next = 0;
    // Polls without sleeping: the grid mutex is held until the last tile is in.
    while (next < keys.size() || boss.hasUnfinished() || boss.hasFinished(false)) {
        if (next < keys.size() && !boss.isSaturated()) {
            const Grid::PartitionIndex key = keys[next++];
            const Grid::Partition *partition = layers.main->findPartition(key.column, key.row);
            if (partition && partition->hasStorage()) {
                auto tile = std::make_shared<Util::Tile>(
                    partition->column(), partition->row(), 0, partition->extent());
                boss.addTask(std::make_shared<RenderTask>(tile,
                                 neighbourhood(layers.main, key.column, key.row),
                                 neighbourhood(layers.reference, key.column, key.row),
                                 m_viewProperties, colorTable, m_accuracyStandard,
                                 m_grid->cellSize(), m_accuracyParameter),
                    true);
            }
        }
        if (boss.hasFinished(false)) {
            const auto task = std::static_pointer_cast<RenderTask>(boss.takeResult(false));
            if (task && task->tile()->level < levelCount)
                m_tileLevels.levels[task->tile()->level].putTile(task->tile());
        }
    }
}

void GridViewLayer::setViewProperties(
    const Grid::ViewProperties *viewProperties, const View::ColorMapCollection *colorMaps)
{
    bool changed = false;
    if (viewProperties)
        takeProperties(*viewProperties, changed);
    if (colorMaps) {
        changed = changed || *colorMaps != m_colorMaps;
        m_colorMaps = *colorMaps;
    }
    if (changed)
        dropTilesAndAnnounce();
}

void GridViewLayer::applySettings(const QVariantMap &settings)
{
    Grid::ViewProperties read;
    read.fromVariantMap(settings);
    bool changed = false;
    takeProperties(read, changed);
    if (changed)
        dropTilesAndAnnounce();
}

void GridViewLayer::takeProperties(const Grid::ViewProperties &viewProperties, bool &changed)
{
    bool fullChange = false;
    bool rangeChange = false;
    m_viewProperties.compareWith(viewProperties, fullChange, rangeChange);
    m_viewProperties = viewProperties;
    changed = fullChange || rangeChange;
}

void GridViewLayer::dropTilesAndAnnounce()
{
    clear();
    emit HasNewSettings(getLayerSettings());
}

void GridViewLayer::setAccuracyParameter(double parameter)
{
    if (parameter == m_accuracyParameter)
        return;
    m_accuracyParameter = parameter;
    if (m_viewProperties.activeAttribute == AttributeSurveyAccuracy)
        clear();
}

QVariantMap GridViewLayer::settings() const
{
    QVariantMap map = m_viewProperties.toVariantMap();
    const Grid::AttributeColorMap &entry
        = m_viewProperties.colorMaps.forAttribute(m_viewProperties.activeAttribute);
    if (const View::ColorMap *colorMap = m_colorMaps.findColorMap(entry.mapName)) {
        const QVariantMap mapEntries = colorMap->toVariantMap();
        for (auto it = mapEntries.begin(); it != mapEntries.end(); ++it)
            map.insert(it.key(), it.value());
    }
    return map;
}

} // namespace Tvl::ViewLayers
