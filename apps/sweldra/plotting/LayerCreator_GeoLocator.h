#pragma once

#include "plotting/LayerCreatorBase.h"

namespace Tvl::Plotting {

// The project's geo-locators.
class LayerCreator_GeoLocator : public LayerCreatorBase
{
public:
    bool draw(QPaintDevice &surface, const std::shared_ptr<Grid::Grid> &grid,
        Util::IProgress *progress) override;
};

} // namespace Tvl::Plotting
