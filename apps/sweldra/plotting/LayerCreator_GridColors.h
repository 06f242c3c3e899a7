#pragma once

#include "plotting/LayerCreatorBase.h"

namespace Tvl::ViewLayers {
class GridViewLayer;
}

namespace Tvl::Plotting {

// The grid coloured as the chart view shows it.
class LayerCreator_GridColors : public LayerCreatorBase
{
public:
    LayerCreator_GridColors();
    ~LayerCreator_GridColors() override;
    GridRequest gridRequest() const override;
    // False without a grid.
    bool draw(QPaintDevice &surface, const std::shared_ptr<Grid::Grid> &grid,
        Util::IProgress *progress) override;

private:
    std::shared_ptr<Grid::Grid> m_grid;
    std::unique_ptr<ViewLayers::GridViewLayer> m_gridLayer;
};

} // namespace Tvl::Plotting
