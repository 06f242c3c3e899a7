#include "shell/commands/ValidationCommands.h"

#include "areas/DiaGridFeatureFinding.h"
#include "areas/DiaValidationRules.h"
#include "areas/GridFeatureCheck.h"
#include "areas/GridFeatureDef.h"
#include "areas/GridFeatureReport.h"
#include "areas/GridFeatureSearch.h"
#include "editing/dialogs/DiaValidationRects.h"
#include "grid/Grid.h"
#include "history/ValidationRectangleContainer.h"
#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/ICommandContext.h"
#include "shell/commands/IValidationViews.h"
#include "store/Index.h"
#include "util/FilePaths.h"
#include "util/InspectionArea.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"

#include <QApplication>
#include <QClipboard>

#include <algorithm>
#include <cmath>

ValidationCommands::ValidationCommands(ICommandContext &context, GridFeatureDef &definition,
    GridFeatureResult &features, IValidationViews &views)
    : m_context(context)
    , m_definition(definition)
    , m_features(features)
    , m_views(views)
{
}

ValidationCommands::~ValidationCommands() = default;

void ValidationCommands::editRules()
{
    ProjectManagement &project = m_context.project();
    DiaValidationRules dialog(project.validationRules(), project.selectedAreas(),
        project.getIndex().meanTransducerHeight(), m_context.dialogParent());
    if (!m_context.runDialog(dialog))
        return;
    const ValidationRules rules = dialog.getRules();
    const ValidationRules old = project.validationRules();
    if (rules == old)
        return;
    project.validationRules() = rules;
    ChartView &chart = *m_context.chartView();
    chart.showSurveyBoundary();
    chart.refreshAll(false);
    if (rules.HoleMinimumHitCount != old.HoleMinimumHitCount
        || rules.ExcludeHitCount != old.ExcludeHitCount
        || rules.SurveyBoundaryID != old.SurveyBoundaryID)
        m_views.redetectShownHoles();
    // Survey accuracy is coloured by the rules.
    if (rules.SurveyBoundaryID != old.SurveyBoundaryID
        || GlobalSettings::instance().getActiveAttribute() == 8)
        GlobalSettings::instance().notifyRefresh();
    if (chart.drawing().problemAreasShown)
        refreshProblemAreas();
}

void ValidationCommands::setUpRectangles()
{
    ProjectManagement &project = m_context.project();
    ValidationRectangleContainer &tiles = project.validationRectangles();
    const Tvl::Math::OrientedBox2D &area = m_context.inspectionArea().area();
    if (!tiles.hasRectangles() && area.isNull()) {
        m_context.inform(QMessageBox::Warning, QStringLiteral("Validation Rectangles"),
            QStringLiteral("Need a valid inspection area for creation. Please select an Inspection Area first."));
        return;
    }
    DiaValidationRects dialog(tiles, m_context.dialogParent());
    dialog.setProjectName(project.getIndex().name());
    dialog.setInspectionArea(area);
    dialog.setGrid(&project.getGrid());
    if (!m_context.runDialog(dialog) || dialog.rectangles() == tiles)
        return;
    tiles = dialog.rectangles();
    Tvl::Grid::ViewProperties properties = GlobalSettings::instance().getViewProperties();
    if (properties.drawValidationRectangles) {
        m_context.chartView()->refreshAll(false);
    } else {
        properties.drawValidationRectangles = true;
        GlobalSettings::instance().setViewProperties(properties, true);
    }
    showRectangle(tiles.selected());
    const QString path = project.getValidationRectanglesFilePath();
    QString reason;
    if (!project.saveValidationRectangles(&reason))
        m_context.informFailedSave(path + QStringLiteral(": ") + reason);
    m_views.menusChanged();
}

void ValidationCommands::showProblemAreas(bool markersShown)
{
    ProjectManagement &project = m_context.project();
    const Tvl::Grid::Grid &grid = project.getGrid();
    const auto layerHasCells = [&grid](int index) { return index < grid.layerCount() && grid.layerPartitionCount(index) > 0; };
    DiaGridFeatureFinding dialog(m_definition, project.hasReferenceLayerData(), layerHasCells(2), layerHasCells(3), m_context.dialogParent());
    if (!m_context.runDialog(dialog)) {
        m_views.setMarkersChecked(markersShown);
        return;
    }
    m_definition = dialog.definition();
    if (dialog.showMarkers()) {
        refreshProblemAreas();
        return;
    }
    m_context.chartView()->drawing().problemAreasShown = false;
    m_views.setMarkersChecked(false);
    m_context.chartView()->refreshAll(false);
}

