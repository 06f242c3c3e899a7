#pragma once

namespace Tvl::ViewLayers {

// Registers the map layers' images under ":/Resources/" once.
void registerViewLayerResources();

} // namespace Tvl::ViewLayers
