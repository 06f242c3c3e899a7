#pragma once

#include <memory>

namespace Tvl::View {
class TvlPlotLayer;
}

namespace Tvl::ViewLayers {

// Registers one fresh layer of each of the map's layer classes; kinds already registered
// keep their first defaults.
void registerLayerKinds();

// An empty layer of the kind for the kinds that need no source of their own; null otherwise
// (the grid, soundings and contour layers are made by their owners).
std::unique_ptr<View::TvlPlotLayer> createLayer(int kind);

} // namespace Tvl::ViewLayers
