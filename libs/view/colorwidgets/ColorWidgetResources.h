#pragma once

namespace Tvl::View {

// Registers the colour-map widgets' images under ":/Resources/" once.
void registerColorWidgetResources();

} // namespace Tvl::View
