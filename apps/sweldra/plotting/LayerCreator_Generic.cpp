#include "plotting/LayerCreator_Generic.h"

#include "view/TvlPlotLayer.h"
#include "viewlayers/LayerFactory.h"

#include <QPainter>

namespace Tvl::Plotting {

LayerCreator_Generic::LayerCreator_Generic(int layerKind)
    : m_layerKind(layerKind)
{
}

bool LayerCreator_Generic::draw(
    QPaintDevice &surface, const std::shared_ptr<Grid::Grid> &, Util::IProgress *progress)
{
    std::unique_ptr<View::TvlPlotLayer> layer = ViewLayers::createLayer(m_layerKind);
    if (!layer)
        return false;
    layer->setCrs(crs);
    layer->updateLayerSettings(layerSettings);
    // A chart-features layer shows the colour scale of the plot's grid layer.
    const int32_t followed = layer->followedLayerKind();
    const int at = followed != 0 ? plotLayers.indexOfType(followed) : -1;
    if (at >= 0)
        layer->applyLayerSettings(plotLayers.at(at));
    QPainter painter(&surface);
    layer->render(plotDef.viewPort(), &painter, progress);
    painter.end();
    return true;
}

} // namespace Tvl::Plotting
