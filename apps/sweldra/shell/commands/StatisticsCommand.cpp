#include "shell/commands/StatisticsCommand.h"

#include "grid/Grid.h"
#include "grid/GridLayerKind.h"
#include "project/ProjectManagement.h"
#include "shell/commands/ICommandContext.h"
#include "statistics/DiaStatistics.h"
#include "store/Index.h"
#include "util/areas/TvlGeometryCollection.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"

#include <algorithm>

namespace {

bool layerHoldsCells(const Tvl::Grid::Grid &grid, int32_t kind)
{
    const int32_t index = grid.indexOfLayerKind(kind);
    return index >= 0 && grid.layerPartitionCount(index) > 0;
}

} // namespace

StatisticsCommand::StatisticsCommand(ICommandContext &context)
    : m_context(context)
{ }

StatisticsReport::TrackStatistics StatisticsCommand::trackStatistics(
    const ProjectManagement &project, double &firstTime)
{
    firstTime = 0.0;
    StatisticsReport::TrackStatistics tracks;
    for (const auto &entry : project.getIndex().entries()) {
        const double duration = std::max(0.0, entry.second.endTime - entry.second.startTime);
        (entry.second.enabled ? tracks.enabledTime : tracks.disabledTime) += duration;
        if (entry.second.startTime > 0.0 && (firstTime == 0.0 || entry.second.startTime < firstTime))
            firstTime = entry.second.startTime;
    }
    for (const auto &track : project.tracks())
        (track.second.enabled ? tracks.enabledLength : tracks.disabledLength)
            += track.second.line.length2D();
    return tracks;
}

void StatisticsCommand::open(bool holesShown)
{
    ProjectManagement &project = m_context.project();
    Tvl::Grid::Grid &grid = project.getGrid();
    DiaStatistics dialog(grid, layerHoldsCells(grid, Tvl::Grid::LayerReference),
        layerHoldsCells(grid, Tvl::Grid::LayerCorrectedConfidence),
        layerHoldsCells(grid, Tvl::Grid::LayerIntensity), m_context.dialogParent());
    dialog.setValidationRules(project.validationRules());
    double firstTime = 0.0;
    dialog.setTrackStatistics(trackStatistics(project, firstTime));
    dialog.setHeader(project.getProjectName(), firstTime,
        QString::fromStdWString(project.getIndex().gridReferenceSource()));
    dialog.setExportFolder(project.getExportFolder());
    dialog.setFavouriteAreas(project.selectedAreas().selectedEntries());
    if (const Tvl::Util::GeometryEntry *boundary
        = project.selectedAreas().findById(project.validationRules().SurveyBoundaryID))
        dialog.setSurveyBoundary(boundary->name, boundary->line);
    m_context.runDialog(dialog);
    if (!holesShown || !dialog.holes().time.isValid())
        return;
    project.holes() = dialog.holes();
    ChartView &chart = *m_context.chartView();
    chart.drawing().setGridHoles(&project.holes());
    chart.drawing().gridHolesShown = true;
    chart.refreshAll(false);
}
