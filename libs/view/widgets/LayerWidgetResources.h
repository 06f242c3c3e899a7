#pragma once

namespace Tvl::ViewLayers {

// Registers the layer pages' images under ":/Resources/" once, with the grid widgets' images
// the panel's buttons use.
void registerLayerWidgetResources();

} // namespace Tvl::ViewLayers