void ValidationCommands::refreshProblemAreas()
{
    m_features.clear();
    if (m_definition.conditions.isEmpty())
        return;
    ProjectManagement &project = m_context.project();
    ChartView &chart = *m_context.chartView();
    const QString title = QStringLiteral("Searching Grid Features");
    Tvl::Util::IProgress *progress = m_context.beginStatusBarProgress(title, true);
    GridFeatureCheck check(m_definition, project.validationRules());
    check.referenceHeight = project.getTransducerHeight();
    GridFeatureSearch(project.getGrid(), check).run(m_features, progress);
    chart.drawing().problemAreasShown = true;
    chart.drawing().setGridFeatureMarkers(m_features, m_definition.combineAdjacent);
    m_views.setMarkersChecked(true);
    chart.refreshAll(false);
    // The result holds a list per condition, empty or not.
    const bool found = std::any_of(m_features.begin(), m_features.end(),
        [](const std::vector<GridFeatureMarker> &markers) { return !markers.empty(); });
    // An empty search leaves the clipboard to what the user put there.
    if (found)
        QApplication::clipboard()->setText(
            GridFeatureReport::markerTable(m_features, m_definition.combineAdjacent));
    m_context.endProgress();
    if (!found)
        m_context.inform(QMessageBox::Information, title, QStringLiteral("No features found"));
}

void ValidationCommands::showRectangle(const ValidationRectangle *rectangle)
{
    if (!rectangle)
        return;
    ProjectManagement &project = m_context.project();
    Tvl::Util::InspectionArea area = m_context.inspectionArea();
    const Tvl::Math::OrientedBox2D &box = rectangle->area();
    area.setHeading(box.heading());
    area.setArea(box.center().x, box.center().y, box.width(), box.length(), false, false);
    // Stepping along the slice direction starts at the near end of the next tile.
    const ValidationRectangle *previous = project.validationRectangles().selected();
    if (previous && previous != rectangle && std::abs(previous->col() - rectangle->col()) <= 1
        && std::abs(previous->row() - rectangle->row()) <= 1) {
        const double dx = box.center().x - previous->area().center().x;
        const double dy = box.center().y - previous->area().center().y;
        double angle = std::atan2(dx, dy) * 180.0 / M_PI - area.heading();
        angle = std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0);
        const auto near = [angle](double target) {
            return std::fabs(std::remainder(angle - target, 360.0)) < 0.05;
        };
        if (near(0.0))
            area.stepSliceForward(-area.sliceIndex());
        else if (near(180.0))
            area.stepSliceForward(area.sliceCount() - 1 - area.sliceIndex());
    }
    if (!GlobalSettings::instance().setInspectionArea(area))
        return;
    project.selectValidationRectangle(rectangle);
    project.stampValidationRectangle();
    ChartView &chart = *m_context.chartView();
    const Tvl::Math::Rect2D visible = chart.visibleRect();
    if (!visible.containsRect(area.areaOutline().boundingRect()))
        chart.centerOn(box.center());
    chart.updateValidationRectangleStyles();
    m_views.applyInspectionArea(area);
}

void ValidationCommands::moveRectangle(int direction)
{
    if (direction < 1 || direction > 4)
        return;
    const ValidationRectangle *next = m_context.project().validationRectangles().adjacent(
        static_cast<ValidationRectangleContainer::eAdjacentDirection>(direction));
    showRectangle(next);
}

void ValidationCommands::clearRectangles()
{
    if (!m_context.askQuestion(QStringLiteral("Sweldra"),
            QStringLiteral("Do you really want to remove all Validation Rectangles?")))
        return;
    ProjectManagement &project = m_context.project();
    // The other instance's file stays where its save waits; the save here is told of it.
    if (QString why; !project.recycleValidationRectangles(&why))
        m_context.informFailedSave(
            project.getValidationRectanglesFilePath() + QStringLiteral(": ") + why);
    project.validationRectangles().clear();
    m_context.chartView()->refreshAll(false);
    m_views.menusChanged();
}

void ValidationCommands::showRectangles(bool shown)
{
    Tvl::Grid::ViewProperties properties = GlobalSettings::instance().getViewProperties();
    if (properties.drawValidationRectangles == shown)
        return;
    properties.drawValidationRectangles = shown;
    GlobalSettings::instance().setViewProperties(properties, true);
}

void ValidationCommands::selectRectangleAt(const QPointF &at)
{
    showRectangle(m_context.project().validationRectangles().rectangleAt(at.x(), at.y()));
    m_views.menusChanged();
}

void ValidationCommands::acceptRectangleAt(const QPointF &at)
{
    ProjectManagement &project = m_context.project();
    ValidationRectangle *tile = project.validationRectangles().rectangleAt(at.x(), at.y());
    if (!tile)
        return;
    project.acceptValidationRectangle(tile);
    m_context.chartView()->updateValidationRectangleStyles();
    m_views.menusChanged();
}
