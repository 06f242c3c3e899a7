#pragma once

#include "plotting/LayerCreatorBase.h"

namespace Tvl::Plotting {

// Any other map layer, made by the layer factory for its kind.
class LayerCreator_Generic : public LayerCreatorBase
{
public:
    explicit LayerCreator_Generic(int layerKind);
    // False for a kind the factory has no layer for.
    bool draw(QPaintDevice &surface, const std::shared_ptr<Grid::Grid> &grid,
        Util::IProgress *progress) override;
    int layerKind() const { return m_layerKind; }

private:
    int m_layerKind;
};

} // namespace Tvl::Plotting
