/*
 * Keeps a chart's layers in step with a list of layer settings that can be saved and loaded.
 * initView puts the grid, feature and geo locator layers in place, numbers the layers and then
 * loads the saved list. Loading and the background switches both end in applyLayerSettings, which
 * pairs entries with layers by ID and Type. The grid layer is held by a smart pointer beside the
 * view's list, so it is taken out of the list before it is let go.
 */
#include "appwidgets/ChartViewBase.h"

#include "view/TvlPlotLayer.h"
#include "viewlayers/FeatureLayer.h"
#include "viewlayers/GeoLocLayer.h"
#include "viewlayers/LayerFactory.h"

#include <QSet>
#include <QSettings>

#include <algorithm>

namespace Tvl::AppWidgets {

ChartViewBase::ChartViewBase(QWidget *parent)
    : View::View2DNew(parent)
    , m_featureLayer(new ViewLayers::FeatureLayer(this))
    , m_geoLocatorLayer(new ViewLayers::GeoLocLayer(this))
{
    setBackground(Qt::transparent);
}

ChartViewBase::~ChartViewBase()
{
    // Done before the base class is destroyed, so that the view no longer lists a layer the smart
    // pointer releases.
    if (m_gridLayer)
        takeLayer(m_gridLayer.get());
}

ViewLayers::FeatureLayer *ChartViewBase::featureLayer() const
{
    return static_cast<ViewLayers::FeatureLayer *>(m_featureLayer.data());
}

ViewLayers::GeoLocLayer *ChartViewBase::geoLocatorLayer() const
{
    // Casting null gives null, so callers have to check the result, as initView does.
    return static_cast<ViewLayers::GeoLocLayer *>(m_geoLocatorLayer.data());
}

QString ChartViewBase::layerSettingsGroup() const
{
    return QStringLiteral("ChartView-Layers");
}

void ChartViewBase::initView(QSettings *settings)
{
    // On a repeated call the old grid must leave the view before the assignment below lets go of
    // it.
    if (m_gridLayer)
        takeLayer(m_gridLayer.get());
    m_gridLayer = gridLayer();
    if (ViewLayers::GeoLocLayer *geoLocators = geoLocatorLayer())
        geoLocators->setCollectionWrapper(geoLocatorCollection());

    QVector<View::TvlPlotLayer *> order;
    if (m_gridLayer)
        order.append(m_gridLayer.get());
    for (View::TvlPlotLayer *layer : layers()) {
        // These three have fixed places, the grid first and the other two last; adding them here
        // would list them twice. The rest keep their relative order.
        if (layer != m_featureLayer && layer != m_geoLocatorLayer && layer != m_gridLayer.get())
            order.append(layer);
    }
    if (m_geoLocatorLayer)
        order.append(m_geoLocatorLayer);
    if (m_featureLayer)
        order.append(m_featureLayer);
    setLayerOrder(order);
    numberLayers();

    if (m_gridLayer && m_featureLayer) {
        // The unique connection keeps a repeated initView with the same grid from applying each
        // change twice.
        connect(m_gridLayer.get(), &View::TvlPlotLayer::HasNewSettings, featureLayer(),
            &ViewLayers::FeatureLayer::applyLayerSettings, Qt::UniqueConnection);
    }
    // Comes before loading, which may have to create layers by kind.
    ViewLayers::registerLayerKinds();
    loadLayerSettings(settings);
}

void ChartViewBase::loadLayerSettings(QSettings *settings)
{
    if (!settings)
        return;
    View::LayerSettingsList list;
    // A missing or empty list leaves the layers as they are; applying an empty one would drop
    // those that aren't read-only.
    if (list.readSettings(*settings, layerSettingsGroup()) && list.count() > 0)
        applyLayerSettings(list);
}

View::LayerSettingsList ChartViewBase::layerSettings() const
{
    View::LayerSettingsList list;
    for (const View::TvlPlotLayer *layer : layers())
        list.append(layer->getLayerSettings());
    return list;
}

// Makes the layers follow the list in settings, order and number. Returns false, without touching
// anything, when the list already equals the current settings.
bool ChartViewBase::applyLayerSettings(const View::LayerSettingsList &list)
{
    const View::LayerSettingsList current = layerSettings();
    if (current == list)
        return false;
    // Taken from the same layers as current, so index j means the same layer in both. Both are
    // snapshots and stay valid for matching while layers are added below.
    const QVector<View::TvlPlotLayer *> old = layers();
    QVector<View::TvlPlotLayer *> result;
    QSet<View::TvlPlotLayer *> used;
    for (int i = 0; i < list.count(); ++i) {
        const View::LayerSettings &wanted = list.at(i);
        View::TvlPlotLayer *match = nullptr;
        for (int j = 0; j < current.count() && !match; ++j) {
            if (current.at(j).ID == wanted.ID && current.at(j).Type == wanted.Type)
                match = old.at(j);
        }
        // A layer serves one entry only. A second entry with the same ID and Type goes on to the
        // creation below.
        if (match && !used.contains(match)) {
            match->updateLayerSettings(wanted);
            result.append(match);
            used.insert(match);
            continue;
        }
        std::unique_ptr<View::TvlPlotLayer> created;
        // Only these kinds are created from an entry; an entry of another kind without a free
        // layer is skipped.
        if (wanted.Type == 2 || wanted.Type == 3 || wanted.Type == 6 || wanted.Type == 8)
            created = ViewLayers::createLayer(wanted.Type);
        if (!created)
            continue;
        created->updateLayerSettings(wanted);
        // The unique pointer gives the layer up here, as the view takes it over.
        View::TvlPlotLayer *layer = created.release();
        addLayer(layer);
        result.append(layer);
        used.insert(layer);
    }
    for (View::TvlPlotLayer *layer : old) {
        if (used.contains(layer))
            continue;
        // Read-only layers can't be removed by a list that omits them; they move behind the listed
        // ones. Other unlisted layers are left out of the new order.
        if (layer->layerSettings().ReadOnly)
            result.append(layer);
        else if (layer == m_gridLayer.get())
            // Owned with the derived view: out of the list, but not deleted.
            takeLayer(layer);
    }
    // Set on every layer, so created ones use the same coordinate system as those kept.
    const Math::CRSDef crs = layerCrs();
    for (View::TvlPlotLayer *layer : result)
        layer->setCrs(crs);
    setLayerOrder(result);
    refresh();
    return true;
}

void ChartViewBase::saveLayerSettings(QSettings *settings) const
{
    if (settings)
        layerSettings().writeSettings(*settings, layerSettingsGroup());
}

void ChartViewBase::numberLayers()
{
    // A list numbers entries without an id as it takes them; numbered here
    // first, a layer matches its own entry again.
    int32_t last = 0;
    // The highest ID is found first, so new numbers can't clash with any in use: IDs 0, 3, 0
    // become 4, 3, 5.
    for (const View::TvlPlotLayer *layer : layers())
        last = std::max(last, layer->layerSettings().ID);
    for (View::TvlPlotLayer *layer : layers()) {
        if (layer->layerSettings().ID != 0)
            continue;
        View::LayerSettings numbered = layer->layerSettings();
        numbered.ID = ++last;
        layer->setLayerSettings(numbered);
    }
}

// Returns 1 when at least one layer of the kind is visible, 0 when all are hidden and -1 when
// there is none.
int ChartViewBase::layersVisible(int kind) const
{
    int state = -1;
    for (const View::TvlPlotLayer *layer : layers()) {
        if (layer->layerSettings().Type != kind)
            continue;
        if (layer->isVisible())
            return 1;
        state = 0;
    }
    return state;
}

void ChartViewBase::setBackgroundLayersVisible(bool cadVisible, bool geoTiffVisible)
{
    View::LayerSettingsList list = layerSettings();
    bool changed = false;
    for (int i = 0; i < list.count(); ++i) {
        View::LayerSettings &entry = list[i];
        // Type 3 follows the first switch and type 2 the second; other kinds keep their own value
        // and so never count as changed.
        const bool wanted = entry.Type == 3 ? cadVisible
            : entry.Type == 2               ? geoTiffVisible
                                            : entry.Visible;
        if (wanted != entry.Visible) {
            entry.Visible = wanted;
            changed = true;
        }
    }
    if (changed)
        applyLayerSettings(list);
}

} // namespace Tvl::AppWidgets
