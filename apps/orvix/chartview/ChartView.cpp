/*
 * Extends the base plot with a target layer and a planned-line layer, both added once in initView
 * before the base set-up runs, and with a grid layer obtained from GridHandling at construction.
 * Shared handling singletons supply the grid, the lines and the geo-locators, which the plot
 * displays. The coordinate system is kept here and passed on to the layers.
 */
#include "chartview/ChartView.h"

#include "chartview/TargetLayer.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "lineplanning/LinePlanningHandling.h"
#include "onlinegrid/GridHandling.h"
#include "view/LayerKindRegistry.h"
#include "viewlayers/GridViewLayer.h"
#include "viewlayers/LinePlanningLayer.h"

ChartView::ChartView(QWidget *parent)
    : Tvl::AppWidgets::ChartViewBase(parent)
    , m_gridLayer(GridHandling::instance().createViewLayer())
{
    setObjectName(QStringLiteral("plotGraph"));
    setInteractionMode(2, 3);
}

ChartView::~ChartView() = default;

std::shared_ptr<Tvl::View::TvlPlotLayer> ChartView::gridLayer() const
{
    return m_gridLayer;
}

Tvl::GL::GLCollectionWrapper *ChartView::geoLocatorCollection() const
{
    return GeoLocatorHandling::instance().collectionWrapper();
}

Tvl::ViewLayers::LinePlanningLayer *ChartView::planningLayer() const
{
    // Null until initView has run, and again once the layer is destroyed, since a QPointer clears
    // itself; callers must test the result.
    return static_cast<Tvl::ViewLayers::LinePlanningLayer *>(m_planningLayer.data());
}

TargetLayer *ChartView::targetLayer() const
{
    return static_cast<TargetLayer *>(m_targetLayer.data());
}

void ChartView::initView(QSettings *settings)
{
    // The null test keeps a second call from adding the layer twice.
    if (!m_targetLayer) {
        auto *targets = new TargetLayer(this);
        m_targetLayer = targets;
        addLayer(targets);
        Tvl::View::registerLayerKind(*targets);
    }
    if (!m_planningLayer) {
        auto &planning = LinePlanningHandling::instance();
        auto *lines = new Tvl::ViewLayers::LinePlanningLayer(&planning, this);
        connect(&planning, &LinePlanningHandling::planningChanged, lines,
            &Tvl::ViewLayers::LinePlanningLayer::onPlanningChanged);
        m_planningLayer = lines;
        addLayer(lines);
        Tvl::View::registerLayerKind(*lines);
    }
    Tvl::AppWidgets::ChartViewBase::initView(settings);
}

void ChartView::setCoordinateSystem(const Tvl::Math::CRSDef &crs)
{
    m_crs = crs;
    for (Tvl::View::TvlPlotLayer *layer : layers())
        layer->setCrs(crs);
}
