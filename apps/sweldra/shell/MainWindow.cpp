#include "shell/MainWindow.h"

#include "editing/UndoKind.h"
#include "editing/operations/FilterProviderInspectionArea.h"
#include "editing/operations/FilterProviderPoints.h"
#include "editing/operations/SopFiltering.h"
#include "filter/FilterArea.h"
#include "filter/FilterExecuter.h"
#include "filter/FilterGroup.h"
#include "filter/FilterGroupCollection.h"
#include "filterwidgets/setup/FilterToolBar.h"
#include "filterwidgets/setup/WidgetFilterSetup.h"
#include "geodesy/GeoTransform.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "gridtools/widgets/GridToolCommands.h"
#include "math/OrientedBox2D.h"
#include "math/Point3D.h"
#include "math/PolyLine3D.h"
#include "panel3d/Widget3DPanel.h"
#include "plugin/PluginCollection.h"
#include "project/AddFilesSetup.h"
#include "project/BatchScript.h"
#include "project/ProjectManagement.h"
#include "project/widgets/DiaRecentProjects.h"
#include "shell/FootprintCommands.h"
#include "shell/LinkShortcutWriter.h"
#include "shell/PluginAppInterface.h"
#include "shell/StartAction.h"
#include "shell/ViewContextMenuBuilder.h"
#include "sliceview/SliceControlToolBar.h"
#include "sliceview/WidgetSliceView.h"
#include "store/Index.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/HelpLauncher.h"
#include "util/widgets/ProgressEmitter.h"
#include "util/widgets/WindowGeometry.h"
#include "view/colormaps/ColorMapCollection.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"
#include "views/InspectionAreaAddIn.h"
#include "viewsettings/GlobalColorProperties.h"
#include "widgets/QSplitStatusBar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDialog>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The mouse-mode actions by mode, mode 0 having none.
const char *const mouseModeActions[] = { nullptr, "Detect Grid Outline", "Select By Mouse",
    "Measuring Cursor", "Reject Area by Mouse", "Add Geo Locator by Mouse" };

std::function<bool(const QString &)> &questionHook()
{
    static std::function<bool(const QString &)> hook;
    return hook;
}

std::function<void(const QString &)> &messageHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

