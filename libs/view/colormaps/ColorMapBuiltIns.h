#pragma once

#include "view/colormaps/ColorStopList.h"

#include <QString>

namespace Tvl::View {

// The name and stops (all blending) of a built-in map; false for an unknown index.
bool builtInColorMap(int index, QString &name, ColorStopList &stops);

} // namespace Tvl::View
