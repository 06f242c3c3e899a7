#include "plotting/LayerCreator_GeoLocator.h"

#include "plotting/IDataProvider.h"
#include "viewlayers/GeoLocLayer.h"

#include <QPainter>

namespace Tvl::Plotting {

bool LayerCreator_GeoLocator::draw(
    QPaintDevice &surface, const std::shared_ptr<Grid::Grid> &, Util::IProgress *progress)
{
    ViewLayers::GeoLocLayer layer;
    layer.setCrs(crs);
    layer.updateLayerSettings(layerSettings);
    if (dataProvider)
        layer.setCollectionWrapper(dataProvider->geoLocators());
    QPainter painter(&surface);
    layer.render(plotDef.viewPort(), &painter, progress);
    painter.end();
    return true;
}

} // namespace Tvl::Plotting
