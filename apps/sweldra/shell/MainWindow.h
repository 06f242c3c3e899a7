#pragma once

#include "areas/GridFeatureDef.h"
#include "areas/GridFeatureMarker.h"
#include "editing/operations/IOperationFeedback.h"
#include "editing/operations/SpatialOperationRunner.h"
#include "export/PointExportOptions.h"
#include "export/ProfileExportOptions.h"
#include "export/TrackExportOptions.h"
#include "filterwidgets/setup/WidgetFilterSetup.h"
#include "grid/export/GridExportSettings.h"
#include "math/Point3D.h"
#include "math/PolyLine3D.h"
#include "project/AddFilesSetup.h"
#include "project/IThumbnailSource.h"
#include "project/RecentProjectList.h"
#include "shell/GlobalSettings.h"
#include "shell/MenuCommandTable.h"
#include "shell/commands/ICommandContext.h"
#include "shell/commands/IFilterViews.h"
#include "shell/commands/IHelpAndToolsViews.h"
#include "shell/commands/IProjectImportViews.h"
#include "shell/commands/IProjectOpenViews.h"
#include "shell/commands/ISelectionViews.h"
#include "shell/commands/ISliceAreaViews.h"
#include "shell/commands/IValidationViews.h"
#include "util/InspectionArea.h"
#include "util/widgets/SessionEndClose.h"
#include "viewsettings/GeneralSettings.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointF>
#include <QStringList>

#include <memory>
#include <set>
#include <vector>

class ChartView;
class LinkShortcutWriter;
class MainWindowSlots;
class ShortcutSettings;
class PingShiftCommands;
class ChartDrawingCommands;
class GeoLocatorCommands;
class GridHoleCommands;
class SliceAreaCommands;
class MainWindowLayout;
class StartSequence;
class StatusReadout;
class ViewCommands;
class ViewContextMenus;
class ViewSettingsFollower;
class Panel3DCommands;
class RejectCommands;
class SelectionCommands;
class GridReferenceCommands;
class ProjectEditsCommands;
class ProjectOpenCommand;
class PluginAppInterface;
class FilterCommands;
class FootprintCommands;
class HelpAndToolsCommands;
class ProjectImportCommands;
class GridToolCommands;
class DiaViewProperties;
class ViewPropertiesCommand;
class MainMenuForm;
class StatusBar;
class ValidationCommands;
class SweldraGeoLocAccess;
class ProjectManagement;
class QAction;
class QDialog;
class QDockWidget;
class QMenu;
class QUndoStack;
class SliceControlToolBar;
class Widget3DPanel;
class WidgetSliceView;

namespace Tvl::AppWidgets {
class WidgetGeoLoc;
}
namespace Tvl::Filter {
class FilterGroup;
class FilterToolBar;
} // namespace Tvl::Filter
namespace Tvl::Data {
struct PingBeam;
}
namespace Tvl::Util {
class HelpLauncher;
class IFileChooser;
class IUserPrompt;
}

