#include "viewlayers/LayerFactory.h"

#include "grid/Grid.h"
#include "view/LayerKindRegistry.h"
#include "viewlayers/CadLayer.h"
#include "viewlayers/ContourLayer.h"
#include "viewlayers/EncLayer.h"
#include "viewlayers/FeatureLayer.h"
#include "viewlayers/GeoLocLayer.h"
#include "viewlayers/GeoTiffLayer.h"
#include "viewlayers/GridViewLayer.h"
#include "viewlayers/SoundingsLayer.h"
#include "viewlayers/WMSLayer.h"

namespace Tvl::ViewLayers {

void registerLayerKinds()
{
    View::registerLayerKind(CadLayer());
    View::registerLayerKind(FeatureLayer());
    View::registerLayerKind(GeoLocLayer());
    View::registerLayerKind(GeoTiffLayer());
    View::registerLayerKind(WMSLayer());
    View::registerLayerKind(EncLayer());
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
    case View::LayerKindCad:
        return std::make_unique<CadLayer>();
    case View::LayerKindGeoLocators:
        return std::make_unique<GeoLocLayer>();
    case View::LayerKindChartFeatures:
        return std::make_unique<FeatureLayer>();
    case View::LayerKindMapService:
        return std::make_unique<WMSLayer>();
    case View::LayerKindS57Enc:
        return std::make_unique<EncLayer>();
    default:
        return nullptr;
    }
}

} // namespace Tvl::ViewLayers
