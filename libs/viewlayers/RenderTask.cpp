/*
 * Draws one tile's image from grid partitions. The constructor only stores its inputs; run builds
 * its own renderer, so tasks share none, and writes straight into the image of the shared tile,
 * where the caller finds the result.
 */
#include "viewlayers/RenderTask.h"

#include <utility>

namespace Tvl::ViewLayers {

RenderTask::RenderTask(Util::Tile_Ptr tile, const Neighbourhood &partitions,
    const Neighbourhood &referencePartitions, const Grid::ViewProperties &viewProperties,
    View::ColorMapBuffer_Ptr colorTable, const Math::ISurveyAccuracyCalculator *accuracyStandard,
    double cellSize, double accuracyParameter)
    : m_partitions(partitions)
    , m_referencePartitions(referencePartitions)
    , m_tile(std::move(tile))
    , m_viewProperties(viewProperties)
    , m_colorTable(std::move(colorTable))
    , m_accuracyParameter(accuracyParameter)
    , m_cellSize(cellSize)
    , m_accuracyStandard(accuracyStandard)
{ }

RenderTask::~RenderTask() = default;

// The cancel flag is not looked at, so a task once started runs to its end. m_accuracyStandard is
// a plain pointer and must stay valid until then.
void RenderTask::run(const std::atomic<bool> *, Util::IOAccess *, std::atomic<int> *progress)
{
    Grid::Renderer renderer(m_cellSize, m_viewProperties, m_colorTable, 1.0);
    renderer.setAccuracyEvaluator(m_accuracyStandard, m_accuracyParameter);
    // Cells without a value stay transparent so the map beneath shows through.
    const QColor noData(Qt::transparent);
    if (m_viewProperties.isDifferenceAttribute())
        renderer.renderDifference(m_partitions, m_referencePartitions, m_tile->image, noData);
    else
        renderer.renderPartition(m_partitions, m_tile->image, noData);
    // Progress is optional and goes to 100 in one step.
    if (progress)
        progress->store(100);
}

} // namespace Tvl::ViewLayers
