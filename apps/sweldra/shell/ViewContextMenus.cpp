/*
 * Builds and shows the right-click menu for the chart, the slice view and the 3-D panel. Each of
 * the three methods clears the window's shared menu, collects the facts at the click, lets a
 * temporary ViewContextMenuBuilder fill in the entries and then runs the menu. As the menu is
 * shared, it has to be cleared before anything is added, and entries from the previous click last
 * until then. The coors argument is used for lookups in the data, the second point only to place
 * the menu on the screen.
 */
#include "shell/ViewContextMenus.h"

#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "gridtools/widgets/GridToolCommands.h"
#include "history/ValidationRectangle.h"
#include "history/ValidationRectangleContainer.h"
#include "panel3d/Widget3DPanel.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocator.h"
#include "project/ProjectManagement.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowSlots.h"
#include "shell/ViewContextMenuBuilder.h"
#include "sliceview/WidgetSliceView.h"
#include "util/InspectionArea.h"
#include "views/ChartView.h"

#include <QAction>
#include <QMenu>

#include <optional>

namespace {

// The first selected geo-locator; read under the collection's lock, changes by others announced.
std::optional<SelectedGeoLocatorFacts> selectedGeoLocator(Tvl::GL::GLCollectionWrapper &wrapper)
{
    std::optional<SelectedGeoLocatorFacts> facts;
    // The description is stored in the facts while the lock is held, so the pointer is not needed
    // after the unlock. Every path reaches unlockAndNotify, also when nothing is selected.
    if (const Tvl::GL::GeoLocator *selected = wrapper.lockCollection(true)->firstSelected(false))
        facts = SelectedGeoLocatorFacts { selected->description() };
    wrapper.unlockAndNotify();
    return facts;
}

// A "Toolbars" sub-menu of the view's own tool bar toggles; null when the view has none. The
// view's pop-up menu is kept with the menu: its actions live on in the sub-menu.
QMenu *addToolbars(QMenu *menu, QMenu *bars)
{
    if (!bars)
        return nullptr;
    QMenu *toolbars = menu->addMenu(QStringLiteral("Toolbars"));
    for (QAction *toggle : bars->actions())
        toolbars->addAction(toggle);
    bars->setParent(menu);
    return toolbars;
}

} // namespace

ViewContextMenus::ViewContextMenus(MainWindow &window, QObject *footprintCommands)
    : m_window(window)
    , m_footprintCommands(footprintCommands)
{ }

std::vector<QObject *> ViewContextMenus::receivers() const
{
    // The order counts: addEntry takes the first receiver that has the slot, so the window comes
    // before its helpers and commandSlots is asked last. Null members are allowed, as addEntry
    // skips them.
    return { &m_window, &m_window.gridTools(), m_window.sliceView(), m_footprintCommands,
        &m_window.commandSlots() };
}

void ViewContextMenus::chartMenu(QPointF coors, QPoint point)
{
    QMenu *menu = m_window.contextMenu();
    ProjectManagement &project = m_window.project();
    ChartView &chart = *m_window.chartView();
    Tvl::Util::InspectionArea &area = m_window.inspectionArea();
    m_window.EnableMainMenu();
    // Deletes the entries the menu owns from the last click, with their properties, while actions
    // owned by the window are only taken out.
    menu->clear();
    ChartMenuFacts facts;
    facts.pointsLoaded = !project.inspection().insideBeams().empty();
    facts.insideArea = area.areaContains(coors.x(), coors.y());
    facts.insideSlice = area.sliceContains(coors.x(), coors.y());
    facts.drawValidationRectangles = chart.gridViewProperties().drawValidationRectangles;
    // With no tile at the click the tile facts keep their defaults, and the builder offers neither
    // the select nor the accept entry.
    if (const ValidationRectangle *tile
        = project.validationRectangles().rectangleAt(coors.x(), coors.y())) {
        facts.hasTile = true;
        facts.tileLabel = tile->label();
        facts.tileDiffersFromArea = !(tile->area() == area.area());
        facts.tileAccepted = tile->isAccepted();
        facts.manualAccept = project.validationRectangles().acceptanceRules().manualAccept;
    }
    // False leaves disabled lines out and true includes them; the builder compares the two to
    // choose between disabling and enabling.
    facts.selectedLine = chart.selectedTrackId(false);
    facts.selectedLineAny = chart.selectedTrackId(true);
    // Ids from 1 up count as an area; 0 or less leaves the action null and the entry out.
    if (project.currentSelectedAreaId() > 0)
        facts.removeCurrentArea = m_window.action(QStringLiteral("Remove Current Area"));
    Tvl::Grid::ToolCellFinder finder(project.getGrid(), 0);
    // A missing cell and a cell without points both leave the height unset.
    if (const auto cell = finder.valueAt(coors.x(), coors.y()); cell && cell->count() > 0)
        facts.cellHeight = cell->mean();
    facts.geoLocator = selectedGeoLocator(project.geoLocators());
    ViewContextMenuBuilder(menu, receivers(), &m_window.menuCommands())
        .addChartEntries(facts, coors);
    appendViewActions(menu);
    show(chart.mapToGlobal(point));
}

