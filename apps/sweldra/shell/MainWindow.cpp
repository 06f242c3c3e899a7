/*
 * Builds the main window and joins its menus, docks and views to the command objects that do the
 * work. A triggered entry is looked up by slot name in the table filled by fillMenuCommands; its
 * handler usually calls a command object, which works on the project and calls back into the
 * window to redraw or update the menu. The slice tool bar holds the current inspection area, and
 * the window keeps a copy whose address the chart and 3D panel are given. The constructor's order
 * matters, since later objects take references to earlier ones. A session's end takes its own path
 * beside closeEvent.
 */
#include "shell/MainWindow.h"

#include "areas/DiaSplitFile.h"
#include "filter/FilterGroupCollection.h"
#include "filterwidgets/setup/FilterToolBar.h"
#include "filterwidgets/setup/WidgetFilterSetup.h"
#include "grid/Grid.h"
#include "gridtools/widgets/GridToolCommands.h"
#include "history/UndoKind.h"
#include "math/OrientedBox2D.h"
#include "panel3d/Widget3DPanel.h"
#include "planning/widgets/WidgetGeoLoc.h"
#include "plugin/PluginCollection.h"
#include "plugin/PluginInterface.h"
#include "project/ProjectManagement.h"
#include "shell/CoordinateSelfTest.h"
#include "shell/LinkShortcutWriter.h"
#include "shell/MainMenuForm.h"
#include "shell/MainMenuState.h"
#include "shell/MainWindowLayout.h"
#include "shell/MainWindowSlots.h"
#include "shell/MainWindowWiring.h"
#include "shell/MenuCommandTable.h"
#include "shell/MenuItem.h"
#include "shell/PluginAppInterface.h"
#include "shell/StartSequence.h"
#include "shell/StatusBar.h"
#include "shell/StatusReadout.h"
#include "shell/SweldraGeoLocAccess.h"
#include "shell/ViewContextMenus.h"
#include "shell/ViewDock.h"
#include "shell/ViewPropertiesCommand.h"
#include "shell/commands/BoulderDetectionCommand.h"
#include "shell/commands/CatenaryExportCommand.h"
#include "shell/commands/ChartDrawingCommands.h"
#include "shell/commands/ExportGridCommand.h"
#include "shell/commands/ExportPlotsCommand.h"
#include "shell/commands/ExportPointsCommand.h"
#include "shell/commands/ExportProfilesCommand.h"
#include "shell/commands/ExportTracksCommand.h"
#include "shell/commands/FilterCommands.h"
#include "shell/commands/FootprintCommands.h"
#include "shell/commands/GeoLocatorCommands.h"
#include "shell/commands/GridHoleCommands.h"
#include "shell/commands/GridOutlineCommand.h"
#include "shell/commands/GridReferenceCommands.h"
#include "shell/commands/HeldEditsClose.h"
#include "shell/commands/HelpAndToolsCommands.h"
#include "shell/commands/Panel3DCommands.h"
#include "shell/commands/PingShiftCommands.h"
#include "shell/commands/ProjectEditsCommands.h"
#include "shell/commands/ProjectImportCommands.h"
#include "shell/commands/ProjectOpenCommand.h"
#include "shell/commands/ProjectPropertiesCommand.h"
#include "shell/commands/RejectCommands.h"
#include "shell/commands/SelectionCommands.h"
#include "shell/commands/SliceAreaCommands.h"
#include "shell/commands/StatisticsCommand.h"
#include "shell/commands/ValidationCommands.h"
#include "shell/commands/ViewCommands.h"
#include "shell/commands/ViewSettingsFollower.h"
#include "sliceview/SliceControlToolBar.h"
#include "sliceview/WidgetSliceView.h"
#include "store/Index.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/DesktopLaunch.h"
#include "util/widgets/DocumentsFolder.h"
#include "util/widgets/FileDialogChooser.h"
#include "util/widgets/HelpLauncher.h"
#include "util/widgets/MessageBoxPrompt.h"
#include "util/widgets/ProgressEmitter.h"
#include "viewdialog/DiaViewProperties.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"
#include "views/InspectionAreaAddIn.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QPen>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QToolBar>
#include <QUndoStack>
#include <QUrl>

#include <utility>

namespace {

// The mouse-mode actions by mode, mode 0 having none.
const char *const mouseModeActions[] = { nullptr, "actionDetect_Area",
    "actionMouseModeSelectArea", "actionMouseModeMeasuring_Tool", "actionMouseModeRejectArea",
    "actionMouseModeAddGeoLocator" };

// An information with Ok and Open; true for Open.
bool askOpen(MainWindow *window, const QString &title, const QString &text)
{
    // The question goes through the window's prompt, so a prompt handed to the constructor answers
    // it too. An answer other than Open, Ok included, counts as a no.
    return window->userPrompt().ask(
               QMessageBox::Information, title, text, QMessageBox::Ok | QMessageBox::Open)
        == QMessageBox::Open;
}

} // namespace

