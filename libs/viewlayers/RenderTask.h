#pragma once

#include "geodesy/Tile.h"
#include "grid/view/Renderer.h"
#include "grid/view/ViewProperties.h"
#include "util/TaskBase.h"
#include "view/colormaps/ColorMapBuffer.h"

namespace Tvl::Math {
class ISurveyAccuracyCalculator;
}

namespace Tvl::ViewLayers {

// Renders one grid partition into its tile's image on a worker thread. Everything it reads
// is a copy or the grid's partitions, which the layer's grid mutex guards while it runs.
class RenderTask : public Util::TaskBase
{
public:
    using Neighbourhood = Grid::Renderer::Neighbourhood;

    RenderTask(Util::Tile_Ptr tile, const Neighbourhood &partitions,
        const Neighbourhood &referencePartitions, const Grid::ViewProperties &viewProperties,
        View::ColorMapBuffer_Ptr colorTable, const Math::ISurveyAccuracyCalculator *accuracyStandard,
        double cellSize, double accuracyParameter);
    ~RenderTask() override;

    void run(const std::atomic<bool> *cancel, Util::IOAccess *ioAccess,
        std::atomic<int> *progress) override;
    void clearResults() override { }

    const Util::Tile_Ptr &tile() const { return m_tile; }

private:
    Neighbourhood m_partitions;
    Neighbourhood m_referencePartitions;
    Util::Tile_Ptr m_tile;
    Grid::ViewProperties m_viewProperties;
    View::ColorMapBuffer_Ptr m_colorTable;
    double m_accuracyParameter = 0.0;
    double m_cellSize = 1.0;
    const Math::ISurveyAccuracyCalculator *m_accuracyStandard = nullptr;
};

} // namespace Tvl::ViewLayers