void ViewContextMenus::sliceMenu(QPointF coors, QPoint screenCoors)
{
    QMenu *menu = m_window.contextMenu();
    ProjectManagement &project = m_window.project();
    ChartView &chart = *m_window.chartView();
    WidgetSliceView &slice = *m_window.sliceView();
    menu->clear();
    SliceMenuFacts facts;
    facts.footprint = slice.footprintAt(coors);
    facts.trackId = slice.hoveredFileId();
    facts.tracksShown = chart.tracksVisible();
    facts.chartSelectedLine = chart.selectedTrackId(false);
    if (facts.footprint) {
        Tvl::Grid::ToolCellFinder finder(project.getGrid(), 0);
        // Here it is enough that the cell exists; its count is not looked at, unlike in the chart
        // menu.
        facts.cellAtFootprint
            = finder.valueAt(facts.footprint->easting, facts.footprint->northing) != nullptr;
    }
    facts.geoLocator = selectedGeoLocator(project.geoLocators());
    ViewContextMenuBuilder(menu, receivers(), &m_window.menuCommands()).addSliceEntries(facts);
    // The builder adds nothing when neither a track nor a footprint is under the cursor. Only then
    // do the toolbars and the view properties fill the menu.
    if (menu->isEmpty()) {
        if (QMenu *toolbars = addToolbars(menu, slice.createPopupMenu())) {
            toolbars->addSeparator();
            toolbars->addAction(m_window.action(QStringLiteral("View Properties...")));
        }
    }
    show(slice.mapToGlobal(screenCoors));
}

void ViewContextMenus::panelMenu(QPointF coors, QPoint screenCoors, int pointIndex)
{
    QMenu *menu = m_window.contextMenu();
    ProjectManagement &project = m_window.project();
    ChartView &chart = *m_window.chartView();
    Widget3DPanel &panel = *m_window.panel3D();
    Tvl::Util::InspectionArea &area = m_window.inspectionArea();
    menu->clear();
    // The toolbars come first in every panel menu, whereas the slice view shows them only as a
    // fallback.
    if (addToolbars(menu, panel.createPopupMenu()))
        menu->addSeparator();
    const Tvl::Data::FootprintPCollection_t &inside = project.inspection().insideBeams();
    PanelMenuFacts facts;
    facts.previewOn = project.isFilterPreviewActive();
    facts.tracksShown = chart.tracksVisible();
    // Checked at both ends before it is used: with 10 points, 0 to 9 give a footprint, while -1
    // and 10 leave it null and drop the entries that need one.
    if (pointIndex >= 0 && pointIndex < int(inside.size()))
        facts.footprint = inside[size_t(pointIndex)];
    facts.chartSelectedLine = chart.selectedTrackId(false);
    facts.insideArea = area.areaContains(coors.x(), coors.y());
    facts.pointsLoaded = !inside.empty();
    facts.geoLocator = selectedGeoLocator(project.geoLocators());
    ViewContextMenuBuilder(menu, receivers(), &m_window.menuCommands())
        .addPanelEntries(facts, coors);
    // Must follow the builder, so that the panel's own entries come after the shared ones.
    panel.FillContextMenu(menu);
    menu->addSeparator();
    menu->addAction(m_window.action(QStringLiteral("View Properties...")));
    show(panel.mapToGlobal(screenCoors));
}

void ViewContextMenus::show(const QPoint &screenPosition)
{
    // Blocks in a nested event loop until the menu is closed.
    m_window.contextMenu()->exec(screenPosition);
}

void ViewContextMenus::appendViewActions(QMenu *menu) const
{
    // An empty menu gets no leading separator.
    if (!menu->isEmpty())
        menu->addSeparator();
    menu->addAction(m_window.actionNamed(QStringLiteral("actionMouseModeMeasuring_Tool")));
    menu->addAction(m_window.actionNamed(QStringLiteral("actionMouseModeRejectArea")));
    menu->addAction(m_window.actionNamed(QStringLiteral("actionMouseModeAddGeoLocator")));
    menu->addSeparator();
    menu->addAction(m_window.actionNamed(QStringLiteral("actionShowTracks")));
    menu->addSeparator();
    menu->addAction(m_window.actionNamed(QStringLiteral("actionView_Properties")));
}