// Members are initialised in the order the class declares them, whatever the order written here.
// m_sessionEnd has to exist before m_prompt, which dereferences it, and m_project before
// m_operations. The body then builds from the inside out: undo actions, menu form, docks and
// views, command objects, status bar, plug-ins, settings. Moving a step up can make it dereference
// a pointer that is not set yet.
MainWindow::MainWindow(std::shared_ptr<Tvl::Util::IUserPrompt> prompt,
    std::shared_ptr<Tvl::Util::IFileChooser> files, QWidget *parent)
    : QMainWindow(parent)
    , m_sessionEnd(std::make_unique<Tvl::AppUtil::SessionEndClose>(
          [this] {
              // This callback runs later, at the session's end; m_projectImport is still empty
              // while the initialisers run. The other windows close first because they may still
              // write into the project that forcedClose then closes.
              closeOtherWindows();
              m_projectImport->forcedClose();
          },
          [this] { return Tvl::AppUtil::isProgressActive() || m_operations->isRunning(); }))
    , m_prompt(std::make_shared<Tvl::AppUtil::SessionEndPrompt>(
          prompt ? std::move(prompt) : std::make_shared<Tvl::Util::MessageBoxPrompt>(this),
          *m_sessionEnd))
    , m_files(files ? std::move(files) : std::make_shared<Tvl::Util::FileDialogChooser>(this))
    , m_shortcuts(std::make_unique<LinkShortcutWriter>())
    , m_project(std::make_unique<ProjectManagement>(
          static_cast<IThumbnailSource *>(this), m_shortcuts.get()))
    , m_operations(std::make_unique<SpatialOperationRunner>(
          *m_project, static_cast<IOperationFeedback &>(*this)))
    , m_pluginApp(std::make_unique<PluginAppInterface>(this))
    , m_viewCommands(std::make_unique<ViewCommands>(*this))
{
    // This first connection leads to a slot that just notes the change in m_slotsRun and touches
    // no view, so a notice during construction does no harm. The handler that updates menus and
    // views, OnProjectChanged, is connected near the end of the constructor.
    connect(m_project.get(), &ProjectManagement::OnChanged, this, &MainWindow::OnChanged);
    // Layout keys are named after the window.
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QString());
    setWindowIcon(QIcon(QStringLiteral(":/images/vacu cleaner.ico")));

    m_undoStack = &m_project->undoStack();
    // Qt accepts a new limit only on an empty stack, so it is set before a command can be pushed.
    // With a limit of 3, pushing a fourth command deletes the oldest one, and that edit can no
    // longer be undone.
    m_undoStack->setUndoLimit(3);
    m_undoAction = m_undoStack->createUndoAction(this, QString());
    m_redoAction = m_undoStack->createRedoAction(this, QString());
    // With the application context the shortcuts also work while a floating dock or another window
    // of the program has the focus. The default context would bind them to the window holding the
    // action.
    for (QAction *action : { m_undoAction, m_redoAction })
        action->setShortcutContext(Qt::ApplicationShortcut);
    m_undoAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    m_redoAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Y")));
    m_undoAction->setIcon(QIcon(QStringLiteral(":/images/edit-undo-8.png")));
    m_redoAction->setIcon(QIcon(QStringLiteral(":/images/edit-redo-8.png")));
    // A step is refused while point edits made after it are held.
    for (QAction *action : { m_undoAction, m_redoAction })
        disconnect(action, SIGNAL(triggered()), m_undoStack, nullptr);
    // Qt's own link from the action to the stack was cut above, so the step is made here. canUndo
    // is tested first, so mayStepUndoStack is not consulted when there is nothing to undo. Its
    // second argument gives the direction: true here, false in the redo handler.
    connect(m_undoAction, &QAction::triggered, this, [this] {
        if (m_undoStack->canUndo() && mayStepUndoStack(*this, true))
            m_undoStack->undo();
    });
    connect(m_redoAction, &QAction::triggered, this, [this] {
        if (m_undoStack->canRedo() && mayStepUndoStack(*this, false))
            m_undoStack->redo();
    });
    // The progress display of a run lets events through, the application-wide shortcuts
    // among them: a step must not start inside another.
    connect(m_undoStack, &QUndoStack::canUndoChanged, this, &MainWindow::updateUndoActions);
    // Qt runs slots in the order they were connected. These connections come after the ones
    // createUndoAction and createRedoAction made, so when a command pushed during a run makes the
    // stack enable its action, updateUndoActions disables it again straight afterwards.
    connect(m_undoStack, &QUndoStack::canRedoChanged, this, &MainWindow::updateUndoActions);
    connect(m_operations.get(), &SpatialOperationRunner::runningChanged, this,
        &MainWindow::updateUndoActions);
    // A command going on past a question the session's end answered starts no run.
    m_operations->setRefusal([this] { return m_sessionEnd->began() && !m_keepingEdits; });

    m_form = std::make_unique<MainMenuForm>(*this, m_undoAction, m_redoAction);
    m_gridTools = std::make_unique<GridToolCommands>(*m_project, *m_operations, this);
    m_slots = new MainWindowSlots(*this);
    // What the grid tools changed shows in every view.
    connect(m_gridTools.get(), &GridToolCommands::settingsChanged, this, [this] {
        m_chartView->refreshAll(false);
        GlobalSettings::instance().notifyRefresh();
    });
    // The table has to be filled before connectActions, which asks it for each entry and disables
    // those it does not find. The handlers may name command objects that are created further down,
    // because they read the members when they run and not when they are stored.
    fillMenuCommands();
    connectActions();
    // action() compares the visible text and returns null when nothing matches, so a change of
    // this entry's wording has to be made here as well. The same holds for the Backscatter
    // Processor entry below.
    action(QStringLiteral("Preferences..."))->setVisible(false);
    // A disabled window takes no mouse or keyboard input, which keeps the user out until the start
    // has been decided. offerRecentProjects enables it again before it shows its list.
    setEnabled(false);
    m_help = new Tvl::Util::HelpLauncher(
        QCoreApplication::applicationDirPath() + QStringLiteral("/SweldraHelp.pdf"), this);

    // The chart sits in a dock like the other views, but this dock becomes the central widget, so
    // the remaining docks arrange themselves around it.
    QDockWidget *chart = ViewDock::add(*this, QStringLiteral("Chart View"), Qt::LeftDockWidgetArea);
    setCentralWidget(chart);
    // The chart is given the address of the window's own inspection area instead of a copy.
    // Changes to the area therefore have to be assigned into m_inspectionArea; the object itself
    // must stay where it is.
    m_chartView = new ChartView(m_project.get(), &m_inspectionArea, chart->widget());
    m_chartView->setObjectName(QStringLiteral("ChartView"));
    // A right-button drawing too small to give a shape ends as a click: the slice controls it
    // disabled come back.
    connect(m_chartView, &ChartView::OnRightMouseButtonUp, this,
        [this] { m_sliceControl->EnableControls(); });
    chart->widget()->layout()->addWidget(m_chartView);
    // With the grid-outline tool a click traces the filled region under it.
    connect(m_chartView, &ChartView::OnLeftMouseButtonUp, this, [this](QPointF at) {
        if (m_mouseMode != 1)
            return;
        // One trace per pick of the tool.
        setMouseMode(0);
        // The tool has been put down already at this point, so a click without an open project
        // ends the tool too, just without tracing anything.
        if (m_project->isOpen())
            GridOutlineCommand(*this).run(at.x(), at.y());
    });
    // The chart view reports an area moved, turned or resized with the mouse; the window keeps it.
    connect(m_chartView->drawing().inspectionAreaAddIn(),
        &InspectionAreaAddIn::OnInspectionAreaUpdated, this, [this](Tvl::Util::InspectionArea area) {
            // An area holding more points than allowed is refused with its warning.
            if (!GlobalSettings::instance().setInspectionArea(area)) {
                // On a refusal applyInspectionArea is not reached, so the area in use before the
                // mouse action stays the one the other views work with; the chart is told to show
                // the area again.
                m_chartView->showInspectionArea(false);
                return;
            }
            applyInspectionArea(area);
        });
    QDockWidget *slice = ViewDock::add(*this, QStringLiteral("Slice View"), Qt::LeftDockWidgetArea);
    QDockWidget *view3d = ViewDock::add(*this, QStringLiteral("3D View"), Qt::RightDockWidgetArea);
    QDockWidget *filter
        = ViewDock::add(*this, QStringLiteral("Filter Control"), Qt::RightDockWidgetArea);
    QDockWidget *geo
        = ViewDock::add(*this, QStringLiteral("Geo Locators"), Qt::RightDockWidgetArea);
    m_geoLocAccess = std::make_unique<SweldraGeoLocAccess>(*this);
    QScrollArea *geoScrolling = ViewDock::scrollingContent(geo);
    m_geoLocList = new Tvl::AppWidgets::WidgetGeoLoc(m_geoLocAccess.get(), geoScrolling);
    m_geoLocList->setObjectName(QStringLiteral("WidgetGeoLoc"));
    geoScrolling->setWidget(m_geoLocList);
    connect(m_geoLocList, &Tvl::AppWidgets::WidgetGeoLoc::zoomRequest, this,
        [this](const Tvl::Math::Rect2D &rect) { m_chartView->zoomToRect(rect); });
    connect(m_geoLocList, &Tvl::AppWidgets::WidgetGeoLoc::loadRequest, this,
        [this](const Tvl::Math::Point3D &centre) { recenterInspectionAreaAt(QPointF(centre.x, centre.y)); });
    QDockWidget *messages
        = ViewDock::add(*this, QStringLiteral("Message Center"), Qt::RightDockWidgetArea);
    auto *log = new QPlainTextEdit(messages->widget());
    log->setObjectName(QStringLiteral("texteditDebugMessages"));
    log->setReadOnly(true);
    // Once the log holds 50000 blocks, each further one pushes out the oldest at the top, so a
    // long session cannot let the text grow without bound. Qt also drops the editor's undo history
    // when such a limit is set.
    log->setMaximumBlockCount(50000);
    messages->widget()->layout()->addWidget(log);
    messages->hide();
    m_contextMenu = new QMenu(this);
    m_footprintCommands = new FootprintCommands(*this, this);
    m_viewPropertiesCommand = new ViewPropertiesCommand(*this);
    // The three builders must run before the command objects below, whose constructors take
    // *m_sliceView, *m_panel3D, *m_filterSetup and *m_filterToolBar by dereferencing them. Among
    // the commands the order counts as well: m_rejectCommands needs m_filterCommands, and
    // m_chartDrawing needs the inspection, selection and reject commands.
    buildSliceViewDock(slice);
    build3DPanelDock(view3d);
    buildFilterDock(filter);
    m_filterCommands = std::make_unique<FilterCommands>(
        *this, *m_operations, *m_filterSetup, *m_filterToolBar, static_cast<IFilterViews &>(*this));
    m_validationCommands = std::make_unique<ValidationCommands>(
        *this, m_gridFeatureDef, m_gridFeatures, static_cast<IValidationViews &>(*this));
    m_pingShiftCommands = std::make_unique<PingShiftCommands>(*this, *m_operations);
    m_projectImport = std::make_unique<ProjectImportCommands>(*this, *m_operations, *m_filterSetup,
        m_addFilesChoices, static_cast<IProjectImportViews &>(*this),
        [this](ISpatialOperation &operation) { executeSpatialOperation(operation); });
    m_start = std::make_unique<StartSequence>(*this, *m_projectImport,
        static_cast<IProjectImportViews &>(*this),
        [this](const QString &path) { return loadProject(path); });
    m_helpAndTools = std::make_unique<HelpAndToolsCommands>(
        *this, *m_help, m_lastPointsFolder, static_cast<IHelpAndToolsViews &>(*this));
    m_inspectionCommands
        = std::make_unique<SliceAreaCommands>(*this, static_cast<ISliceAreaViews &>(*this));
    m_selectionCommands = std::make_unique<SelectionCommands>(
        *this, static_cast<ISelectionViews &>(*this), m_general.LastImportCadFilePath);
    m_gridReference = std::make_unique<GridReferenceCommands>(*this, [this] { EnableMainMenu(); });
    m_projectOpen = std::make_unique<ProjectOpenCommand>(
        *this, *m_filterSetup, static_cast<IProjectOpenViews &>(*this));
    m_projectEdits = std::make_unique<ProjectEditsCommands>(
        *this, *m_operations, m_lastEditsFolder, [this] { showSlice(); });
    m_rejectCommands
        = std::make_unique<RejectCommands>(*this, *m_filterCommands, [this] { EnableMainMenu(); });
    m_chartDrawing = std::make_unique<ChartDrawingCommands>(*m_inspectionCommands,
        *m_selectionCommands, *m_rejectCommands,
        ChartDrawingCommands::Window { [this] { return m_mouseMode; },
            [this](int mode) { setMouseMode(mode); },
            [this](const Tvl::Math::PolyLine3D &shape) { m_slots->onGLShowAddDialog(shape); } });
    m_holeCommands = std::make_unique<GridHoleCommands>(
        *this, *actionNamed(QStringLiteral("actionShow_Holes")), [this] { syncGridTools(); });
    connect(m_gridTools.get(), &GridToolCommands::holesChanged, this,
        [this] { m_holeCommands->showHoles(); });
    m_geoLocatorCommands = std::make_unique<GeoLocatorCommands>(
        *this, *m_inspectionCommands, [this] { EnableMainMenu(); });
    m_panel3DCommands = std::make_unique<Panel3DCommands>(*this, *m_panel3D, *m_sliceView,
        *m_filterSetup, *m_filterCommands,
        Panel3DCommands::Window { [this](const Tvl::Data::PingBeam *footprint, double x,
                                      double z) { OnMouseMoveOverFPSliceView(footprint, x, z); },
            [this] { showSlice(); } });
    m_contextMenus = std::make_unique<ViewContextMenus>(*this, m_footprintCommands);
    m_settingsFollower = std::make_unique<ViewSettingsFollower>(*this, *m_viewCommands,
        *m_form->attributeCombo(), *actionNamed(QStringLiteral("actionShow_ValidationRectangles")),
        m_sliceView, [this] { EnableMainMenu(); }, m_panel3D);
    m_layout = std::make_unique<MainWindowLayout>(*this);
    m_form->fillFilterToolBar(m_filterToolBar);
    // The 3D view, the filter control and the geo locators end up in one tab group. raise() has to
    // follow the tabifying, as it brings the filter's tab to the front of the group that exists by
    // then.
    tabifyDockWidget(view3d, filter);
    tabifyDockWidget(filter, geo);
    filter->raise();
    setDockNestingEnabled(true);
    setAnimated(false);
    // The chart is the main view: the docks beside it start narrow enough to leave it at least
    // half of the window's width.
    resizeDocks({ slice, filter }, { 240, 250 }, Qt::Horizontal);

    m_statusBar = new StatusBar(this);
    setStatusBar(m_statusBar);
    m_statusReadout = std::make_unique<StatusReadout>(*this, *m_statusBar, m_sliceView, m_panel3D);
    // EnableMainMenu returns early while a progress is active, so updates asked for during a run
    // are lost. The callback given here makes up for them with one full update.
    Tvl::AppUtil::initProgress(this, m_statusBar, [this] { EnableMainMenu(); });

    // Once per process; a second window takes over the plug-ins the first one loaded.
    Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance();
    // loadPlugins returning false means the plug-ins are there already; they then get this window
    // as their host in place of the earlier one. The destructor has the counterpart, which clears
    // the host if it is still this window.
    if (!plugins->loadPlugins(m_pluginApp.get()))
        plugins->setHost(m_pluginApp.get());
    action(QStringLiteral("Backscatter Processor..."))->setVisible(plugins->backscatterIndex >= 0);
    m_toolbarsAndViews = m_form->menu(QStringLiteral("menuToolbars_and_docks"));
    // Qt builds this menu from the docks and tool bars that exist at the call, so it has to come
    // after they have been added, and it is null if there are none. The caller owns the menu. Its
    // toggle actions belong to the docks and tool bars themselves, so they go on working in the
    // other menu after the delete.
    if (QMenu *standard = createPopupMenu()) {
        for (QAction *toggle : standard->actions())
            m_toolbarsAndViews->addAction(toggle);
        delete standard;
    }

    // The evaluator is registered as a plain pointer to this window, and the destructor takes it
    // back with releaseEvaluator so that the settings do not outlive it with a dead pointer.
    GlobalSettings &settings = GlobalSettings::instance();
    GlobalSettings::setEvaluator(this);
    settings.loadColorMaps(false);
    // The views' and the settings' signals, from the one list of the window's connections.
    MainWindowWiring::connectAll(*this);
    restoreSettings();
    m_layout->setupShortcuts();
    // The first full menu update reads the chart, the filter setup, the operation runner and the
    // status bar, so it cannot be moved above the creation of any of these. It follows
    // restoreSettings so that the entries reflect the restored state.
    EnableMainMenu();
    CoordinateSelfTest::write();
    setMouseMode(0);
    // Once the window is whole: every notice of the project reaches it.
    connect(m_project.get(), &ProjectManagement::OnChanged, this,
        [this](int change) { OnProjectChanged(unsigned(change)); });
    setAcceptDrops(true);
    qDebug() << "Tarvelin Sweldra says Hi";
}

