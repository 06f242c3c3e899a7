#include "plotting/LayerCreator_GridColors.h"

#include "grid/view/ViewProperties.h"
#include "viewlayers/GridViewLayer.h"

#include <QPainter>

namespace Tvl::Plotting {

LayerCreator_GridColors::LayerCreator_GridColors() = default;

LayerCreator_GridColors::~LayerCreator_GridColors() = default;

GridRequest LayerCreator_GridColors::gridRequest() const
{
    Grid::ViewProperties properties;
    properties.fromVariantMap(layerSettings.properties);
    GridRequest request;
    request.cellSize = properties.cellSize;
    request.attribute = properties.activeAttribute;
    request.wantsGrid = true;
    return request;
}

bool LayerCreator_GridColors::draw(
    QPaintDevice &surface, const std::shared_ptr<Grid::Grid> &grid, Util::IProgress *progress)
{
    if (!grid)
        return false;
    m_grid = grid;
    m_gridLayer = std::make_unique<ViewLayers::GridViewLayer>(m_grid.get());
    m_gridLayer->updateLayerSettings(layerSettings);
    if (colorMaps)
        m_gridLayer->setViewProperties(nullptr, colorMaps);
    QPainter painter(&surface);
    // The tiles are rendered before render paints them: nothing is left to wait for.
    m_gridLayer->render(plotDef.viewPort(), &painter, progress);
    painter.end();
    return true;
}

} // namespace Tvl::Plotting
