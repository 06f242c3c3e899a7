/*
 * Sets up a contour layer as a read-only layer record and shows the plot grids only when the
 * parent object is itself a QCustomPlot; any other parent hides them.
 */
#include "viewlayers/ContourLayer.h"

#include "view/LayerKindRegistry.h"

namespace Tvl::ViewLayers {

ContourLayer::ContourLayer(QObject *parent)
    : QCustomPlotLayer(parent)
    , m_bOnPlot(qobject_cast<QCustomPlot *>(parent) != nullptr)
{
    setGridVisible(m_bOnPlot);
    View::LayerSettings record;
    record.Type = View::LayerKindContours;
    record.ReadOnly = true;
    setLayerSettings(record);
}

ContourLayer::~ContourLayer() = default;

void ContourLayer::applySettings(const QVariantMap &map)
{
    m_contourSettings = ContourLayerSettings(map);
}

} // namespace Tvl::ViewLayers
