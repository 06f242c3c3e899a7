#pragma once

#include "view/ILayerDataProviderBase.h"

namespace Tvl::Grid {
class Grid;
class ViewProperties;
} // namespace Tvl::Grid

namespace Tvl::View {
class ColorMapCollection;
}

namespace Tvl::ViewLayers {

// What a hosting program gives its layers: the surface grid, its display settings and the
// colour maps. Every read happens between lock and unlock.
class ILayerDataProvider : public View::ILayerDataProviderBase
{
public:
    ~ILayerDataProvider() override = default;

    virtual void lock() = 0;
    virtual void unlock() = 0;
    // Null when the host has no grid.
    virtual Grid::Grid *grid() = 0;
    virtual Grid::ViewProperties gridSettings() const = 0;
    virtual const View::ColorMapCollection &colorMaps() const = 0;
};

} // namespace Tvl::ViewLayers
