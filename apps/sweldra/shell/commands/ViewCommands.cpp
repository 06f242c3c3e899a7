/*
 * Each command acts on the project, the chart or the user through the context, or on the global
 * settings, where it takes a copy, changes it and stores it back. The class keeps nothing but the
 * context reference, so each answer reflects the state at the time of the call. The data checks
 * tell which attributes can be shown, and the auto scale turns the extremes found in the grid into
 * a colour range.
 */
#include "shell/commands/ViewCommands.h"

#include "grid/Grid.h"
#include "grid/tools/ToolMinMaxFinder.h"
#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/ICommandContext.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"
#include "views/ChartView.h"

#include <QComboBox>

#include <memory>

ViewCommands::ViewCommands(ICommandContext &context)
    : m_context(context)
{ }

bool ViewCommands::hasReferenceData() const
{
    const ProjectManagement &project = m_context.project();
    return project.isOpen() && project.hasReferenceLayerData();
}

bool ViewCommands::hasCorrectedConfidenceData() const
{
    const ProjectManagement &project = m_context.project();
    const Tvl::Grid::Grid &grid = project.getGrid();
    // Layers count from 0, so layer 2 exists only in a grid of three or more. The count is tested
    // first, so that the partitions are never asked of a layer the grid lacks; a layer without
    // partitions counts as no data.
    return project.isOpen() && grid.layerCount() > 2 && grid.layerPartitionCount(2) > 0;
}

bool ViewCommands::hasIntensityData() const
{
    const ProjectManagement &project = m_context.project();
    const Tvl::Grid::Grid &grid = project.getGrid();
    return project.isOpen() && grid.layerCount() > 3 && grid.layerPartitionCount(3) > 0;
}

bool ViewCommands::attributeHasData(int attribute) const
{
    const int a = attribute;
    // An attribute outside 9 to 14 passes without a check. Example: 12 on a grid of three layers
    // fails, as the intensity layer would be the fourth.
    const bool missing = ((a == 9 || a == 10 || a == 13 || a == 14) && !hasReferenceData())
        || (a == 11 && !hasCorrectedConfidenceData()) || (a == 12 && !hasIntensityData());
    return !missing;
}

void ViewCommands::setActiveAttribute(int attribute)
{
    GlobalSettings::instance().setActiveAttribute(attribute);
}

void ViewCommands::attributeChosen(const QComboBox &combo, int index)
{
    // A combo box gives -1 when nothing is selected, for instance after it was cleared; the active
    // attribute then stays.
    if (index < 0 || index >= combo.count())
        return;
    setActiveAttribute(combo.itemData(index).toInt());
}

void ViewCommands::refresh()
{
    GlobalSettings::instance().notifyRefresh();
}

bool ViewCommands::autoScale(bool visibleOnly)
{
    Tvl::Util::IProgress *progress
        = Tvl::AppUtil::beginProgress(QStringLiteral("Auto Grid Scale"), true, true);
    Tvl::Grid::ViewProperties properties = GlobalSettings::instance().getViewProperties();
    const int attribute = properties.activeAttribute;
    ProjectManagement &project = m_context.project();
    Tvl::Grid::Grid &grid = project.getGrid();
    std::unique_ptr<Tvl::Grid::ToolMinMaxFinder> finder;
    // These three are searched as differences, each with its own kind; the others read a single
    // layer: 9 layer 1, 12 layer 3 and the rest layer 0.
    if (attribute == 10 || attribute == 13 || attribute == 14) {
        const int kind = attribute == 10 ? 3 : attribute == 13 ? 2 : 1;
        finder = std::make_unique<Tvl::Grid::ToolDifferenceFinder>(grid, 0, kind, 1, 3);
    } else {
        const int layer = attribute == 9 ? 1 : attribute == 12 ? 3 : 0;
        finder = std::make_unique<Tvl::Grid::ToolMinMaxFinder>(grid, layer, attribute);
    }
    if (visibleOnly)
        finder->area = m_context.chartView()->visibleRect();
    bool changed = false;
    // Without an open project the search is not started. When it is skipped or fails, the range
    // stays as it was and the progress is still ended below.
    if (project.isOpen() && finder->execute(progress)) {
        const double low = finder->minimum();
        double high = finder->maximum();
        // A grid holding one value would give a range without width: 12.5 throughout becomes 12.5
        // to 12.51.
        if (low == high)
            high += 0.01;
        double currentLow = 0.0;
        double currentHigh = 0.0;
        properties.activeValueRange(currentLow, currentHigh);
        if (low != currentLow || high != currentHigh) {
            properties.setValueRange(low, high);
            GlobalSettings::instance().setViewProperties(properties, true);
            changed = true;
        }
    }
    Tvl::AppUtil::endProgress();
    return changed;
}

void ViewCommands::zoomExtents()
{
    Tvl::Util::IProgress *progress
        = Tvl::AppUtil::beginProgress(QStringLiteral("Zoom Extends"), true, true);
    const bool found = m_context.chartView()->zoomAll(progress);
    // Asked before the progress is ended, and needed to tell a search the user stopped from a grid
    // without cells; only the latter gets the message.
    const bool cancelled = progress && progress->isCancelled();
    Tvl::AppUtil::endProgress();
    if (!found && !cancelled)
        m_context.inform(QMessageBox::Information, QStringLiteral("Zoom All"),
            QStringLiteral("No cell data found to zoom on."));
}

void ViewCommands::zoomInspectionArea()
{
    m_context.chartView()->zoomToInspectionArea();
}

void ViewCommands::showTracks(bool shown)
{
    ChartView &chart = *m_context.chartView();
    if (shown != chart.tracksVisible())
        chart.setTracksVisible(shown);
}

void ViewCommands::showBackgroundLayers(bool cad, bool geoTiff, bool webMap, bool enc)
{
    m_context.chartView()->setBackgroundLayersVisible(cad, geoTiff, webMap, enc);
}

void ViewCommands::toggleSliceAutoZoom()
{
    GlobalSettings &settings = GlobalSettings::instance();
    Tvl::AppWidgets::SliceViewSettings slice = settings.getSliceViewSettings();
    slice.AutoZoom = !slice.AutoZoom;
    settings.setSliceViewSettings(slice);
}