void MainWindow::connectActions()
{
    // Each entry of the form takes one of four ways: without a slot name it is left unconnected,
    // "close" goes straight to the widget's close, a name known to the command table runs its
    // handler, and the rest are marked unavailable and disabled.
    for (const MainMenuForm::Binding &binding : m_form->bindings()) {
        QAction *entry = binding.action;
        const MenuItem &item = *binding.item;
        if (!item.slot)
            continue;
        // The name is copied into a QByteArray because the lambdas below capture it by value and
        // run long after this loop has ended.
        const QByteArray slot(item.slot);
        if (slot == "close") {
            connect(entry, &QAction::triggered, this, &QWidget::close);
            continue;
        }
        const int argument = item.argument;
        // The lookup takes name and argument together, so several entries can share one slot name
        // and differ by their number, as the directions of OnInspectionAreaMove do. The entry
        // itself is passed along for handlers that read its properties or check state.
        if (m_menuCommands.has(slot, argument)) {
            connect(entry, &QAction::triggered, this,
                [this, slot, entry, argument] { m_menuCommands.run(slot, entry, argument); });
            continue;
        }
        // Not built yet: the entry stays disabled; a trigger from elsewhere only notes it.
        entry->setProperty(MainMenuState::unavailableProperty(), true);
        entry->setEnabled(false);
        connect(entry, &QAction::triggered, this,
            [this, slot] { m_slotsRun << QString::fromLatin1(slot); });
    }
    // One tool bar size at a time.
    auto *sizes = new QActionGroup(this);
    // An action group is exclusive by default: checking one size unchecks the one chosen before,
    // and the group is what keeps the four entries consistent without further code.
    for (const char *name : { "actionSmall", "actionMedium", "actionLarge", "actionExtraLarge" })
        actionNamed(QString::fromLatin1(name))->setActionGroup(sizes);
}