// Sweldra's main window: the docks of the views, the project, the undo stack, the menus and
// tool bars, the mouse modes, drops and the first action. Commands the program does not have
// yet keep their menu entries disabled.
class MainWindow : public QMainWindow,
                   private IOperationFeedback,
                   private IFilterViews,
                   private IValidationViews,
                   private IProjectImportViews,
                   private IProjectOpenViews,
                   private IHelpAndToolsViews,
                   private ISliceAreaViews,
                   private ISelectionViews,
                   public IGlobalSettingsEvaluator,
                   public IThumbnailSource,
                   public ICommandContext
{
    Q_OBJECT

public:
    static constexpr int StartDelayMs = 250;

    // The window's message boxes and file dialogs go through prompt and files (tests answer
    // them there); null: message boxes and file dialogs over the window.
    explicit MainWindow(std::shared_ptr<Tvl::Util::IUserPrompt> prompt = nullptr,
        std::shared_ptr<Tvl::Util::IFileChooser> files = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Queues the first action StartDelayMs after the event loop runs.
    void decideStartAction();
    // The same from a given command line (the program first).
    void decideStartAction(const QStringList &arguments);
    void saveSettings() override;
    // Once, at construction: the default layout recorded, the user's layout and settings read.
    void restoreSettings();
    // "LayoutBackup.ini" in the user's local application data.
    static QString layoutBackupPath();
    static QString shortcutFilePath();
    MainMenuForm &form() const { return *m_form; }
    // The form's action of that object name; null when there is none.
    QAction *actionNamed(const QString &name) const;
    StatusBar *statusBarWidget() const { return m_statusBar; }
    DiaViewProperties *viewPropertiesDialog() const;

    bool evaluateInspectionArea(const Tvl::Util::InspectionArea &area, unsigned *count) override;
    bool hasReferenceData() const override;
    bool hasCorrectedConfidenceData() const override;
    bool hasIntensityData() const override;
    // The chart as the project's thumbnail, filling the size; null without a chart.
    QImage renderThumbnail(int width, int height) override;

    QUndoStack *undoStack() const { return m_undoStack; }
    QAction *undoAction() const { return m_undoAction; }
    QAction *redoAction() const { return m_redoAction; }
    QDockWidget *dock(const QString &name) const;
    const RecentProjectList &recentProjects() const;
    ProjectManagement &project() const override { return *m_project; }
    SweldraGeoLocAccess &geoLocAccess() const { return *m_geoLocAccess; }
    // Read from the program settings at start, written with them.
    PointExportOptions &pointExportOptions() { return m_pointExportOptions; }
    ProfileExportOptions &profileExportOptions() { return m_profileExportOptions; }
    TrackExportOptions &trackExportOptions() { return m_trackExportOptions; }
    Tvl::Grid::Export::GridExportSettings &gridExportSettings() { return m_gridExportSettings; }
    GridFeatureDef &gridFeatureDef() { return m_gridFeatureDef; }
    const GridFeatureResult &gridFeatures() const { return m_gridFeatures; }
    ChartView *chartView() const override { return m_chartView; }
    Tvl::Util::InspectionArea &inspectionArea() override { return m_inspectionArea; }
    // The form's action of that text; null when there is none.
    QAction *action(const QString &text) const;
    QMenu *toolbarsAndViewsMenu() const { return m_toolbarsAndViews; }
    Tvl::Util::HelpLauncher *helpLauncher() const { return m_help; }
    // The grid-tool commands behind the height-shift, hole and reference-fill actions.
    GridToolCommands &gridTools() const { return *m_gridTools; }
    // What the plug-ins were given; lives as long as the window.
    PluginAppInterface *pluginAppInterface() const { return m_pluginApp.get(); }
    // The remembered general choices, read with the window's settings and written with them.
    Tvl::Sweldra::GeneralSettings &generalSettings() { return m_general; }
    AddFilesSetup &addFilesChoices() { return m_addFilesChoices; }

    // Every change of project points that can be undone runs here; undo and redo stay
    // disabled while one runs.
    SpatialOperationRunner::Outcome executeSpatialOperation(ISpatialOperation &operation);
    // The group as one undoable run over the project's files: the whole project without an
    // outline, the files' joint extent for files without an outline. False when refused.
    bool runFilterGroup(const Tvl::Filter::FilterGroup &group, const Tvl::Math::PolyLine3D *outline,
        const std::set<int> *fileIds);
    // The group over the inspection area's pings in memory (the preview copy while the preview
    // is on), or over the picked footprints (positions in the area's inside footprints), then
    // written as one undo step. True when cancelled.
    bool filterInspectionArea(const Tvl::Filter::FilterGroup &group, const std::vector<int> *picked,
        Tvl::Util::IProgress *progress);
    SpatialOperationRunner &operationRunner() { return *m_operations; }
    // The area becomes the one inspection area; its points are loaded and the views follow.
    void submitInspectionArea(const Tvl::Util::InspectionArea &area);

    // 0 none, 1 grid outline, 2 select, 3 measure, 4 reject area, 5 add geo-locator.
    void setMouseMode(int mode);
    int mouseMode() const { return m_mouseMode; }
    // The view entries of the chart's context menu, after a separator when it holds any.
    void appendViewActions(QMenu *menu);
    bool projectIsOpen() const;
    // From the session's end until its close has run: nothing is asked, no run begins.
    bool sessionEnding() const { return m_sessionEnd->began(); }
    QString projectName() const;
    // Opens the project and answers its open flags with the user; false when no project is
    // left open.
    bool loadProject(const QString &indexPath);
    // The coordinate self-test line written to standard output at construction.
    static QString coordinateSelfTestLine();
    int menuStateUpdates() const { return m_menuStateUpdates; }
    // The command slots that ran, in order; commands not built yet note their name.
    const QStringList &slotsRun() const { return m_slotsRun; }

    // The dialog run modally over the window; true when accepted.
    bool runDialog(QDialog &dialog) override;
    // An information, warning or critical box through the window's prompt.
    void inform(QMessageBox::Icon icon, const QString &title, const QString &text) override;
    QWidget *dialogParent() override { return this; }
    Tvl::Util::IUserPrompt &userPrompt() const { return *m_prompt; }
    Tvl::Util::IFileChooser &fileChooser() const { return *m_files; }
    // The window's questions and reports for the commands kept apart from it: Yes/No, true for
    // Yes; an information or critical box.
    bool askQuestion(const QString &title, const QString &text) override;
    void report(const QString &title, const QString &text, bool critical);

    // The chainage, signed offset and name of the active planned line of the selected line at
    // the position; false, chainage and offset 0, without one.
    bool activeLineAt(
        const Tvl::Math::Point3D &position, double &chainage, double &offset, QString *name) const;
    // The commands kept apart from the window's own slots.
    MainWindowSlots &commandSlots() const { return *m_slots; }
    ShortcutSettings &shortcutSettings() const;

    WidgetSliceView *sliceView() const { return m_sliceView; }
    SliceControlToolBar *sliceControl() const { return m_sliceControl; }
    Widget3DPanel *panel3D() const { return m_panel3D; }
    Tvl::Filter::WidgetFilterSetup *filterSetup() const { return m_filterSetup; }
    Tvl::Filter::FilterToolBar *filterToolBar() const { return m_filterToolBar; }
    // The context menu last filled, for tests to read while or after it runs.
    QMenu *contextMenu() const { return m_contextMenu; }
    // The menu's commands by the menu table's slot names.
    const MenuCommandTable &menuCommands() const { return m_menuCommands; }
    // The auto scale of the shown attribute's colours; true when the range changed.
    bool OnAutoGridScale() { return autoGridScaleFrom(nullptr); }

public slots:
    // The recent projects offered at start (a cancel ends the program) and from the menu.
    void OnOpenRecentFileDialogOnStartup();
    void OnOpenRecentFileDialog();
    void OnChanged(int change);
    void OnProjectChanged(unsigned int change);
    void EnableMainMenu();
    // The inspection area's points go to the slice view and the 3-D panel.
    void OnSliceAreaChanged();
    // The inspection area's points were loaded anew behind the views (a re-import of their
    // line) or let go: the slice view and the 3-D panel show what it holds now, so that the
    // next edit there takes the sounding the user sees.
    void OnInspectionReloaded();
    void OnWidgetProfileviewModifications(int nEditType);
    void On3DViewPointsSelected(int selMode, std::vector<int> pointIndices);
    // A picked point acts as the mouse over its footprint in the slice view.
    void On3DViewPointPicked(int nIndex);
    void OnContextMenuChartView(QPointF coors, QPoint point);
    void OnContextMenuSliceView(QPointF coors, QPoint screenCoors);
    void OnContextMenu3DView(QPointF coors, QPoint screenCoors, int nPointIndex);
    // The inspection area moved to be centred on a point.
    void recenterInspectionAreaAt(const QPointF &centre);

    void OnChangeGridPropertyCombo(int nIndex);
    void OnGlobalSettingsChanged(unsigned int nChanges, int nErrorCode, int nErrorInfo);
    // The session ends: the project is saved and closed with a note in its history.
    void OnForcedClose();
    void OnFilterPreviewChanged(Tvl::Filter::WidgetFilterSetup::ePreviewChange change);
    // The set-up saved: the project keeps the collection and writes it to the filter folder.
    void OnFilterSaved(const Tvl::Filter::FilterGroupCollection &filters);
    void OnMouseMoveChartView(QPointF pos);
    void OnMouseMoveOverFPSliceView(
        const Tvl::Data::PingBeam *pFootPrint, double dCursorX, double dCursorZ);

    // Selections and drawings in the chart view.
    // 1 track of an enabled file, 2 of a disabled one, 3 a selected area; others clear.
    void OnNavViewSelectionChangedByUser(int nType, QString sObjectName, int nID);
    // A right-button drawing starts turned to the track there (auto-azimuth) or to the area.
    void OnNavViewAreaSelectionStarted(Tvl::Math::Point3D point, bool bRightMouseBtn);
    // By mouse mode: 0 right a new inspection area, 2 a selected area, 4 a rejection,
    // 5 a geo-locator.
    void OnNavViewAreaSelectionChanged(Tvl::Math::PolyLine3D selection, bool bRightMouseButton);
    // The slice controls wait while the chart's add-in moves the area.
    void OnInspectionAreaReposition(bool bFinished);
    void On3DViewNewPointSize(int nPointSize);
    void On3DViewNewVScale(double dVScale);
    void On3DViewNewColorMode(int mode);
    void On3DViewVisibilityChanged(bool bVisible);
    // The accepted points in memory fitted by a catenary, written as "Catenary.xyz".
    void Test123();

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The open project's coordinate system into the remembered add-files choices.
    void rememberProjectCrs();
    // The inspection area's points in the 3D panel when it is shown: the previewed ones under
    // the filter preview, as the slice shows them.
    void showPanelFootprints(bool preview);
    void fillMenuCommands();
    void connectActions();
    // Every other window of the program, closed as by the user.
    void closeOtherWindows();
    // The mouse mode of a mode action, none when it was unchecked.
    void changeMouseMode(const QAction *entry);
    // The chart's drawing pen and cursor of a mouse mode; mode 0 keeps them.
    void applyMouseModePen(int mode);
    // Over the visible area from the visible entry, or the plain one with Shift held.
    bool autoGridScaleFrom(const QAction *entry);
    // The footprints of the inspection area, or of the cell of the entry's "fp".
    void editFootprintsOf(const QObject *entry);
    // The project the user chooses in a file dialog, after the open one is closed.
    void openChosenProject();
    // The whole grid again from the point files, written afterwards.
    void rebuildGridNow();
    // The area the chart or a command placed: kept, loaded into the project and the slice.
    void applyInspectionArea(const Tvl::Util::InspectionArea &area) override;
    // The views' state the grid tools read: the line, the areas, the geo-locators.
    void syncGridTools();
    void buildSliceViewDock(QDockWidget *dock);
    void build3DPanelDock(QDockWidget *dock);
    void buildFilterDock(QDockWidget *dock);
    void showSlice();
    void updateUndoActions();

    // The operations' and the commands' progress display.
    Tvl::Util::IProgress *beginProgress(const QString &label, bool cancellable) override;
    Tvl::Util::IProgress *beginStatusBarProgress(const QString &label, bool cancellable) override;
    void endProgress() override;
    void informWithFolder(const QString &title, const QString &text, const QString &folder) override;
    Tvl::Util::IUserPrompt &prompt() override { return *m_prompt; }
    Tvl::Util::IFileChooser &files() override { return *m_files; }
    void showMessage(const QString &caption, const QString &text, bool isWarning) override;
    void gridUpdated(const Tvl::Math::Rect2D &area) override;
    void inspectionFiltered(bool footprintStates) override;
    void showPreview(bool preview, bool redraw) override;
    void setPreviewChecked(bool checked) override;
    void menusChanged() override;
    void setMarkersChecked(bool checked) override;
    void redetectShownHoles() override;
    // After the grid was made again: shown holes and markers found again, the settings
    // refreshed.
    void gridRemade();
    void noteCommand(const QString &name) override { m_slotsRun << name; }
    void enableWindow() override { setEnabled(true); }
    void showTitle(const QString &title) override { setWindowTitle(title); }
    void rebuildGrid() override { rebuildGridNow(); }
    void hideGridMarkers() override;
    void offerRecentProjects() override;
    void showFilePath(const QString &path) override { setWindowFilePath(path); }
    bool autoGridScale() override { return OnAutoGridScale(); }
    void offerLog(const QString &title, const QString &text, const QString &logFile) override;
    void showFolder(const QString &folder) override;
    void offerFile(const QString &title, const QString &text, const QString &path) override;
    void selectFirstTrack() override;
    QWidget *panel3DWidget() override;
    QWidget *sliceViewWidget() override;
    const Tvl::Util::InspectionArea &sliceArea() const override;
    void showSliceArea(const Tvl::Util::InspectionArea &area) override;
    bool runPreviewFilter(Tvl::Util::IProgress *progress) override;
    void setSliceControlsEnabled(bool enabled) override;
    void setLoadingArea(bool loading) override { m_loadingArea = loading; }
    void showSelection(const QString &text, int trackId, const QColor &color) override;
    void setClipFileId(int fileId) override;
    void selectedTrackChanged(int fileId) override;

    // The session's end waits for the running command; from it on nobody is asked anything.
    std::unique_ptr<Tvl::AppUtil::SessionEndClose> m_sessionEnd;
    std::shared_ptr<Tvl::Util::IUserPrompt> m_prompt;
    std::shared_ptr<Tvl::Util::IFileChooser> m_files;
    QUndoStack *m_undoStack = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QStringList m_slotsRun;
    bool m_keepingEdits = false;
    // An area command loads the area it shows: it shows the views itself once loaded.
    bool m_loadingArea = false;
    MenuCommandTable m_menuCommands;
    // Before the project, which uses it.
    std::unique_ptr<LinkShortcutWriter> m_shortcuts;
    std::unique_ptr<ProjectManagement> m_project;
    PointExportOptions m_pointExportOptions;
    ProfileExportOptions m_profileExportOptions;
    TrackExportOptions m_trackExportOptions;
    Tvl::Grid::Export::GridExportSettings m_gridExportSettings;
    // After the project, whose undo executer it is.
    std::unique_ptr<SpatialOperationRunner> m_operations;
    std::unique_ptr<PluginAppInterface> m_pluginApp;
    // After the project: its operation runner goes before the project does.
    std::unique_ptr<GridToolCommands> m_gridTools;
    MainWindowSlots *m_slots = nullptr;
    std::unique_ptr<SweldraGeoLocAccess> m_geoLocAccess;
    Tvl::AppWidgets::WidgetGeoLoc *m_geoLocList = nullptr;
    // The one inspection area, until the slice control tool bar keeps it.
    Tvl::Util::InspectionArea m_inspectionArea;
    ChartView *m_chartView = nullptr;
    std::unique_ptr<MainMenuForm> m_form;
    QMenu *m_toolbarsAndViews = nullptr;
    StatusBar *m_statusBar = nullptr;
    ViewPropertiesCommand *m_viewPropertiesCommand = nullptr;
    Tvl::Util::HelpLauncher *m_help = nullptr;
    WidgetSliceView *m_sliceView = nullptr;
    SliceControlToolBar *m_sliceControl = nullptr;
    Widget3DPanel *m_panel3D = nullptr;
    Tvl::Filter::WidgetFilterSetup *m_filterSetup = nullptr;
    Tvl::Filter::FilterToolBar *m_filterToolBar = nullptr;
    QMenu *m_contextMenu = nullptr;
    // The footprint entries of the slice and 3-D menus.
    FootprintCommands *m_footprintCommands = nullptr;
    std::unique_ptr<FilterCommands> m_filterCommands;
    std::unique_ptr<ValidationCommands> m_validationCommands;
    std::unique_ptr<PingShiftCommands> m_pingShiftCommands;
    std::unique_ptr<ProjectImportCommands> m_projectImport;
    std::unique_ptr<HelpAndToolsCommands> m_helpAndTools;
    std::unique_ptr<StartSequence> m_start;
    std::unique_ptr<SliceAreaCommands> m_inspectionCommands;
    std::unique_ptr<SelectionCommands> m_selectionCommands;
    std::unique_ptr<GridReferenceCommands> m_gridReference;
    std::unique_ptr<ProjectEditsCommands> m_projectEdits;
    std::unique_ptr<ProjectOpenCommand> m_projectOpen;
    std::unique_ptr<RejectCommands> m_rejectCommands;
    std::unique_ptr<ChartDrawingCommands> m_chartDrawing;
    std::unique_ptr<GridHoleCommands> m_holeCommands;
    std::unique_ptr<GeoLocatorCommands> m_geoLocatorCommands;
    std::unique_ptr<Panel3DCommands> m_panel3DCommands;
    // The docks' layout, the settings and the shortcuts.
    std::unique_ptr<MainWindowLayout> m_layout;
    std::unique_ptr<StatusReadout> m_statusReadout;
    std::unique_ptr<ViewCommands> m_viewCommands;
    std::unique_ptr<ViewContextMenus> m_contextMenus;
    std::unique_ptr<ViewSettingsFollower> m_settingsFollower;
    int m_mouseMode = 0;
    // The add-files choices of the last wizard run; the settings keep them in m_general.
    AddFilesSetup m_addFilesChoices;
    Tvl::Sweldra::GeneralSettings m_general;
    QString m_lastPointsFolder;
    QString m_lastEditsFolder;
    GridFeatureDef m_gridFeatureDef;
    GridFeatureResult m_gridFeatures;
    int m_menuStateUpdates = 0;
};
