#pragma once

#include "plotting/LayerCreatorBase.h"

namespace Tvl::Plotting {

// Contour lines of a grid attribute, traced over the plot's boundary.
class LayerCreator_GridContours : public LayerCreatorBase
{
public:
    GridRequest gridRequest() const override;
    // False without a grid or when no contours could be traced; nothing is drawn then.
    bool draw(QPaintDevice &surface, const std::shared_ptr<Grid::Grid> &grid,
        Util::IProgress *progress) override;

private:
    std::shared_ptr<Grid::Grid> m_grid;
};

} // namespace Tvl::Plotting