// Handlers come in three forms: add takes a plain call, addWithAction also receives the triggered
// entry, and addWithArgument receives the number stored with the menu item. The names must match
// the form's slot names letter by letter, since a misspelt one leaves its entry marked as having
// no command.
void MainWindow::fillMenuCommands()
{
    MenuCommandTable &t = m_menuCommands;
    t.add("OnNewProject", [this] { m_projectImport->newProject(); });
    t.add("OnOpenProject", [this] { openChosenProject(); });
    t.add("OnSaveProject", [this] { m_projectImport->saveProject(); });
    t.add("OnOpenRecentFileDialog", [this] { OnOpenRecentFileDialog(); });
    t.add("OnAddFilesToProject", [this] { m_projectImport->addFilesToProject(); });
    t.add("OnAutoImport", [this] { m_projectImport->autoImport(); });
    t.add("OnSaveProjectEdits", [this] { m_projectImport->saveProjectEdits(); });
    t.add("OnRestoreProjectEdits", [this] { m_projectEdits->restoreEdits(); });
    t.add("OnExportEdits", [this] { m_projectEdits->exportEdits(); });
    // The export command is a temporary that ends with this statement, so it has to be finished
    // when open() returns. What should last from one opening to the next lives in the window's
    // option members, such as m_pointExportOptions.
    t.add("OnExportPoints", [this] { ExportPointsCommand(*this, m_pointExportOptions).open(); });
    t.add("OnExportGridded",
        [this] { ExportGridCommand(*this, m_gridExportSettings, *this).open(); });
    t.add("OnExportProfiles",
        [this] { ExportProfilesCommand(*this, m_profileExportOptions).open(); });
    t.add("OnExportTracks", [this] { ExportTracksCommand(*this, m_trackExportOptions).open(); });
    t.add("OnExportToPlot", [this] { ExportPlotsCommand(*this).open(); });
    t.add("OnExportScreenShot", [this] { m_helpAndTools->exportScreenShot(); });
    t.add("OnShowProjectProperties", [this] {
        if (!m_project->isOpen()) {
            inform(QMessageBox::Warning, QStringLiteral("Project Properties"),
                QStringLiteral("There is no project open."));
            return;
        }
        ProjectPropertiesCommand command(*this, m_sliceView, m_viewPropertiesCommand,
            [this](const QString &name) { m_projectOpen->rename(name); });
        // After the dialog has made the grid anew, the layer choice is stored for the next file
        // import before gridRemade brings the markers and views up to date. The choice then agrees
        // with the grid the project now has.
        command.setRegridded([this](bool intensityLayer) {
            m_addFilesChoices.useIntensity = intensityLayer;
            gridRemade();
        });
        command.open();
        EnableMainMenu();
    });
    t.add("OnSplitAsciiFile", [this] {
        // Files are split to be imported: the dialog starts where the last import looked.
        DiaSplitFile dialog(this, m_addFilesChoices.lastFolder);
        runDialog(dialog);
    });
    t.addWithArgument(
        "OnLoadGridReference", [this](int attribute) { m_gridReference->loadFromGrid(attribute); });
    t.add("OnDeleteGridReference", [this] { m_gridReference->remove(); });
    t.add("OnImportGridReference", [this] { m_gridReference->import(); });

    // The attributes by their number, 1 mean to 14 difference to the minimum.
    static const char *const attributes[] = { "OnGridShowMean", "OnGridShowMin", "OnGridShowMax",
        "OnGridShowSpan", "OnGridShowSD", "OnGridShowCount", "OnGridShowRejectCount",
        "OnGridShowSurveyAccuracy", "OnGridShowReference", "OnGridShowDiff_Mean", "OnGridShowCorSD",
        "OnGridShowIntensity", "OnGridShowDiff_Max", "OnGridShowDiff_Min" };
    // The attribute number is the position in the list plus one: 1 takes attributes[0],
    // OnGridShowMean, 9 takes attributes[8], OnGridShowReference, and 14 the last. A name inserted
    // in the middle would shift the numbers of those behind it. The number is captured by value,
    // so each handler keeps its own.
    for (int attribute = 1; attribute <= 14; ++attribute)
        t.add(attributes[attribute - 1],
            [this, attribute] { m_viewCommands->setActiveAttribute(attribute); });
    t.add("OnRefreshView", [this] { m_viewCommands->refresh(); });
    t.addWithAction("OnAutoGridScale", [this](QAction *entry) { autoGridScaleFrom(entry); });
    t.add("OnZoomExtends", [this] { m_viewCommands->zoomExtents(); });
    t.add("OnZoomInspectionArea", [this] { m_viewCommands->zoomInspectionArea(); });
    t.add("OnZoomSelectedLine", [this] { m_selectionCommands->zoomToSelectedTrack(); });
    t.add("OnShowViewPropertiesDialog", [this] { m_viewPropertiesCommand->open(); });
    t.add("OnSetAuxiliaryFiles", [this] { m_viewPropertiesCommand->open(); });
    t.add("OnShowTracks", [this] {
        m_viewCommands->showTracks(actionNamed(QStringLiteral("actionShowTracks"))->isChecked());
        // The Chart View page lists the track layer as it is now.
        if (DiaViewProperties *dialog = m_viewPropertiesCommand->dialog())
            dialog->updateProjectState(true);
    });
    t.add("OnViewBackgroundLayer", [this] {
        const auto checked = [this](const char *name) {
            return actionNamed(QString::fromLatin1(name))->isChecked();
        };
        // A click on one of the four layer entries hands over the states of all four, so the view
        // command gets the complete combination and does not need to know which entry was clicked.
        m_viewCommands->showBackgroundLayers(checked("actionCad_Layer"),
            checked("actionGeoTiff_Layer"), checked("actionWebMapService_Layer"),
            checked("actionENC_Layer"));
    });
    t.add("OnChangeSliceViewAutoZoom", [this] { m_viewCommands->toggleSliceAutoZoom(); });
    t.add("OnLayoutDefault", [this] { m_layout->restoreDefault(); });
    t.add("OnLayoutLoad", [this] { m_layout->loadBackup(); });
    t.add("OnLayoutSave", [this] { m_layout->saveBackup(); });
    t.add("OnChangeToolbarHeight", [this] { m_layout->applyToolbarHeight(); });
    t.addWithAction("OnChangeMouseMode", [this](QAction *entry) { changeMouseMode(entry); });
    t.addWithArgument(
        "OnInspectionAreaMove", [this](int direction) { m_inspectionCommands->move(direction); });
    t.add("OnSelectArea", [this] { m_selectionCommands->editAreas(); });
    t.add("OnDeselectArea", [this] { m_selectionCommands->deselectArea(); });
    t.add("OnRemoveSelectedArea", [this] { m_selectionCommands->removeSelectedArea(); });
    t.add("OnImportSelectedArea", [this] { m_selectionCommands->importAreas(); });

    t.add("OnFilterAll", [this] { m_filterCommands->filterAll(); });
    t.add("OnFilterSelectedArea", [this] { m_filterCommands->filterSelectedArea(); });
    t.add("OnFilterSelectedLine", [this] { m_filterCommands->filterSelectedLine(); });
    t.add("OnFilterInspectionArea", [this] { m_filterCommands->filterInspectionAreaCommand(); });
    t.add("OnFilterAdvanced", [this] { m_filterCommands->filterAdvanced(); });
    t.add("OnFilterResetFlags", [this] { m_filterCommands->resetFlags(); });
    // The menu entry's check is turned into the same PreviewOn or PreviewOff change that
    // OnFilterPreviewChanged takes, so the menu has no preview logic of its own.
    t.add("OnFilterPreviewChecked", [this] {
        OnFilterPreviewChanged(actionNamed(QStringLiteral("actionShow_FilterPreview"))->isChecked()
                ? Tvl::Filter::WidgetFilterSetup::PreviewOn
                : Tvl::Filter::WidgetFilterSetup::PreviewOff);
    });
    t.add("OnFilterPreviewSave", [this] { m_filterCommands->previewSave(); });
    t.add("OnRejectPoints", [this] { m_rejectCommands->rejectPoints(); });
    t.add("OnValidationRules", [this] { m_validationCommands->editRules(); });
    t.add("OnValRectsSetup", [this] { m_validationCommands->setUpRectangles(); });
    t.add("OnValRectsClear", [this] { m_validationCommands->clearRectangles(); });
    t.addWithArgument("OnValRectsMove",
        [this](int direction) { m_validationCommands->moveRectangle(direction); });
    t.add("OnShowValRects", [this] {
        m_validationCommands->showRectangles(
            actionNamed(QStringLiteral("actionShow_ValidationRectangles"))->isChecked());
    });
    // The value passed is the state before the click. For example, with the entry unchecked, the
    // click checks it first, isChecked() gives true, and showProblemAreas receives false. The
    // negation therefore belongs to this call and not to the one for the validation rectangles
    // above.
    t.add("OnShowProblemAreas", [this] {
        // The click toggled the entry already.
        m_validationCommands->showProblemAreas(
            !actionNamed(QStringLiteral("actionShow_ProblemAreas"))->isChecked());
    });
    t.add("OnRefreshProblemAreas", [this] { m_validationCommands->refreshProblemAreas(); });
    t.add("OnShowStatistics", [this] {
        StatisticsCommand(*this).open(actionNamed(QStringLiteral("actionShow_Holes"))->isChecked());
    });
    t.add("OnBoulderDetection", [this] { BoulderDetectionCommand(*this).open(); });
    t.add("OnShowHoles", [this] { m_holeCommands->showHoles(); });
    t.add("OnRefreshHoles", [this] { m_holeCommands->refreshHoles(); });
    t.add("OnRemoveInterpolation", [this] { m_holeCommands->removeInterpolation(); });

    t.add("OnShiftPingHeight", [this] { m_pingShiftCommands->shiftToNeighbours(); });
    t.add("OnShiftPingHeightInspectionArea",
        [this] { m_pingShiftCommands->shiftToNeighboursInInspectionArea(); });
    t.add("OnResetPingShifts", [this] { m_pingShiftCommands->reset(); });
    t.add("OnResetPingShiftsInspectionArea",
        [this] { m_pingShiftCommands->resetInInspectionArea(); });
    t.add("OnResetPingShiftsAll", [this] { m_pingShiftCommands->resetAll(); });
    t.addWithAction("OnEditFootPrints", [this](QAction *entry) { editFootprintsOf(entry); });
    t.add("onGLZoom", [this] { m_geoLocatorCommands->zoom(); });
    t.add("onGLRemoveSelected", [this] { m_geoLocatorCommands->removeSelected(); });

    // The context menus' entries: their action carries the point ("pos") or the track ("LineID").
    const auto propertyOf = [](const QAction *entry, const char *name) {
        return entry ? entry->property(name) : QVariant();
    };
    t.addWithAction("OnMoveInspectionSlice", [this, propertyOf](QAction *entry) {
        // An entry without a "pos" property gives an invalid variant, and the command then does
        // nothing. Without this test toPointF() would give (0, 0) and the slice would move to the
        // origin of the coordinates. The recentring and track entries below are guarded in the
        // same way.
        if (const QVariant pos = propertyOf(entry, "pos"); pos.isValid())
            m_inspectionCommands->moveSliceTo(pos.toPointF());
    });
    t.addWithAction("OnRecenterInspectionArea", [this, propertyOf](QAction *entry) {
        if (const QVariant pos = propertyOf(entry, "pos"); pos.isValid())
            recenterInspectionAreaAt(pos.toPointF());
    });
    t.addWithAction("OnViewSelectTrack", [this, propertyOf](QAction *entry) {
        if (const QVariant id = propertyOf(entry, "LineID"); id.isValid())
            m_selectionCommands->selectTrack(id.toInt());
    });
    t.addWithAction("OnValRectsSelect", [this](QAction *entry) {
        if (entry)
            m_validationCommands->selectRectangleAt(entry->property("pos").toPointF());
    });
    t.addWithAction("OnValRectsAccept", [this](QAction *entry) {
        if (entry)
            m_validationCommands->acceptRectangleAt(entry->property("pos").toPointF());
    });
    t.add(
        "OnNewInspectionAreaSelectedLine", [this] { m_inspectionCommands->aroundSelectedTrack(); });
    // A checkable entry is checked by its trigger.
    t.addWithAction("OnEnableSelectedLine", [this](QAction *entry) {
        m_selectionCommands->enableSelectedTrack(entry && entry->isChecked());
    });
    t.add(
        "OnRejectPingsInspectionArea", [this] { m_rejectCommands->rejectPingsInInspectionArea(); });

    t.add("onGLLoadInspectionArea", [this] { m_geoLocatorCommands->loadInspectionArea(); });

    t.add("OnHelpContents", [this] { m_helpAndTools->helpContents(); });
    t.add("OnAbout", [this] { m_helpAndTools->about(); });
    t.add("OnSingleBeamEditor", [this] { m_helpAndTools->singleBeamEditor(); });
    t.add("OnBackscatterProcessor", [this] { m_helpAndTools->backscatterProcessor(); });
    t.add("OnTestOpenGL", [this] { m_helpAndTools->testOpenGL(); });
    t.add("OnExploreProject", [this] { m_helpAndTools->exploreProject(); });
    t.add("OnExploreAppData", [this] { m_helpAndTools->exploreAppData(); });
    t.add("OnExploreImportPointsFolder", [this] { m_helpAndTools->exploreImportPointsFolder(); });
    t.add("OnExploreProgramFolder", [this] { m_helpAndTools->exploreProgramFolder(); });
    t.add("OnExploreProgramDataFolder", [this] { m_helpAndTools->exploreProgramDataFolder(); });
    t.add("OnViewPointsFile", [this] { m_helpAndTools->viewPointsFile(); });

    m_slots->addCommands(t);

    // The grid tools work on what the views show at the moment of the command.
    const auto gridTool = [this](const QByteArray &name, void (GridToolCommands::*command)()) {
        // Each grid tool is wrapped in the same three steps. syncGridTools comes first because the
        // tools work on values copied into them, which would otherwise date from the previous
        // command; the menu update comes last because a tool can change what is allowed. The
        // member function pointer is captured, so one helper serves every tool.
        m_menuCommands.add(name, [this, command] {
            syncGridTools();
            (*m_gridTools.*command)();
            EnableMainMenu();
        });
    };
    gridTool("OnHeightShift", &GridToolCommands::OnHeightShift);
    gridTool("OnHeightShiftDelayedHeave", &GridToolCommands::OnHeightShiftDelayedHeave);
    gridTool("OnHeightShiftByFile", &GridToolCommands::OnHeightShiftByFile);
    gridTool("OnHeightShiftByGridReference", &GridToolCommands::OnHeightShiftByGridReference);
    gridTool("OnManualHeightShift", &GridToolCommands::OnManualHeightShift);
    gridTool("OnManualHeightShiftAll", &GridToolCommands::OnManualHeightShiftAll);
    gridTool(
        "OnManualHeightShiftInspectionArea", &GridToolCommands::OnManualHeightShiftInspectionArea);
    gridTool("OnInterpolation", &GridToolCommands::OnInterpolation);
    gridTool("OnFillGridReference", &GridToolCommands::OnFillGridReference);
    gridTool("OnExportContours", &GridToolCommands::OnExportContours);
}

