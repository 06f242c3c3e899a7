#include "viewlayers/LayerFactory.h"

#include "grid/Grid.h"
#include "view/LayerKindRegistry.h"
#include "viewlayers/ContourLayer.h"
#include "viewlayers/FeatureLayer.h"
#include "viewlayers/GeoTiffLayer.h"
#include "viewlayers/GridViewLayer.h"
#include "viewlayers/SoundingsLayer.h"

namespace Tvl::ViewLayers {

void registerLayerKinds()
{
    View::registerLayerKind(FeatureLayer());
    View::registerLayerKind(GeoTiffLayer());
    View::registerLayerKind(SoundingsLayer());
    View::registerLayerKind(ContourLayer());
    Grid::Grid empty;
    View::registerLayerKind(GridViewLayer(&empty));
}

std::unique_ptr<View::TvlPlotLayer> createLayer(int kind)
{
    switch (kind) {
    case View::LayerKindGeoTiff:
        return std::make_unique<GeoTiffLayer>();
    case View::LayerKindChartFeatures:
        return std::make_unique<FeatureLayer>();
    default:
        return nullptr;
    }
}

} // namespace Tvl::ViewLayers
