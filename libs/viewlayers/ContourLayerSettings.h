#pragma once

#include "view/LayerSettings.h"

namespace Tvl::ViewLayers {

// Settings of a contour layer: the common layer settings and nothing of its own.
class ContourLayerSettings : public View::LayerSettings
{
public:
    ContourLayerSettings() = default;
    // Reads the grid-line pen of older files and keeps nothing of it.
    explicit ContourLayerSettings(const QVariantMap &map);
    ~ContourLayerSettings() override = default;
};

} // namespace Tvl::ViewLayers