void MainWindow::buildSliceViewDock(QDockWidget *dock)
{
    m_sliceView = new WidgetSliceView(dock->widget());
    m_sliceView->setObjectName(QStringLiteral("WidgetSliceView"));
    // A main window is a window of its own until told otherwise; this one lives in its dock.
    m_sliceView->setWindowFlags(Qt::Widget);
    // This tool bar is the source of the area that is being sliced: showSlice reads it from here,
    // and OnSliceAreaChanged copies it into m_inspectionArea for the chart and the 3D panel.
    m_sliceControl = new SliceControlToolBar(m_sliceView);
    m_sliceView->addToolBars(m_sliceControl);
    dock->widget()->layout()->addWidget(m_sliceView);
    connect(m_sliceView, &WidgetSliceView::OnMouseMoveOverFp, this,
        &MainWindow::OnMouseMoveOverFPSliceView);
}

void MainWindow::build3DPanelDock(QDockWidget *dock)
{
    m_panel3D = new Widget3DPanel(dock->widget());
    m_panel3D->setObjectName(QStringLiteral("Widget3DPanel"));
    // The panel needs the same flag as the slice view: without it the widget could open as a
    // separate window instead of staying inside its dock.
    m_panel3D->setWindowFlags(Qt::Widget);
    dock->widget()->layout()->addWidget(m_panel3D);
    connect(m_panel3D, &Widget3DPanel::OnPointPicked, this, &MainWindow::On3DViewPointPicked);
}

void MainWindow::buildFilterDock(QDockWidget *dock)
{
    // The groups are loaded before the widgets are made, because both the filter setup and the
    // filter tool bar are filled from the project's collection, passed by reference, and would
    // otherwise start from an empty one.
    m_project->loadFilterGroups(Tvl::Filter::FilterGroupCollection::filterFolder());
    const Tvl::Filter::FilterGroupCollection &groups = m_project->filterGroups();
    QScrollArea *scrolling = ViewDock::scrollingContent(dock);
    m_filterSetup = new Tvl::Filter::WidgetFilterSetup(groups, scrolling);
    m_filterSetup->setObjectName(QStringLiteral("WidgetFilterSetup"));
    scrolling->setWidget(m_filterSetup);
    m_filterToolBar = new Tvl::Filter::FilterToolBar(this);
    m_filterToolBar->setObjectName(QStringLiteral("FilterToolBar"));
    m_filterToolBar->setFilterGroups(groups);
    addToolBar(m_filterToolBar);
}

// The window's copy is renewed before anything is drawn, since showPanelFootprints passes the
// address and centre of m_inspectionArea to the 3D panel. Drawing first would show the new points
// around the old centre.
void MainWindow::OnSliceAreaChanged()
{
    m_inspectionArea = m_sliceControl->area();
    showSlice();
    showPanelFootprints(m_project->isFilterPreviewActive());
}

// Brings the slice and the 3D panel up to date after the inspection's points were loaded again.
// While m_loadingArea is set it does nothing at all. With the preview on, the filter runs before
// the drawing, since the panel then shows the preview's beams; the null progress means the run
// shows none.
void MainWindow::OnInspectionReloaded()
{
    if (m_loadingArea)
        return;
    // A load empties the preview's copy: it is made again from the points now held.
    if (m_project->isFilterPreviewActive() && !m_project->inspection().pings().empty())
        runPreviewFilter(nullptr);
    showSlice();
    showPanelFootprints(m_project->isFilterPreviewActive());
}

void MainWindow::showPanelFootprints(bool preview)
{
    // A hidden panel is given no points, which saves the work but leaves its content out of date.
    // It has to be filled when it is shown again; its visibility changes go to Panel3DCommands.
    if (!m_panel3D->isVisible())
        return;
    const InspectionAreaPoints &points = m_project->inspection();
    m_panel3D->SetFootPrints(&m_inspectionArea, m_inspectionArea.area().center(),
        preview ? points.previewBeams() : points.insideBeams(), preview);
    m_panel3D->SetGeoLocators(&m_project->geoLocators());
}

// Cuts the slice anew and hands it to the slice view. buildSlice must run first: it fills the
// beams, cells and profile that are then read from the project's inspection. The area comes from
// the slice tool bar and not from m_inspectionArea, so a change made in the tool bar counts at
// once.
void MainWindow::showSlice()
{
    const Tvl::Util::InspectionArea &area = m_sliceControl->area();
    // The cells and the reference profile only when the slice view draws them.
    const Tvl::AppWidgets::SliceViewSettings settings
        = GlobalSettings::instance().getSliceViewSettings();
    m_project->buildSlice(
        area.slice(), area.sliceProfileLine(), settings.ShowGridMean, settings.ShowGridRef);
    const InspectionAreaPoints &points = m_project->inspection();
    m_sliceView->OnChangeArea(area, points.sliceBeams(), points.sliceCells(),
        points.sliceProfile(), points.record().insideCount, &m_project->geoLocators());
}

// Puts an edit made in the slice view into the project. The type picks the title of the undo step:
// 0 gives "Reject" and 3 gives "Height Shift", while a number outside 0 to 3 gives an empty title
// instead of reading past the table.
void MainWindow::OnWidgetProfileviewModifications(int nEditType)
{
    static const char *const titles[] = { "Reject", "Accept", "Revert", "Height Shift" };
    const QString title = nEditType >= 0 && nEditType <= 3
        ? QString::fromLatin1(titles[nEditType])
        : QString();
    // The result is kept while refused edits and notices are reported, so the user hears of them
    // even when nothing was committed. Only after that does a failed commit end the method,
    // leaving the views as they were.
    const bool committed = m_project->commitPointEdits(false, UndoSliceViewEdit, title);
    informRefusedEdits(QStringLiteral("Slice View Edit"), m_project->refusedPointEditsNotice());
    informNotices(QStringLiteral("Slice View Edit"), m_project->takeNotices());
    if (!committed)
        return;
    // The points themselves stay the same after an edit, so the panel gets new states instead of a
    // whole new set through SetFootPrints.
    m_panel3D->SetFootPrintStatus(m_project->inspection().insideBeams());
    m_chartView->refreshAll(false);
    // The slice keeps its points and its own undo list; only the cells under it are new.
    const Tvl::Util::InspectionArea &area = m_sliceControl->area();
    const Tvl::AppWidgets::SliceViewSettings shown
        = GlobalSettings::instance().getSliceViewSettings();
    m_project->buildSlice(
        area.slice(), area.sliceProfileLine(), shown.ShowGridMean, shown.ShowGridRef);
    m_sliceView->OnRefreshGrid(m_project->inspection().sliceCells());
}

void MainWindow::On3DViewPointPicked(int nIndex)
{
    m_panel3DCommands->pointPicked(nIndex);
}

void MainWindow::On3DViewPointsSelected(int selMode, std::vector<int> pointIndices)
{
    m_slotsRun << QStringLiteral("On3DViewPointsSelected(%1)").arg(selMode);
    m_panel3DCommands->pointsSelected(selMode, pointIndices);
}

// This handler and the view handlers below it, down to On3DViewVisibilityChanged, pass the signal
// on to the command object for that view. Changes in behaviour belong in those objects; here there
// is just the connection point.
void MainWindow::OnContextMenuChartView(QPointF coors, QPoint point)
{
    m_contextMenus->chartMenu(coors, point);
}

void MainWindow::OnContextMenuSliceView(QPointF coors, QPoint screenCoors)
{
    m_contextMenus->sliceMenu(coors, screenCoors);
}

void MainWindow::OnContextMenu3DView(QPointF coors, QPoint screenCoors, int nPointIndex)
{
    m_contextMenus->panelMenu(coors, screenCoors, nPointIndex);
}

void MainWindow::recenterInspectionAreaAt(const QPointF &centre)
{
    m_inspectionCommands->recentreAt(centre);
}

void MainWindow::submitInspectionArea(const Tvl::Util::InspectionArea &area)
{
    m_inspectionCommands->submit(area);
}

void MainWindow::OnNavViewSelectionChangedByUser(int nType, QString sObjectName, int nID)
{
    m_selectionCommands->selectionChanged(nType, sObjectName, nID);
}

void MainWindow::OnNavViewAreaSelectionStarted(Tvl::Math::Point3D point, bool bRightMouseBtn)
{
    m_inspectionCommands->drawingStarted(point, bRightMouseBtn);
}

void MainWindow::OnNavViewAreaSelectionChanged(
    Tvl::Math::PolyLine3D selection, bool bRightMouseButton)
{
    m_chartDrawing->drawn(selection, bRightMouseButton);
}

void MainWindow::OnInspectionAreaReposition(bool bFinished)
{
    m_inspectionCommands->repositioning(bFinished);
}

void MainWindow::On3DViewNewPointSize(int nPointSize)
{
    m_panel3DCommands->pointSizeChanged(nPointSize);
}

void MainWindow::On3DViewNewVScale(double dVScale)
{
    m_panel3DCommands->verticalScaleChanged(dVScale);
}

void MainWindow::On3DViewNewColorMode(int mode)
{
    m_panel3DCommands->colourModeChanged(mode);
}

void MainWindow::On3DViewVisibilityChanged(bool bVisible)
{
    m_panel3DCommands->visibilityChanged(bVisible);
}

void MainWindow::Test123()
{
    CatenaryExportCommand(*this).run();
}

// Searches every action below the window, at any depth, and returns the first whose text is
// exactly the given one, or null. Trailing dots count too. Where two entries share a text the
// result depends on the order of the children, so actionNamed is the better choice when an object
// name is known.
QAction *MainWindow::action(const QString &text) const
{
    for (QAction *entry : findChildren<QAction *>())
        if (entry->text() == text)
            return entry;
    return nullptr;
}