void tell(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    if (messageHook()) {
        messageHook()(text);
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

std::function<void(QMenu *)> &contextMenuHook()
{
    static std::function<void(QMenu *)> hook;
    return hook;
}

std::function<bool()> &recentProjectsHook()
{
    static std::function<bool()> hook;
    return hook;
}

bool askYes(QWidget *parent, const QString &text)
{
    if (questionHook())
        return questionHook()(text);
    return QMessageBox::question(
               parent, QStringLiteral("Sweldra"), text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace

void MainWindow::setQuestionHook(std::function<bool(const QString &)> hook)
{
    questionHook() = std::move(hook);
}

void MainWindow::setMessageHook(std::function<void(const QString &)> hook)
{
    messageHook() = std::move(hook);
}

void MainWindow::setRecentProjectsHook(std::function<bool()> hook)
{
    recentProjectsHook() = std::move(hook);
}

void MainWindow::setContextMenuHook(std::function<void(QMenu *)> hook)
{
    contextMenuHook() = std::move(hook);
}

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_shortcuts(std::make_unique<LinkShortcutWriter>())
    , m_project(std::make_unique<ProjectManagement>(nullptr, m_shortcuts.get()))
    , m_operations(std::make_unique<SpatialOperationRunner>(
          *m_project, static_cast<IOperationFeedback &>(*this)))
    , m_pluginApp(std::make_unique<PluginAppInterface>(this))
{
    connect(m_project.get(), &ProjectManagement::OnChanged, this, &MainWindow::OnChanged);
    setWindowTitle(QStringLiteral("Sweldra"));
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction *recent = file->addAction(QStringLiteral("Recent Projects..."));
    connect(recent, &QAction::triggered, this, &MainWindow::OnOpenRecentFileDialog);
    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction *filterAll = edit->addAction(QStringLiteral("Filter Entire Survey"));
    filterAll->setEnabled(false);
    buildFormActions();
    buildGridToolActions();
    action(QStringLiteral("Preferences..."))->setVisible(false);
    setEnabled(false);
    m_help = new Tvl::Util::HelpLauncher(
        QCoreApplication::applicationDirPath() + QStringLiteral("/SweldraHelp.pdf"), this);

    m_undoStack = &m_project->undoStack();
    m_undoStack->setUndoLimit(3);
    m_undoAction = m_undoStack->createUndoAction(this, QString());
    m_redoAction = m_undoStack->createRedoAction(this, QString());
    for (QAction *action : { m_undoAction, m_redoAction })
        action->setShortcutContext(Qt::ApplicationShortcut);
    m_undoAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    m_redoAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Y")));
    // The progress display of a run lets events through, the application-wide shortcuts
    // among them: a step must not start inside another.
    connect(m_undoStack, &QUndoStack::canUndoChanged, this, &MainWindow::updateUndoActions);
    connect(m_undoStack, &QUndoStack::canRedoChanged, this, &MainWindow::updateUndoActions);
    connect(m_operations.get(), &SpatialOperationRunner::runningChanged, this,
        &MainWindow::updateUndoActions);
    edit->insertAction(filterAll, m_undoAction);
    edit->insertAction(filterAll, m_redoAction);
    edit->insertSeparator(filterAll);

    QDockWidget *chart = addViewDock(QStringLiteral("Chart View"), Qt::LeftDockWidgetArea);
    setCentralWidget(chart);
    m_chartView = new ChartView(m_project.get(), &m_inspectionArea, chart->widget());
    m_chartView->setObjectName(QStringLiteral("ChartView"));
    chart->widget()->layout()->addWidget(m_chartView);
    connect(
        m_chartView, &ChartView::OnRightMouseButtonUp, this, &MainWindow::OnContextMenuChartView);
    // The chart view reports an area moved, turned or resized with the mouse; the window keeps it.
    connect(m_chartView->drawing().inspectionAreaAddIn(),
        &InspectionAreaAddIn::OnInspectionAreaUpdated, this,
        [this](Tvl::Util::InspectionArea area) { submitInspectionArea(area); });
    QDockWidget *slice = addViewDock(QStringLiteral("Slice View"), Qt::LeftDockWidgetArea);
    QDockWidget *view3d = addViewDock(QStringLiteral("3D View"), Qt::RightDockWidgetArea);
    QDockWidget *filter = addViewDock(QStringLiteral("Filter Control"), Qt::RightDockWidgetArea);
    QDockWidget *geo = addViewDock(QStringLiteral("Geo Locators"), Qt::RightDockWidgetArea);
    QDockWidget *messages = addViewDock(QStringLiteral("Message Center"), Qt::BottomDockWidgetArea);
    messages->hide();
    m_contextMenu = new QMenu(this);
    m_footprintCommands = new FootprintCommands(*this);
    buildSliceViewDock(slice);
    build3DPanelDock(view3d);
    buildFilterDock(filter);
    tabifyDockWidget(view3d, filter);
    tabifyDockWidget(filter, geo);
    filter->raise();
    setDockNestingEnabled(true);
    setAnimated(false);

    m_statusBar = new Tvl::Widgets::QSplitStatusBar(this);
    setStatusBar(m_statusBar);
    Tvl::AppUtil::initProgress(this, m_statusBar, [this] { EnableMainMenu(); });

    m_mainToolBar = addToolBar(QStringLiteral("Main Toolbar"));
    m_mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    // Once per process; a second window takes over the plug-ins the first one loaded.
    Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance();
    if (!plugins->loadPlugins(m_pluginApp.get()))
        plugins->setHost(m_pluginApp.get());
    action(QStringLiteral("Backscatter Processor..."))->setVisible(plugins->backscatterIndex >= 0);
    m_toolbarsAndViews = menuBar()->addMenu(QStringLiteral("Toolbars and Views"));
    if (QMenu *standard = createPopupMenu()) {
        for (QAction *toggle : standard->actions())
            m_toolbarsAndViews->addAction(toggle);
        delete standard;
    }
    EnableMainMenu();

    {
        QSettings settings;
        m_project->recentProjects().load(settings);
        m_chartView->loadLayerSettings(settings);
    }
    applyViewSettings();
    writeCoordinateSelfTest();
    setMouseMode(0);
    setAcceptDrops(true);
    qDebug() << "Tarvelin Sweldra says Hi";
}

void MainWindow::buildFormActions()
{
    const char *const texts[] = { "Preferences...", "Detect Grid Outline", "Select By Mouse",
        "Measuring Cursor", "Reject Area by Mouse", "Add Geo Locator by Mouse",
        "Show Tracks/Line Planning", "View Properties...", "Backscatter Processor..." };
    for (const char *text : texts) {
        auto *entry = new QAction(QString::fromLatin1(text), this);
        entry->setObjectName(QString::fromLatin1(text));
        addAction(entry);
    }
    for (int mode = 1; mode <= 5; ++mode) {
        QAction *entry = action(QString::fromLatin1(mouseModeActions[mode]));
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this,
            [this, mode](bool checked) { setMouseMode(checked ? mode : 0); });
    }
}

void MainWindow::buildSliceViewDock(QDockWidget *dock)
{
    m_sliceView = new WidgetSliceView(dock->widget());
    m_sliceView->setObjectName(QStringLiteral("WidgetSliceView"));
    // A main window is a window of its own until told otherwise; this one lives in its dock.
    m_sliceView->setWindowFlags(Qt::Widget);
    m_sliceControl = new SliceControlToolBar(m_sliceView);
    m_sliceView->addToolBars(m_sliceControl);
    dock->widget()->layout()->addWidget(m_sliceView);
    connect(m_sliceControl, &SliceControlToolBar::SliceAreaChanged, this,
        &MainWindow::OnSliceAreaChanged);
    connect(m_sliceView, &WidgetSliceView::OnModification, this,
        &MainWindow::OnWidgetProfileviewModifications);
    connect(m_sliceView, &WidgetSliceView::OnRightMouseButtonUp, this,
        &MainWindow::OnContextMenuSliceView);
}

void MainWindow::build3DPanelDock(QDockWidget *dock)
{
    m_panel3D = new Widget3DPanel(dock->widget());
    m_panel3D->setObjectName(QStringLiteral("Widget3DPanel"));
    m_panel3D->setWindowFlags(Qt::Widget);
    dock->widget()->layout()->addWidget(m_panel3D);
    connect(m_panel3D, &Widget3DPanel::OnPointsSelected, this, &MainWindow::On3DViewPointsSelected);
    connect(m_panel3D, &Widget3DPanel::OnRightMouseButtonUp, this,
        &MainWindow::OnContextMenu3DView);
}

void MainWindow::buildFilterDock(QDockWidget *dock)
{
    // Read only: the folder is created with its built-in groups by the filter commands.
    Tvl::Filter::FilterGroupCollection groups;
    groups.loadFromFolder(Tvl::Filter::FilterGroupCollection::filterFolder());
    m_filterSetup = new Tvl::Filter::WidgetFilterSetup(groups, dock->widget());
    m_filterSetup->setObjectName(QStringLiteral("WidgetFilterSetup"));
    dock->widget()->layout()->addWidget(m_filterSetup);
    m_filterToolBar = new Tvl::Filter::FilterToolBar(this);
    m_filterToolBar->setObjectName(QStringLiteral("FilterToolBar"));
    m_filterToolBar->setFilterGroups(groups);
    addToolBar(m_filterToolBar);
    connect(m_filterSetup, &Tvl::Filter::WidgetFilterSetup::OnFilterGroupSelected,
        m_filterToolBar, &Tvl::Filter::FilterToolBar::SelectFilterGroup);
    connect(m_filterSetup, &Tvl::Filter::WidgetFilterSetup::OnFilterSaved, m_filterToolBar,
        &Tvl::Filter::FilterToolBar::setFilterGroups);
}

void MainWindow::OnSliceAreaChanged()
{
    m_inspectionArea = m_sliceControl->area();
    showSlice();
    const Tvl::Data::FootprintPCollection_t &inside = m_project->inspection().insideBeams();
    if (m_panel3D->isVisible())
        m_panel3D->SetFootPrints(&m_inspectionArea, m_inspectionArea.area().center(), inside,
            m_project->isFilterPreviewActive());
}

void MainWindow::showSlice()
{
    const Tvl::Util::InspectionArea &area = m_sliceControl->area();
    m_project->buildSlice(area.slice(), area.sliceProfileLine(), true, true);
    m_sliceView->OnChangeArea(area, m_project->inspection().sliceBeams(), {}, {},
        m_project->inspection().record().insideCount);
}

void MainWindow::OnWidgetProfileviewModifications(int nEditType)
{
    static const char *const titles[] = { "Reject", "Accept", "Revert", "Height Shift" };
    const QString title = nEditType >= 0 && nEditType <= 3
        ? QString::fromLatin1(titles[nEditType])
        : QString();
    if (!m_project->commitPointEdits(false, UndoSliceViewEdit, title))
        return;
    m_panel3D->SetFootPrintStatus(m_project->inspection().insideBeams());
    m_chartView->refreshAll(false);
    showSlice();
}

void MainWindow::On3DViewPointsSelected(int selMode, std::vector<int> pointIndices)
{
    m_slotsRun << QStringLiteral("On3DViewPointsSelected(%1)").arg(selMode);
    if (pointIndices.empty())
        return;
    bool changed = false;
    if (selMode == 1 || selMode == 2) {
        const std::vector<qint32> indexes(pointIndices.begin(), pointIndices.end());
        changed = m_project->setPointsRejected(selMode == 1, indexes)
            && m_project->commitPointEdits(
                false, Undo3DViewEdit, selMode == 1 ? QStringLiteral("Rejected") : QStringLiteral("Accepted"));
    } else if (Tvl::Filter::FilterGroup *group = m_filterSetup->currentGroup()) {
        changed = !filterInspectionArea(*group, &pointIndices, nullptr);
    }
    m_panel3D->SetFootPrintStatus(m_project->inspection().insideBeams());
    if (!changed)
        return;
    showSlice();
    m_chartView->refreshAll(false);
}

namespace {

// The first selected geo-locator; read under the collection's lock, changes by others announced.
std::optional<SelectedGeoLocatorFacts> selectedGeoLocator(Tvl::GL::GLCollectionWrapper &wrapper)
{
    std::optional<SelectedGeoLocatorFacts> facts;
    if (const Tvl::GL::GeoLocator *selected = wrapper.lockCollection(true)->firstSelected(false))
        facts = SelectedGeoLocatorFacts { selected->description() };
    wrapper.unlockAndNotify();
    return facts;
}

} // namespace

std::vector<QObject *> MainWindow::contextMenuReceivers() const
{
    return { const_cast<MainWindow *>(this), m_gridTools.get(), m_sliceView, m_footprintCommands };
}

void MainWindow::OnContextMenuChartView(QPointF coors, QPoint point)
{
    EnableMainMenu();
    m_contextMenu->clear();
    ChartMenuFacts facts;
    facts.pointsLoaded = !m_project->inspection().insideBeams().empty();
    facts.insideArea = m_inspectionArea.areaContains(coors.x(), coors.y());
    facts.insideSlice = m_inspectionArea.sliceContains(coors.x(), coors.y());
    facts.drawValidationRectangles = m_chartView->gridViewProperties().drawValidationRectangles;
    if (const ValidationRectangle *tile
        = m_project->validationRectangles().rectangleAt(coors.x(), coors.y())) {
        facts.hasTile = true;
        facts.tileLabel = tile->label();
        facts.tileDiffersFromArea = !(tile->area() == m_inspectionArea.area());
        facts.tileAccepted = tile->isAccepted();
        facts.manualAccept = m_project->validationRectangles().acceptanceRules().manualAccept;
    }
    facts.selectedLine = m_chartView->selectedTrackId(false);
    facts.selectedLineAny = m_chartView->selectedTrackId(true);
    if (m_project->currentSelectedAreaId() > 0)
        facts.removeCurrentArea = action(QStringLiteral("Remove Current Area"));
    Tvl::Grid::ToolCellFinder finder(m_project->getGrid(), 0);
    if (const auto cell = finder.valueAt(coors.x(), coors.y()); cell && cell->count() > 0)
        facts.cellHeight = cell->mean();
    facts.geoLocator = selectedGeoLocator(m_project->geoLocators());
    ViewContextMenuBuilder(m_contextMenu, contextMenuReceivers()).addChartEntries(facts, coors);
    appendViewActions(m_contextMenu);
    showContextMenu(m_chartView->mapToGlobal(point));
}

void MainWindow::OnContextMenuSliceView(QPointF coors, QPoint screenCoors)
{
    m_contextMenu->clear();
    SliceMenuFacts facts;
    facts.footprint = m_sliceView->footprintAt(coors);
    facts.trackId = m_sliceView->hoveredFileId();
    facts.tracksShown = m_chartView->tracksVisible();
    facts.chartSelectedLine = m_chartView->selectedTrackId(false);
    if (facts.footprint) {
        Tvl::Grid::ToolCellFinder finder(m_project->getGrid(), 0);
        facts.cellAtFootprint
            = finder.valueAt(facts.footprint->easting, facts.footprint->northing) != nullptr;
    }
    facts.geoLocator = selectedGeoLocator(m_project->geoLocators());
    ViewContextMenuBuilder(m_contextMenu, contextMenuReceivers()).addSliceEntries(facts);
    if (m_contextMenu->isEmpty()) {
        if (QMenu *bars = m_sliceView->createPopupMenu()) {
            QMenu *toolbars = m_contextMenu->addMenu(QStringLiteral("Toolbars"));
            for (QAction *toggle : bars->actions())
                toolbars->addAction(toggle);
            bars->setParent(m_contextMenu);
            toolbars->addSeparator();
            toolbars->addAction(action(QStringLiteral("View Properties...")));
        }
    }
    showContextMenu(m_sliceView->mapToGlobal(screenCoors));
}

void MainWindow::OnContextMenu3DView(QPointF coors, QPoint screenCoors, int nPointIndex)
{
    m_contextMenu->clear();
    if (QMenu *bars = m_panel3D->createPopupMenu()) {
        QMenu *toolbars = m_contextMenu->addMenu(QStringLiteral("Toolbars"));
        for (QAction *toggle : bars->actions())
            toolbars->addAction(toggle);
        bars->setParent(m_contextMenu);
        m_contextMenu->addSeparator();
    }
    const Tvl::Data::FootprintPCollection_t &inside = m_project->inspection().insideBeams();
    PanelMenuFacts facts;
    facts.previewOn = m_project->isFilterPreviewActive();
    facts.tracksShown = m_chartView->tracksVisible();
    if (nPointIndex >= 0 && nPointIndex < int(inside.size()))
        facts.footprint = inside[size_t(nPointIndex)];
    facts.chartSelectedLine = m_chartView->selectedTrackId(false);
    facts.insideArea = m_inspectionArea.areaContains(coors.x(), coors.y());
    facts.pointsLoaded = !inside.empty();
    facts.geoLocator = selectedGeoLocator(m_project->geoLocators());
    ViewContextMenuBuilder(m_contextMenu, contextMenuReceivers()).addPanelEntries(facts, coors);
    m_panel3D->FillContextMenu(m_contextMenu);
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(action(QStringLiteral("View Properties...")));
    showContextMenu(m_panel3D->mapToGlobal(screenCoors));
}

void MainWindow::OnMoveInspectionSlice()
{
    const QVariant pos = sender() ? sender()->property("pos") : QVariant();
    if (!pos.isValid())
        return;
    const QPointF at = pos.toPointF();
    Tvl::Util::InspectionArea area = m_sliceControl->area();
    area.moveSliceTo(at.x(), at.y());
    m_sliceControl->SetArea(area);
    OnSliceAreaChanged();
}

void MainWindow::OnRecenterInspectionArea()
{
    const QVariant pos = sender() ? sender()->property("pos") : QVariant();
    if (!pos.isValid())
        return;
    const QPointF at = pos.toPointF();
    Tvl::Util::InspectionArea area = m_sliceControl->area();
    area.moveTo(at.x(), at.y());
    submitInspectionArea(area);
}

void MainWindow::submitInspectionArea(const Tvl::Util::InspectionArea &area)
{
    m_inspectionArea = area;
    m_chartView->showInspectionArea(false);
    m_project->setInspectionArea(true, area.area(), nullptr);
    m_sliceControl->SetArea(area);
    OnSliceAreaChanged();
}

void MainWindow::OnViewSelectTrack()
{
    const QVariant id = sender() ? sender()->property("LineID") : QVariant();
    if (id.isValid())
        m_chartView->selectLine(id.toInt(), true, true);
}

void MainWindow::showContextMenu(const QPoint &screenPosition)
{
    if (contextMenuHook())
        contextMenuHook()(m_contextMenu);
    else
        m_contextMenu->exec(screenPosition);
}

void MainWindow::buildGridToolActions()
{
    m_gridTools = std::make_unique<GridToolCommands>(*m_project, *m_operations, this);
    struct Entry {
        const char *text;
        const char *name;
        void (GridToolCommands::*slot)();
    };
    const Entry entries[] = {
        {"Auto Height Fitting...", "actionAuto_HeightFit", &GridToolCommands::OnHeightShift},
        {"Manual...", "actionHeightShift_Manual", &GridToolCommands::OnManualHeightShift},
        {"Manual (Inspection Area)...", "actionHeightShift_Manual_InspectionArea",
            &GridToolCommands::OnManualHeightShiftInspectionArea},
        {"Manual...", "actionShift_ManualAll", &GridToolCommands::OnManualHeightShiftAll},
        {"By Tide File...", "actionShiftBy_Tide_File", &GridToolCommands::OnHeightShiftByFile},
        {"Delayed Heave...", "actionDelayedHeave", &GridToolCommands::OnHeightShiftDelayedHeave},
        {"Interpolation...", "actionInterpolation", &GridToolCommands::OnInterpolation},
        {"Show Grid Holes", "actionShow_Holes", &GridToolCommands::OnShowHoles},
        {"Fill...", "actionFill_Grid_Reference", &GridToolCommands::OnFillGridReference},
    };
    for (const Entry &e : entries) {
        auto *entry = new QAction(QString::fromLatin1(e.text), this);
        entry->setObjectName(QString::fromLatin1(e.name));
        addAction(entry);
        connect(entry, &QAction::triggered, m_gridTools.get(), e.slot);
    }
}

QAction *MainWindow::action(const QString &text) const
{
    for (QAction *entry : findChildren<QAction *>())
        if (entry->text() == text)
            return entry;
    return nullptr;
}

void MainWindow::applyViewSettings()
{
    QSettings settings;
    Tvl::Sweldra::GlobalColorProperties colors;
    colors.load(settings);
    Tvl::View::ColorMapCollection maps;
    maps.addBuiltInColorMaps();
    m_chartView->applyViewSettings(Tvl::Grid::ViewProperties(), colors, maps);
    m_chartView->refreshAll(false);
}

void MainWindow::setMouseMode(int mode)
{
    m_mouseMode = mode;
    // The chart's selection modes per mouse mode; mode 0 drags, zooms and edits the areas.
    static const int chartModes[][2] = { { 2, 3 }, { 0, 0 }, { 3, 0 }, { 4, 0 }, { 3, 0 },
        { 5, 0 } };
    if (m_chartView && mode >= 0 && mode <= 5)
        m_chartView->setInteractionMode(chartModes[mode][0], chartModes[mode][1]);
    for (int other = 1; other <= 5; ++other)
        action(QString::fromLatin1(mouseModeActions[other]))->setChecked(other == mode);
}

void MainWindow::appendViewActions(QMenu *menu)
{
    if (!menu->isEmpty())
        menu->addSeparator();
    menu->addAction(action(QStringLiteral("Measuring Cursor")));
    menu->addAction(action(QStringLiteral("Reject Area by Mouse")));
    menu->addAction(action(QStringLiteral("Add Geo Locator by Mouse")));
    menu->addSeparator();
    menu->addAction(action(QStringLiteral("Show Tracks/Line Planning")));
    menu->addSeparator();
    menu->addAction(action(QStringLiteral("View Properties...")));
}

void MainWindow::EnableMainMenu()
{
    // The menu state comes with the menus; until then only how often it was asked for.
    ++m_menuStateUpdates;
}

void MainWindow::OnProjectChanged(unsigned int change)
{
    m_slotsRun << QStringLiteral("OnProjectChanged(%1)").arg(change);
    EnableMainMenu();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    m_pendingDrops.clear();
    // The filter preview belongs to the project, so no open project covers it too.
    if (Tvl::AppUtil::isProgressActive() || !projectIsOpen() || QApplication::activeModalWidget()) {
        event->ignore();
        return;
    }
    m_pendingDrops = Tvl::Util::droppedLocalFiles(event);
    if (m_pendingDrops.isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    if (m_pendingDrops.isEmpty())
        return;
    event->acceptProposedAction();
    // The drop ends before any dialog opens.
    QTimer::singleShot(1, this, &MainWindow::onDroppedFiles);
}

void MainWindow::onDroppedFiles()
{
    if (m_pendingDrops.isEmpty())
        return;
    m_slotsRun
        << QStringLiteral("RunAddFilesWizard(%1)").arg(m_pendingDrops.join(QLatin1Char(';')));
    m_pendingDrops.clear();
}

MainWindow::~MainWindow()
{
    Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance();
    if (plugins->host() == m_pluginApp.get())
        plugins->setHost(nullptr);
    // The stack goes with the project, after the runner.
    if (m_undoStack)
        m_undoStack->disconnect(this);
}

void MainWindow::updateUndoActions()
{
    const bool idle = !m_operations->isRunning();
    m_undoAction->setEnabled(idle && m_undoStack->canUndo());
    m_redoAction->setEnabled(idle && m_undoStack->canRedo());
}

SpatialOperationRunner::Outcome MainWindow::executeSpatialOperation(ISpatialOperation &operation)
{
    return m_operations->run(operation);
}

bool MainWindow::runFilterGroup(const Tvl::Filter::FilterGroup &group,
    const Tvl::Math::PolyLine3D *outline, const std::set<int> *fileIds)
{
    const QString title = QStringLiteral("Filtering");
    if (group.anyInspectionAreaOnly()) {
        tell(this, QMessageBox::Warning, title,
            QStringLiteral("The selected filter group '") + group.description
                + QStringLiteral("' is only allowed to filter the Inspection Area."));
        return false;
    }
    if (group.anyNeedsMultipleFiles() && fileIds && fileIds->size() == 1
        && !askYes(this,
            QStringLiteral("The selected filter group '") + group.description
                + QStringLiteral("' contains a filter that works only on multiple point files, "
                                 "for example the Overlap Fixer.\nContinue anyway?")))
        return false;

    // Files without an outline: the rectangle around their extents.
    Tvl::Math::PolyLine3D filesOutline;
    if (!outline && fileIds && !fileIds->empty()) {
        Tvl::Math::PolyLine3D corners;
        const Tvl::Sp::Index &index = m_project->getIndex();
        for (const int id : *fileIds) {
            const auto entry = index.find(id);
            if (entry == index.end() || entry->second.footprint.isNull())
                continue;
            corners.append(entry->second.footprint.toPolyLine());
        }
        if (corners.count() > 0) {
            Tvl::Math::OrientedBox2D box;
            box.fitToLine(corners, false);
            filesOutline = box.toPolyLine();
            filesOutline.close();
            outline = &filesOutline;
        }
    }

    SopFiltering filtering(group, outline, fileIds);
    QElapsedTimer timer;
    timer.start();
    const SpatialOperationRunner::Outcome outcome = executeSpatialOperation(filtering);
    const qint64 seconds = timer.elapsed() / 1000;
    if (!outline && outcome.result != ISpatialOperation::Failed && seconds > 30) {
        qint32 rejected = 0;
        qint32 accepted = 0;
        filtering.getEditCounts(rejected, accepted);
        const double total = double(std::max<int64_t>(1, m_project->getIndex().totalPointCount()));
        QString text
            = QStringLiteral("The Filtering & Grid Rebuild process completed in %1 seconds\n")
                  .arg(seconds);
        if (rejected > 0)
            text += QStringLiteral("Rejected: %1(%2%) points\n")
                        .arg(rejected)
                        .arg(rejected * 100.0 / total, 0, 'f', 1);
        if (accepted > 0)
            text += QStringLiteral("Accepted: %1(%2%) points\n")
                        .arg(accepted)
                        .arg(accepted * 100.0 / total, 0, 'f', 1);
        if (rejected == 0 && accepted == 0)
            text += QStringLiteral("The filter did not make any changes.\n");
        tell(this, QMessageBox::Information, title, text);
    }
    return true;
}

bool MainWindow::filterInspectionArea(const Tvl::Filter::FilterGroup &group,
    const std::vector<int> *picked, Tvl::Util::IProgress *progress)
{
    ProjectManagement &project = *m_project;
    InspectionAreaPoints &inspection = project.inspection();
    const double reference = project.getTransducerHeight();
    std::unique_ptr<Tvl::Filter::IFilterProvider> provider;
    if (picked && !picked->empty()) {
        provider = std::make_unique<FilterProviderPoints>(
            project.getGrid(), reference, inspection.insideBeams(), *picked);
    } else {
        provider = std::make_unique<FilterProviderInspectionArea>(
            project.getGrid(), reference, [&inspection]() -> std::vector<Tvl::Data::PingResult> & {
                return inspection.isPreviewActive() ? inspection.previewPings()
                                                    : inspection.pings();
            });
    }
    Tvl::Math::PolyLine3D corners = inspection.record().area.toPolyLine();
    const Tvl::Filter::FilterArea area(corners);
    Tvl::Filter::FilterExecuter executer(group, area, provider.get());
    const bool cancelled = executer.RunFilters(progress);
    // The preview keeps its results to itself.
    project.commitPointEdits(false, UndoFilterInspectionArea, group.description);
    return cancelled;
}

Tvl::Util::IProgress *MainWindow::beginProgress(const QString &label, bool cancellable)
{
    return Tvl::AppUtil::beginProgress(label, cancellable, false);
}

void MainWindow::endProgress()
{
    Tvl::AppUtil::endProgress();
}

void MainWindow::showMessage(const QString &caption, const QString &text, bool isWarning)
{
    tell(this, isWarning ? QMessageBox::Warning : QMessageBox::Information, caption, text);
}

void MainWindow::gridUpdated(const Tvl::Math::Rect2D &)
{
    // The chart shows the cells and tracks as the run left them.
    if (m_chartView)
        m_chartView->refreshAll(false);
}

QDockWidget *MainWindow::addViewDock(const QString &name, Qt::DockWidgetArea area)
{
    auto *dock = new QDockWidget(name, this);
    dock->setObjectName(name);
    dock->setAccessibleDescription(name);
    dock->setMinimumSize(name == QLatin1String("Chart View") ? QSize(100, 100) : QSize(50, 50));
    dock->setFeatures(dock->features() | QDockWidget::DockWidgetVerticalTitleBar);
    dock->setFocusPolicy(Qt::ClickFocus);
    auto *content = new QWidget(dock);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    dock->setWidget(content);
    if (name != QLatin1String("Chart View"))
        addDockWidget(area, dock);
    return dock;
}

QDockWidget *MainWindow::dock(const QString &name) const
{
    return findChild<QDockWidget *>(name);
}

QString MainWindow::coordinateSelfTestLine()
{
    Tvl::Math::Point3D p(5.12345678, 52.12345678, 50.123);
    if (auto transform = Tvl::GDALWrapper::GeoTransform::fromEpsg(4326, 28992)) {
        // Heights pass through: the check is of the plane position.
        const double z = p.z;
        transform->transform(p);
        p.z = z;
    }
    return QString::asprintf(
        "(TRAVO y = 52.12345678, x = 5.12345678,50.123) -> (%f,%f,%f) SHOULD BE: "
        "136937.9355,459504.1095,6.8337\n",
        p.x, p.y, p.z);
}

void MainWindow::writeCoordinateSelfTest()
{
    std::fputs(coordinateSelfTestLine().toLatin1().constData(), stdout);
    std::fflush(stdout);
}

void MainWindow::decideStartAction()
{
    decideStartAction(QCoreApplication::arguments());
}

void MainWindow::decideStartAction(const QStringList &arguments)
{
    m_startArguments = arguments;
    const char *slot = nullptr;
    switch (startActionFor(arguments)) {
    case StartAction::BatchScript:
        slot = "OnExecuteBatchScript";
        break;
    case StartAction::OpenProject:
        slot = "OpenProjectFromCommandLine";
        break;
    case StartAction::RecentProjects:
        slot = "OnOpenRecentFileDialogOnStartup";
        break;
    }
    QTimer::singleShot(StartDelayMs, this,
        [this, slot] { QMetaObject::invokeMethod(this, slot, Qt::DirectConnection); });
}

void MainWindow::OnExecuteBatchScript()
{
    m_slotsRun << QStringLiteral("OnExecuteBatchScript");
    BatchScript script;
    if (m_startArguments.size() > 1)
        script.load(m_startArguments.at(1));
    for (const BatchScriptLine &line : script) {
        if (line.command != QLatin1String("#CreateProject"))
            continue;
        AddFilesSetup setup;
        // A missing folder or name still runs, so that the failure gets its message.
        BatchScript::createProjectSetup(line, setup);
        setup.newProject = true;
        setup.includeRejected = true;
        setup.heightScaleFactor = 1.0;
        runAddFiles(setup);
        setEnabled(true);
    }
    setEnabled(true);
}

void MainWindow::runAddFiles(AddFilesSetup &setup)
{
    m_slotsRun << QStringLiteral("runAddFiles(%1)").arg(setup.projectName);
    const AddFilesResult result = m_project->addFiles(setup, nullptr);
    const QString title = QStringLiteral("Add Files");
    if (!result.message.isEmpty())
        tell(this, QMessageBox::Information, title, result.message);
    switch (result.status) {
    case 0:
        tell(this, QMessageBox::Information, title,
            QStringLiteral("%1 points of %2 files imported in %3 s.")
                .arg(result.pointCount)
                .arg(result.fileCount)
                .arg(result.elapsedSeconds));
        break;
    case 1:
        tell(this, QMessageBox::Critical, title,
            QStringLiteral("The project could not be created or saved. ")
                + m_project->lastError());
        break;
    case 2:
        tell(this, QMessageBox::Information, title, QStringLiteral("No files were imported."));
        break;
    case 4:
        tell(this, QMessageBox::Warning, title, QStringLiteral("The import was cancelled."));
        break;
    case 5:
        tell(this, QMessageBox::Critical, title,
            QStringLiteral("Not enough free disk space in the project folder."));
        break;
    case 6:
        tell(this, QMessageBox::Critical, title,
            QStringLiteral("The QPD converter program is missing."));
        break;
    case 7:
        tell(this, QMessageBox::Warning, title,
            QStringLiteral("At least one QPD file could not be converted."));
        break;
    default:
        tell(this, QMessageBox::Critical, title, QStringLiteral("The raw import failed."));
    }
    if (!result.skippedFiles.isEmpty())
        tell(this, QMessageBox::Warning, title,
            QStringLiteral("Files without points, not imported:\n")
                + result.skippedFiles.join(QLatin1Char('\n')));
    if (m_project->isOpen())
        setWindowTitle(m_project->getProjectName() + QStringLiteral(" - ")
            + QCoreApplication::applicationName());
    EnableMainMenu();
}

void MainWindow::OpenProjectFromCommandLine()
{
    m_slotsRun << QStringLiteral("OpenProjectFromCommandLine");
    if (m_startArguments.size() > 1)
        loadProject(m_startArguments.at(1));
    setEnabled(true);
}

void MainWindow::OnOpenRecentFileDialogOnStartup()
{
    m_slotsRun << QStringLiteral("OnOpenRecentFileDialogOnStartup");
    setEnabled(true);
    showRecentProjectsDialog(true);
}

void MainWindow::OnOpenRecentFileDialog()
{
    m_slotsRun << QStringLiteral("OnOpenRecentFileDialog");
    showRecentProjectsDialog(false);
}

void MainWindow::OnChanged(int change)
{
    m_slotsRun << QStringLiteral("OnChanged(%1)").arg(change);
}

void MainWindow::showRecentProjectsDialog(bool atStartup)
{
    RecentProjectList &recent = m_project->recentProjects();
    recent.refresh();
    bool accepted = false;
    if (recentProjectsHook()) {
        accepted = recentProjectsHook()();
    } else {
        DiaRecentProjects dialog(recent, atStartup,
            m_project->isOpen() ? m_project->getIndexFilePath() : QString(), this);
        dialog.setQuestion(askYes);
        accepted = dialog.exec() == QDialog::Accepted;
        // The user may have removed entries, whatever the outcome.
        recent = dialog.list();
        if (accepted) {
            const AddFilesSetup &setup = dialog.newProjectSetup();
            // Creating a project comes with the add-files wizard.
            if (!setup.projectName.isEmpty() && !setup.parentFolder.isEmpty())
                m_slotsRun << QStringLiteral("runAddFiles(%1)").arg(setup.projectName);
            else
                loadProject(dialog.chosenProjectPath());
        }
    }
    if (accepted || !atStartup)
        return;
    QSettings settings;
    recent.save(settings);
    settings.sync();
    QCoreApplication::quit();
}

void MainWindow::saveSettings()
{
    QSettings settings;
    m_project->recentProjects().save(settings);
    m_chartView->saveLayerSettings(settings);
    settings.setValue(QStringLiteral("Layout"), saveState());
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    if (!settings.contains(QStringLiteral("DefaultLayout")))
        settings.setValue(QStringLiteral("DefaultLayout"), saveState());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!askYes(this, QStringLiteral("Do you really want to quit?"))) {
        event->ignore();
        return;
    }
    if (m_project->isOpen() && !m_project->closeProject())
        tell(this, QMessageBox::Critical, QStringLiteral("Sweldra"),
            QStringLiteral("The project could not be saved: ") + m_project->lastError());
    saveSettings();
    event->accept();
}

const RecentProjectList &MainWindow::recentProjects() const
{
    return m_project->recentProjects();
}

bool MainWindow::projectIsOpen() const
{
    return m_project->isOpen();
}

QString MainWindow::projectName() const
{
    return m_project->getProjectName();
}

bool MainWindow::loadProject(const QString &indexPath)
{
    m_slotsRun << QStringLiteral("loadProject(%1)").arg(indexPath);
    const QString title = QStringLiteral("Loading Project");
    Tvl::Util::IProgress *progress = Tvl::AppUtil::beginProgress(title, false, false);
    const int flags = m_project->openProject(indexPath, progress);
    Tvl::AppUtil::endProgress();

    const QString lossQuestion
        = QStringLiteral("\nThis could lead to loss of edits, do you want to load the project anyway?");
    bool declined = false;
    if (flags & ProjectManagement::OpenIndexFailed) {
        tell(this, QMessageBox::Critical, title,
            QStringLiteral("Index file could not be loaded, it is probably created with a newer "
                           "version of Sweldra."));
    } else if (flags & ProjectManagement::OpenGridFailed) {
        tell(this, QMessageBox::Critical, title,
            QStringLiteral("There was an error reading the grid file. Grid will be automatically "
                           "rebuild."));
        // The grid build comes with its own commands.
        m_slotsRun << QStringLiteral("rebuildGrid");
    } else if (flags & ProjectManagement::OpenReadOnly) {
        declined = !askYes(this,
            QStringLiteral("The project index file or the project folder has no write access "
                           "user rights or is read-only.")
                + QStringLiteral("\nThis will severely limit the usability of the project, you "
                                 "can not load an Inspection Area etc.")
                + QStringLiteral("\nLoad project anyway?"));
    } else if (flags & ProjectManagement::OpenInOtherInstance) {
        declined = !askYes(this,
            QStringLiteral("The project is already opened in another instance of Sweldra.")
                + lossQuestion);
    } else if (flags & ProjectManagement::OpenInUseByOther) {
        declined = !askYes(this,
            QStringLiteral("The project is already in use by user '")
                + QString::fromStdWString(m_project->getIndex().owner()) + QStringLiteral("'.")
                + lossQuestion);
    } else if (flags & ProjectManagement::OpenNotClosed) {
        if (askYes(this,
                QStringLiteral("The project was not closed properly the last session. It is "
                               "STRONGLY advised to rebuild the grid to make sure it is in sync "
                               "with the point data.\nRebuild Grid now?")))
            m_slotsRun << QStringLiteral("rebuildGrid");
    } else if (flags != 0) {
        tell(this, QMessageBox::Critical, title,
            QStringLiteral("Failed to load the complete project: Error = ")
                + QString::number(flags));
    }

    setWindowTitle(m_project->getProjectName() + QStringLiteral(" - ")
        + QCoreApplication::applicationName());
    if (declined) {
        m_project->closeProject();
        setEnabled(true);
        showRecentProjectsDialog(true);
        return false;
    }
    m_project->registerCurrentUser();
    m_chartView->refreshAll(true);
    EnableMainMenu();
    return m_project->isOpen();
}