// Looks an action up by its object name in the form. Callers in this window use the result at once
// without a null test, so a name passed here has to be one that the form defines.
QAction *MainWindow::actionNamed(const QString &name) const
{
    return m_form->action(name);
}

// The one place that changes the mouse mode. It stores the number, sets the chart's pair of
// selection modes and the pen, and makes the menu agree. Modes 2 and 4 give the chart the same
// pair, 3 and 0, and differ by pen and by what is done with the finished shape, so m_mouseMode has
// to be right before the user draws.
void MainWindow::setMouseMode(int mode)
{
    m_mouseMode = mode;
    // The chart's selection modes per mouse mode; mode 0 drags, zooms and edits the areas.
    static const int chartModes[][2] = { { 2, 3 }, { 0, 0 }, { 3, 0 }, { 4, 0 }, { 3, 0 },
        { 5, 0 } };
    if (m_chartView && mode >= 0 && mode <= 5) {
        m_chartView->setInteractionMode(chartModes[mode][0], chartModes[mode][1]);
        applyMouseModePen(mode);
    }
    // At most one of the five entries ends up checked, and mode 0 unchecks them all. setChecked
    // does not emit triggered, so this loop does not lead back into changeMouseMode.
    for (int other = 1; other <= 5; ++other)
        actionNamed(QString::fromLatin1(mouseModeActions[other]))->setChecked(other == mode);
    if (m_sliceView)
        m_sliceView->setMeasuringMode(mode == 3);
}

// Sets the pen or cursor that belongs to a mode. It is called when the mode changes and again when
// colours change. Mode 1 needs a click and no drawing, so it gets just a cursor; mode 0 falls to
// the default and leaves pen and cursor as they are.
void MainWindow::applyMouseModePen(int mode)
{
    const Tvl::Sweldra::GlobalColorProperties colors
        = GlobalSettings::instance().getColorProperties();
    const auto drawn = [](const QColor &colour) {
        return QPen(colour, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    };
    Tvl::View::SelectionTool &tool = m_chartView->primaryTool();
    switch (mode) {
    case 1:
        m_chartView->setCursor(Qt::SizeAllCursor);
        break;
    case 2:
        tool.setPen(drawn(colors.SelectedAreaColor));
        break;
    case 3:
        tool.setPen(drawn(colors.InspectionAreaColor));
        break;
    case 4:
        tool.setPen(drawn(Qt::red));
        // The hot spot (0, 0) is the picture's top left pixel, so that corner is the point that
        // draws. A new picture needs its tip there or other numbers here.
        m_chartView->setCursor(QCursor(QPixmap(QStringLiteral(":/images/EraseCursor.png")), 0, 0));
        break;
    case 5:
        tool.setPen(QPen(colors.SelectedAreaColor));
        break;
    default:
        break;
    }
}

// Finds the mode by the entry's object name. Checking the measuring entry gives mode 3; clicking
// it again unchecks it and gives mode 0. A null entry, or one that is not in the list, changes
// nothing.
void MainWindow::changeMouseMode(const QAction *entry)
{
    for (int mode = 1; entry && mode <= 5; ++mode) {
        if (entry->objectName() == QLatin1String(mouseModeActions[mode])) {
            setMouseMode(entry->isChecked() ? mode : 0);
            return;
        }
    }
}

void MainWindow::appendViewActions(QMenu *menu)
{
    m_contextMenus->appendViewActions(menu);
}

// Works out the enabled states from scratch: the conditions are gathered once and then applied, so
// callers may ask for an update at any time without saying what has changed. The counter goes up
// before the early return, so it counts requests and not completed updates.
void MainWindow::EnableMainMenu()
{
    ++m_menuStateUpdates;
    if (Tvl::AppUtil::isProgressActive())
        return;
    const ProjectManagement &project = *m_project;
    const bool open = project.isOpen();
    const MenuConditions c = MainMenuState::gather(*m_project, m_chartView, m_filterSetup,
        *m_viewCommands, actionNamed(QStringLiteral("actionShow_ValidationRectangles"))->isChecked(),
        m_operations->isRunning());
    MainMenuState::apply(*m_form, c);
    // The filter preview blocks both steps even when the stack has something to undo or redo. This
    // has to follow apply(), which works on the same form's actions.
    m_undoAction->setEnabled(c.canUndo && !c.previewOn);
    m_redoAction->setEnabled(c.canRedo && !c.previewOn);
    if (m_sliceView)
        m_sliceView->EnableControls();
    // The grid is asked for only when a project is open; otherwise the status bar gets a cell size
    // of 0 and no grid.
    m_statusBar->setCellSize(open ? project.getGrid().cellSize() : 0.0, c.hasReference,
        c.hasCorrectedConfidence, c.hasIntensity, c.activeAttribute);
    m_statusBar->setGridShown(open && !project.getGrid().isEmpty());
}

void MainWindow::OnProjectChanged(unsigned int change)
{
    m_slotsRun << QStringLiteral("OnProjectChanged(%1)").arg(change);
    EnableMainMenu();
    // The change is a set of bits, so one notice can carry several causes and both branches below
    // can run for it. The slice needs an open project to be cut from, whereas the 3D panel gets
    // the locators in either case, so that they also vanish from it after a close.
    if (change
        & (ProjectManagement::ChangeGeoLocatorData | ProjectManagement::ChangeGeoLocatorSelection
            | ProjectManagement::ChangeGeoLocatorVisibility)) {
        if (m_project->isOpen())
            showSlice();
        m_panel3D->SetGeoLocators(&m_project->geoLocators());
    }
    if (change & ProjectManagement::ChangeSelectedAreaRemoved)
        m_selectionCommands->currentAreaChanged();
}

// Takes a picture of the chart as it looks now, or returns a null image when there is no chart
// yet. The picture keeps its proportions and covers the wanted size, so one side may come out
// longer: a chart of 800 by 400 asked for at 100 by 100 gives 200 by 100. The caller has to allow
// for that.
QImage MainWindow::renderThumbnail(int width, int height)
{
    if (!m_chartView)
        return QImage();
    return m_chartView->grab().toImage().scaled(
        width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    m_projectImport->dragEntered(*event);
}

void MainWindow::dropEvent(QDropEvent *event)
{
    m_projectImport->dropped(*event);
}

MainWindow::~MainWindow()
{
    // A session's end still waiting for its command had no event loop left to return to.
    if (m_sessionEnd->pending())
        m_projectImport->forcedClose();
    GlobalSettings::releaseEvaluator(this);
    // What ends a progress from here on must not call back into this window.
    Tvl::AppUtil::releaseProgress(this);
    // The list works on the project and its access, which go before the window's children.
    delete m_geoLocList;
    Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance();
    // A second window may have become the host in the meantime. Clearing the host without this
    // comparison would cut the plug-ins off from a window that is still in use.
    if (plugins->host() == m_pluginApp.get())
        plugins->setHost(nullptr);
    // The stack goes with the project, after the runner.
    if (m_undoStack)
        m_undoStack->disconnect(this);
}

// Enables a step only when no spatial operation is running and the stack has one to offer. It is
// called for changes of either, so it asks for both afresh and takes no notice of the signal's own
// value.
void MainWindow::updateUndoActions()
{
    const bool idle = !m_operations->isRunning();
    m_undoAction->setEnabled(idle && m_undoStack->canUndo());
    m_redoAction->setEnabled(idle && m_undoStack->canRedo());
}

SpatialOperationRunner::Outcome MainWindow::executeSpatialOperation(ISpatialOperation &operation)
{
    // Work already begun goes on at the session's end: a plug-in window's edits as it closes,
    // Auto Import's filter of a batch just added.
    const QScopedValueRollback<bool> keeping(m_keepingEdits, true);
    // The runner's refusal test is "the session's end has begun and m_keepingEdits is not set", so
    // an operation passed in here still runs at that time, while a command that calls the runner
    // directly is refused. The rollback restores the former value, so a nested call does not clear
    // the flag for the outer one.
    return m_operations->run(operation);
}

bool MainWindow::runFilterGroup(const Tvl::Filter::FilterGroup &group,
    const Tvl::Math::PolyLine3D *outline, const std::set<int> *fileIds)
{
    return m_filterCommands->runGroup(group, outline, fileIds);
}

bool MainWindow::filterInspectionArea(const Tvl::Filter::FilterGroup &group,
    const std::vector<int> *picked, Tvl::Util::IProgress *progress)
{
    return m_filterCommands->filterInspectionArea(group, picked, progress);
}

// The slice is redrawn after each filter run, but the panel's point states are renewed only when
// the caller says they changed. That saves a pass over the points where the filter left them
// alone.
void MainWindow::inspectionFiltered(bool footprintStates)
{
    showSlice();
    if (footprintStates)
        m_panel3D->SetFootPrintStatus(m_project->inspection().insideBeams());
}

// Switching the slice view's mode and redrawing are separate: with redraw false the mode alone
// changes, and the caller has to see to the drawing. With redraw true the mode is set first, so
// that the new slice is already drawn in it.
void MainWindow::showPreview(bool preview, bool redraw)
{
    m_sliceView->ShowPreviewMode(preview);
    if (!redraw)
        return;
    showPanelFootprints(preview);
    showSlice();
}

// setChecked emits no triggered signal, so the entry follows a preview change made elsewhere
// without starting the preview command a second time.
void MainWindow::setPreviewChecked(bool checked)
{
    actionNamed(QStringLiteral("actionShow_FilterPreview"))->setChecked(checked);
}

void MainWindow::menusChanged()
{
    EnableMainMenu();
}

const Tvl::Util::InspectionArea &MainWindow::sliceArea() const
{
    return m_sliceControl->area();
}

void MainWindow::showSliceArea(const Tvl::Util::InspectionArea &area)
{
    // The area is put into the tool bar first, because OnSliceAreaChanged reads it back from
    // there. Calling that method with the old area still in the tool bar would undo the change.
    m_sliceControl->SetArea(area);
    OnSliceAreaChanged();
}

bool MainWindow::runPreviewFilter(Tvl::Util::IProgress *progress)
{
    return m_filterCommands->runPreview(progress);
}

void MainWindow::setSliceControlsEnabled(bool enabled)
{
    if (enabled)
        m_sliceControl->EnableControls();
    else
        m_sliceControl->DisableControls();
}

void MainWindow::showSelection(const QString &text, int trackId, const QColor &color)
{
    m_statusBar->setSelectedLine(text, trackId, color);
}

void MainWindow::setClipFileId(int fileId)
{
    m_sliceView->setClipFileId(fileId);
}

void MainWindow::selectedTrackChanged(int fileId)
{
    // Both values start out empty and are filled by lineFacts; if it has nothing to give for this
    // track, the plug-ins receive an empty path and 0 steps. Each loaded plug-in is told, whether
    // or not its window is open.
    QString path;
    int steps = 0;
    m_pluginApp->lineFacts(fileId, &path, &steps);
    for (Tvl::Plugin::PluginInterface *plugin : Tvl::Plugin::PluginCollection::instance()->plugins)
        plugin->onSelectedLineChanged(fileId, path, steps);
}

// Each begin needs its endProgress. While a progress is active EnableMainMenu skips its work, so
// one left open would freeze the state of the menus. The last argument is what sets this form
// apart from the one in the status bar.
Tvl::Util::IProgress *MainWindow::beginProgress(const QString &label, bool cancellable)
{
    return Tvl::AppUtil::beginProgress(label, cancellable, false);
}

Tvl::Util::IProgress *MainWindow::beginStatusBarProgress(const QString &label, bool cancellable)
{
    return Tvl::AppUtil::beginProgress(label, cancellable, true);
}

void MainWindow::endProgress()
{
    Tvl::AppUtil::endProgress();
}

void MainWindow::showMessage(const QString &caption, const QString &text, bool isWarning)
{
    inform(isWarning ? QMessageBox::Warning : QMessageBox::Information, caption, text);
}

// The test uses the rectangle around the inspection area, not the turned area itself. An area of
// 10 by 10 turned by 45 degrees is tested as a box about 14.1 wide, so a change near a corner may
// refresh more than needed, but a change that touches the area is not missed.
void MainWindow::gridUpdated(const Tvl::Math::Rect2D &area)
{
    // A change under the inspection area reaches every view; elsewhere the chart is enough.
    if (!m_project->inspection().pings().empty()
        && m_inspectionArea.area().toPolyLine().boundingRect().intersects(area)) {
        GlobalSettings::instance().notifyRefresh();
        showSlice();
    } else if (m_chartView) {
        m_chartView->refreshAll(false);
    }
}

// Searches by object name at any depth and returns null when no dock has that name.
QDockWidget *MainWindow::dock(const QString &name) const
{
    return findChild<QDockWidget *>(name);
}

QString MainWindow::coordinateSelfTestLine()
{
    return CoordinateSelfTest::line();
}

void MainWindow::decideStartAction()
{
    decideStartAction(QCoreApplication::arguments());
}

// This form takes the arguments from the caller, so a start can be played through with others than
// those the process was given.
void MainWindow::decideStartAction(const QStringList &arguments)
{
    m_start->decide(arguments, this, StartDelayMs);
}

void MainWindow::offerLog(const QString &title, const QString &text, const QString &logFile)
{
    if (askOpen(this, title, text))
        Tvl::AppUtil::openInNotepad(logFile);
}

void MainWindow::OnOpenRecentFileDialogOnStartup()
{
    m_start->recentProjectsAtStartup();
}

void MainWindow::OnOpenRecentFileDialog()
{
    m_start->recentProjects();
}

void MainWindow::OnChanged(int change)
{
    m_slotsRun << QStringLiteral("OnChanged(%1)").arg(change);
}

QString MainWindow::layoutBackupPath()
{
    return MainWindowLayout::backupPath();
}

QString MainWindow::shortcutFilePath()
{
    return MainWindowLayout::shortcutFilePath();
}

ShortcutSettings &MainWindow::shortcutSettings() const
{
    return m_layout->shortcuts();
}

void MainWindow::restoreSettings()
{
    m_layout->restore();
}

void MainWindow::saveSettings()
{
    rememberProjectCrs();
    m_layout->save();
}

void MainWindow::rememberProjectCrs()
{
    // The wizard offers it when no project is open, in this session or the next.
    if (m_project->isOpen())
        m_addFilesChoices.crs = m_project->getIndex().getProjectCrs();
}

void MainWindow::closeOtherWindows()
{
    // The single-beam editor and any window of the program's keep their work while the
    // project is still open.
    QList<QPointer<QWidget>> windows;
    // The windows are gathered first and closed in a second loop, as closing changes the
    // application's list of top-level windows. Hidden windows and open popups are left out as well
    // as this window's own parts.
    for (QWidget *window : QApplication::topLevelWidgets())
        // Floating docks and tool bars are parts of this window's layout.
        if (window != this && window->isVisible() && window->windowType() != Qt::Popup
            && !qobject_cast<QDockWidget *>(window) && !qobject_cast<QToolBar *>(window))
            windows << window;
    // Closing one window can delete another that is still in the list. The QPointer then turns
    // null and the entry is skipped, where a plain pointer would dangle.
    for (const QPointer<QWidget> &window : windows)
        if (window)
            window->close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Qt's own close of every window right after the session's end: that end saves and
    // closes the project, once the running command has returned.
    if (m_sessionEnd->began()) {
        event->accept();
        return;
    }
    // The editor's window stays open on its own and saves into the project.
    if (HelpAndToolsCommands::openSingleBeamEditor()) {
        inform(QMessageBox::Warning, QStringLiteral("Sweldra"),
            QStringLiteral("The Single Beam Editor is still open, please close it first"));
        event->ignore();
        return;
    }
    // The two questions are asked in turn: after a no to the first, mayCloseProject is not called
    // at all. Either refusal ignores the event, and the window and project stay as they were,
    // since nothing has been closed or saved up to here.
    if (!askQuestion(QStringLiteral("Sweldra"), QStringLiteral("Do you really want to quit?"))
        || !mayCloseProject(*this, QStringLiteral("Sweldra"))) {
        event->ignore();
        return;
    }
    // The coordinate system has to be fetched while the project is open. saveSettings calls the
    // same method further down, but by then the project is normally closed and the call does
    // nothing, so without this line the value would not be renewed.
    rememberProjectCrs();
    // A failed save is reported with the project's own error text, but the quitting goes on: the
    // event is still accepted at the end.
    if (m_project->isOpen() && !m_project->closeProject())
        inform(QMessageBox::Critical, QStringLiteral("Sweldra"),
            QStringLiteral("The project could not be saved: ") + m_project->lastError());
    tellMergeMade(*this, QStringLiteral("Sweldra"));
    saveSettings();
    if (DiaViewProperties *dialog = m_viewPropertiesCommand->dialog())
        dialog->close();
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

// Opens a project through the open command and then takes over its settings as the starting
// choices for the next file import. The test is on the project and not on the result, so the
// choices follow whichever project is open afterwards.
bool MainWindow::loadProject(const QString &indexPath)
{
    m_slotsRun << QStringLiteral("loadProject(%1)").arg(indexPath);
    const bool open = m_projectOpen->open(indexPath);
    // The wizard offers what the project has.
    if (m_project->isOpen()) {
        // The coordinate system is taken from every open project, but the intensity choice just
        // from one whose grid holds something. An empty grid says nothing about the layer, so the
        // user's earlier choice stays.
        m_addFilesChoices.crs = m_project->getIndex().getProjectCrs();
        if (!m_project->getGrid().isEmpty())
            m_addFilesChoices.useIntensity = m_project->isIntensityOn();
    }
    return open;
}

// Just the checks are taken away. setChecked emits no triggered signal, so the commands behind the
// two entries do not run, and what is already drawn is not touched here.
void MainWindow::hideGridMarkers()
{
    actionNamed(QStringLiteral("actionShow_Holes"))->setChecked(false);
    actionNamed(QStringLiteral("actionShow_ProblemAreas"))->setChecked(false);
}

void MainWindow::offerRecentProjects()
{
    // The constructor disabled the window, so it has to be enabled before the list of projects
    // opens; otherwise the user would return from the list to a window that takes no input.
    setEnabled(true);
    m_start->showRecentProjects(true);
}

bool MainWindow::runDialog(QDialog &dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

// Answers the settings' question whether an area holds no more points than allowed; the
// constructor registered the window as their evaluator for this. Through it setInspectionArea can
// refuse an area before the window takes it over.
bool MainWindow::evaluateInspectionArea(const Tvl::Util::InspectionArea &area, unsigned *count)
{
    return m_inspectionCommands->holdsAllowedCount(area, count);
}

bool MainWindow::hasReferenceData() const
{
    return m_viewCommands->hasReferenceData();
}

bool MainWindow::hasCorrectedConfidenceData() const
{
    return m_viewCommands->hasCorrectedConfidenceData();
}

bool MainWindow::hasIntensityData() const
{
    return m_viewCommands->hasIntensityData();
}

void MainWindow::OnChangeGridPropertyCombo(int nIndex)
{
    m_viewCommands->attributeChosen(*m_form->attributeCombo(), nIndex);
}

DiaViewProperties *MainWindow::viewPropertiesDialog() const
{
    return m_viewPropertiesCommand->dialog();
}

void MainWindow::redetectShownHoles()
{
    m_holeCommands->redetectShownHoles();
}

// The markers for problem areas and holes were worked out on the old grid, so they are found again
// for the new one. The refresh comes last, so that the views draw the new grid together with the
// new markers.
void MainWindow::gridRemade()
{
    if (actionNamed(QStringLiteral("actionShow_ProblemAreas"))->isChecked())
        m_validationCommands->refreshProblemAreas();
    redetectShownHoles();
    GlobalSettings::instance().notifyRefresh();
}

// Sets the check of the problem areas' entry alone; the entry for the holes keeps its state,
// unlike in hideGridMarkers, which clears both.
void MainWindow::setMarkersChecked(bool checked)
{
    actionNamed(QStringLiteral("actionShow_ProblemAreas"))->setChecked(checked);
}

// The changes are a set of bits, and any one of the four listed is enough to set the pen again.
// This is needed because the drawing tool holds a finished QPen with the colour of the time it was
// made, which does not follow the settings. Applying the pen for the current mode leaves the mode
// itself alone.
void MainWindow::OnGlobalSettingsChanged(unsigned int nChanges, int nErrorCode, int nErrorInfo)
{
    m_settingsFollower->settingsChanged(nChanges, nErrorCode, nErrorInfo);
    // The drawing pen takes new colours.
    const unsigned recoloured = GlobalSettings::ChangedGridView | GlobalSettings::ChangedColors
        | GlobalSettings::ChangedAreaReset | GlobalSettings::ChangedForced;
    if (m_chartView && (nChanges & recoloured))
        applyMouseModePen(m_mouseMode);
}

// The request carries out the closing steps given in the constructor: other windows first, then
// the project. During a progress or a running operation it stays pending instead, and the
// destructor finishes it if the event loop has ended before the command could return.
void MainWindow::OnForcedClose()
{
    // Inside a command's event processing the command is cancelled and unwinds first.
    m_sessionEnd->request();
}

void MainWindow::OnFilterPreviewChanged(Tvl::Filter::WidgetFilterSetup::ePreviewChange change)
{
    m_filterCommands->previewChanged(change);
}

void MainWindow::OnFilterSaved(const Tvl::Filter::FilterGroupCollection &filters)
{
    m_filterCommands->saved(filters);
}

void MainWindow::offerFile(const QString &title, const QString &text, const QString &path)
{
    if (!askOpen(this, title, text))
        return;
    // The opening is noted before the test of the environment variable, so a test run can see that
    // the file would have been opened without a program being started. The variable counts as soon
    // as it is set, whatever its value: "0" also suppresses the opening.
    m_slotsRun << QStringLiteral("open(%1)").arg(path);
    if (!qEnvironmentVariableIsSet("TVL_TEST_NO_DESKTOP"))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void MainWindow::selectFirstTrack()
{
    m_pluginApp->stepFile(Tvl::Plugin::ApplicationInterface::StepFirst, -1);
}

QWidget *MainWindow::panel3DWidget()
{
    return m_panel3D;
}

QWidget *MainWindow::sliceViewWidget()
{
    return m_sliceView;
}

void MainWindow::applyInspectionArea(const Tvl::Util::InspectionArea &area)
{
    m_inspectionCommands->apply(area);
}

// Follows the same pattern as offerFile but asks nothing: the call is noted in either case, and
// the folder is opened unless the test variable is set. fromLocalFile makes a proper file address
// of the path, including one with blanks or a drive letter.
void MainWindow::showFolder(const QString &folder)
{
    m_slotsRun << QStringLiteral("explore(%1)").arg(folder);
    if (!qEnvironmentVariableIsSet("TVL_TEST_NO_DESKTOP"))
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

// Copies the current selection, areas and locators from the views and the project into the grid
// tools. Every value is written on each call, including the empty ones, so nothing from an earlier
// command can remain. Both the menu's grid tools and the hole commands use it.
void MainWindow::syncGridTools()
{
    GridToolCommands &tools = *m_gridTools;
    tools.selectedTrack = m_chartView->selectedTrackId(false);
    // A hidden inspection area counts as none. The box is then cleared and the outline below is
    // empty, so a tool cannot work on an area the user does not see.
    if (m_inspectionArea.isShown())
        tools.inspectionBox = m_inspectionArea.area();
    else
        tools.inspectionBox.reset();
    tools.visibleArea = Tvl::Math::OrientedBox2D(m_chartView->visibleRect());
    tools.areas.inspectionArea
        = m_inspectionArea.isShown() ? m_inspectionArea.areaOutline() : Tvl::Math::PolyLine3D();
    const Tvl::Util::GeometryEntry *selected = SelectionCommands::currentArea(*m_project);
    tools.areas.selectedArea = selected ? selected->line : Tvl::Math::PolyLine3D();
    // A boundary number of 0 or less means that no survey boundary is set, and the lookup is
    // skipped. A positive number whose area is not found gives null, and the tools receive an
    // empty outline in that case too.
    const int32_t boundary = m_project->surveyBoundaryId();
    const Tvl::Util::GeometryEntry *survey
        = boundary > 0 ? m_project->selectedAreas().findById(boundary) : nullptr;
    tools.areas.surveyBoundary = survey ? survey->line : Tvl::Math::PolyLine3D();
    // The tools get a copy of the locators, so a change to the project's list during a command
    // does not alter what the tool is working on, and the copy has to be renewed for the next
    // command.
    tools.geoLocators = m_project->geoLocators().copy();
}

// Passes true for the entry actionAutoScaleVisible, and for actionAutoScale while Shift is held;
// actionAutoScale on its own passes false. The keys are asked from the system at this moment, not
// taken from the last event Qt handled, so Shift also counts when it is held during a click on a
// tool bar.
bool MainWindow::autoGridScaleFrom(const QAction *entry)
{
    return m_viewCommands->autoScale(
        (entry == actionNamed(QStringLiteral("actionAutoScale"))
            && (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier))
        || entry == actionNamed(QStringLiteral("actionAutoScaleVisible")));
}

// The entry carries the footprint that was under the mouse when the menu opened, and footprintOf
// reads it back. The callback redraws the slice, which would otherwise go on showing the points as
// they were.
void MainWindow::editFootprintsOf(const QObject *entry)
{
    m_footprintCommands->editInspectionArea(
        FootprintCommands::footprintOf(entry), [this] { showSlice(); });
}

void MainWindow::openChosenProject()
{
    // The dialog starts in the folder of the latest project. That folder may have been moved or
    // deleted since, or there may be no such project; then the documents folder is used instead.
    QString folder = m_project->recentProjects().mostRecentProjectFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = Tvl::AppUtil::madeDocumentsFolder(this);
    const QString path = m_files->openFile(
        QStringLiteral("Open Project"), folder, QStringLiteral("Select Spatial Index (*.index)"));
    // The file is chosen before anything is asked about the open project. Cancelling the dialog
    // gives an empty path, the second test is then not run, and the open project stays as it is.
    if (path.isEmpty() || !mayCloseProject(*this, QStringLiteral("Open Project")))
        return;
    if (m_project->isOpen() && !m_project->closeProject())
        inform(QMessageBox::Critical, QStringLiteral("Open Project"),
            QStringLiteral("The project could not be saved: ") + m_project->lastError());
    loadProject(path);
}

bool MainWindow::askQuestion(const QString &title, const QString &text)
{
    // The question goes through m_prompt and not to a message box directly, because that prompt is
    // tied to the session's end, which can answer in the user's place. An answer other than Yes
    // counts as a no.
    return m_prompt->ask(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void MainWindow::report(const QString &title, const QString &text, bool critical)
{
    inform(critical ? QMessageBox::Critical : QMessageBox::Information, title, text);
}

void MainWindow::inform(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    m_prompt->inform(icon, title, text);
}

bool MainWindow::activeLineAt(
    const Tvl::Math::Point3D &position, double &chainage, double &offset, QString *name) const
{
    return m_statusReadout->activeLineAt(position, chainage, offset, name);
}

void MainWindow::OnMouseMoveChartView(QPointF pos)
{
    m_statusReadout->chartMoved(pos);
}

void MainWindow::OnMouseMoveOverFPSliceView(
    const Tvl::Data::PingBeam *pFootPrint, double dCursorX, double /*dCursorZ*/)
{
    m_statusReadout->sliceMoved(pFootPrint, dCursorX);
}

void MainWindow::rebuildGridNow()
{
    m_slotsRun << QStringLiteral("rebuildGrid");
    Tvl::Util::IProgress *progress
        = Tvl::AppUtil::beginProgress(QStringLiteral("Rebuild Grid"), false, false);
    // The mark is taken before the rebuild. gridBuildProblems gets it together with the error
    // result, so that it can report on the point files from this run and not on trouble noted
    // earlier.
    const quint64 mark = m_project->pointFileMark();
    const unsigned errors = m_project->rebuildGrid(progress, 1);
    // The progress is ended before the message appears, so the box does not stand behind or beside
    // a progress display that is still active, and menu updates work again while it is open.
    Tvl::AppUtil::endProgress();
    if (const QString problems = m_project->gridBuildProblems(errors, mark); !problems.isEmpty())
        inform(QMessageBox::Critical, QStringLiteral("Rebuild Grid"), problems);
}

void MainWindow::informWithFolder(const QString &title, const QString &text, const QString &folder)
{
    // Once the session's end has begun, the message goes through the prompt that knows of it. The
    // box built below is run directly and would wait for a click that may not come, holding up the
    // end.
    if (m_sessionEnd->began()) {
        m_prompt->inform(QMessageBox::Information, title, text);
        return;
    }
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, this);
    QPushButton *open = box.addButton(QStringLiteral("Open"), QMessageBox::ActionRole);
    runDialog(box);
    // The pressed button is compared, because a message box with a button of its own does not
    // return Accepted or Rejected; the result of runDialog is therefore left unused. Ok, or
    // closing the box, opens nothing.
    if (box.clickedButton() == open)
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
