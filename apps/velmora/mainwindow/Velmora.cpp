/*
 * Builds the editor's main window and runs its commands: actions lead to methods that ask the user
 * through small dialog wrappers, let the TrajectManager do the work under a progress display and
 * report the outcome. The manager holds the trajectory, and its onModified signal refreshes the
 * title and the undo entry. The user's choices live in settings_, which is saved when the window
 * closes. Commands that replace the trajectory first ask about unsaved changes through maybeSave.
 * The form has to exist before actions are looked up, and settings have to be loaded before they
 * are applied.
 */
#include "mainwindow/Velmora.h"

#include "data/traject/TrajectoryFormats.h"
#include "dialogs/DiaTimeOffset.h"
#include "dialogs/DiaDetectAnomalies.h"
#include "dialogs/DiaExportASCII.h"
#include "dialogs/DiaDelayedHeave.h"
#include "dialogs/DiaImport.h"
#include "wizard/CreateFromRawWizard.h"
#include "dialogs/DiaRecordViewer.h"
#include "dialogs/DiaSettings.h"
#include "editor/TrajectoryEditWidget.h"
#include "traject/ASCII_Export.h"
#include "traject/GPX_Export.h"
#include "dialogs/DiaVTideCalculation.h"
#include "editor/TrajectManager.h"
#include "mainwindow/RecentFileHandling.h"
#include "mainwindow/VL_StatusBar.h"
#include "mainwindow/VL_ToolBar.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "traject/Creator.h"
#include "traject/EditorStartup.h"
#include "util/widgets/AboutText.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/HelpLauncher.h"
#include "util/widgets/ProgressEmitter.h"
#include "util/widgets/SettingsSave.h"
#include "util/widgets/WidgetLayout.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMenuBar>
#include <QSettings>

namespace {

// Restoring and saving the window state must use the same key, or the saved layout is not found
// again.
const QString layoutKey = QStringLiteral("Layout");

// Ends the progress display however the command leaves.
class ProgressScope
{
public:
    // Where a message box follows, callers put the scope in an inner block, so that the progress
    // display has ended before the box opens.
    explicit ProgressScope(const QString &title)
        : emitter_(Tvl::AppUtil::beginProgressSimple(title, true))
    { }
    ~ProgressScope() { Tvl::AppUtil::endProgress(); }
    // A copy would end the same progress a second time.
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

    Tvl::Util::IProgress *sink() const { return emitter_; }

private:
    Tvl::AppUtil::ProgressEmitter *emitter_;
};

// The text, and after it why, when known.
QString withReason(const QString &text, const QString &reason)
{
    // "Cannot write file a.dat" with the reason "disk full" becomes "Cannot write file a.dat: disk
    // full".
    return reason.isEmpty() ? text : text + QStringLiteral(": ") + reason;
}

} // namespace

Velmora::Velmora(QWidget *parent)
    : QMainWindow(parent)
    , manager_(new TrajectManager(this))
    , recent_(new RecentFileHandling(this))
{
    editWidget_ = new TrajectoryEditWidget(manager_, this);
    help_ = std::make_unique<Tvl::Util::HelpLauncher>(
        QCoreApplication::applicationDirPath() + QStringLiteral("/VelmoraHelp.pdf"), this);
    // Creates the named actions, the tool bar and the status bar; the lookups and connections
    // below depend on it.
    buildForm();
    Tvl::AppUtil::initProgress(this, statusBar_);
    // Both lookups go by object names given in buildForm, so a name changed there must be changed
    // here too. The submenu lands directly in front of the Save As entry.
    recent_->setUp(
        findChild<QMenu *>(QStringLiteral("menuFile")), action(QStringLiteral("actionSaveAs")));
    connect(manager_, &TrajectManager::onModified, this, &Velmora::updateTitle);
    // openFile replaces the trajectory without asking, so the question about unsaved changes has
    // to come first.
    connect(recent_, &RecentFileHandling::fileSelected, this, [this](const QString &file) {
        if (maybeSave())
            openFile(file);
    });
    connect(action(QStringLiteral("actionZoomAll")), &QAction::triggered, editWidget_,
        &TrajectoryEditWidget::zoomAll);
    connect(editWidget_, &TrajectoryEditWidget::cursorInfoChanged, statusBar_,
        &VL_StatusBar::showCursorInfo);
    setCentralWidget(editWidget_);

    QSettings stored;
    settings_.load(stored);
    Tvl::AppUtil::restoreWidgetState(this, stored, layoutKey);
    applySettings();
    // The tool bar reads which cursor action is checked, and applySettings sets those marks
    // through updateActions, so this call has to follow it.
    toolBar_->syncModes(settings_.selectionMode);
}

Velmora::~Velmora() = default;

// An unknown name gives null, so callers must pass a name that buildForm has assigned.
QAction *Velmora::action(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

// The object name is more than a label: action() finds the entry by it later, so it must be unique
// within the window.
QAction *Velmora::addAction(
    QMenu *menu, const QString &name, const QString &text, const QString &toolTip)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(name);
    if (!toolTip.isEmpty())
        a->setToolTip(toolTip);
    return a;
}

void Velmora::buildForm()
{
    resize(739, 457);
    setWindowIcon(QIcon(QStringLiteral(":/Velmora/Resources/Velmora.ico")));
    setWindowTitle(tr("Velmora Editor"));

    QMenu *file = menuBar()->addMenu(tr("File"));
    file->setObjectName(QStringLiteral("menuFile"));
    connect(addAction(file, QStringLiteral("actionNew"), tr("New"), tr("Create New Trajectory")),
        &QAction::triggered, this, &Velmora::newDocument);
    connect(addAction(
                file, QStringLiteral("actionOpen"), tr("Open..."), tr("Open Tvl Trajectory File")),
        &QAction::triggered, this, [this] {
            if (!maybeSave())
                return;
            const QString path = chooseOpenFile(tr("Select a Tarvelin trajectory File"),
                settings_.lastFolder, Tvl::Traject::formatFileFilter(1, true));
            // A cancelled file dialog leaves the path empty, which openFile turns down without a
            // message.
            openFile(path);
        });
    connect(addAction(file, QStringLiteral("actionSave"), tr("Save"), tr("Save Trajectory")),
        &QAction::triggered, this, &Velmora::save);
    connect(addAction(
                file, QStringLiteral("actionSaveAs"), tr("Save As.."), tr("Save Trajectory As..")),
        &QAction::triggered, this, &Velmora::saveAs);
    file->addSeparator();
    // Commands still to come are shown but cannot be chosen.
    connect(addAction(file, QStringLiteral("actionImport"), tr("Import..."),
                tr("Import from SBET/ASCII etc.")),
        &QAction::triggered, this, [this] { importTrajectory(); });
    connect(addAction(file, QStringLiteral("actionCreateFromRaw"), tr("Create From Raw Data..."),
                tr("Create From Raw Data Files")),
        &QAction::triggered, this, &Velmora::createFromRawData);
    file->addSeparator();
    QMenu *exportMenu = file->addMenu(tr("Export"));
    connect(addAction(exportMenu, QStringLiteral("actionExportASCII"), tr("ASCII...")),
        &QAction::triggered, this, &Velmora::exportAscii);
    connect(addAction(exportMenu, QStringLiteral("actionExportGPX"), tr("GPX...")),
        &QAction::triggered, this, &Velmora::exportGpx);
    file->addSeparator();
    connect(addAction(file, QStringLiteral("actionExit"), tr("Exit"), tr("Quit Program")),
        &QAction::triggered, this, &QWidget::close);

    QMenu *edit = menuBar()->addMenu(tr("Edit"));
    QAction *undoAction = addAction(edit, QStringLiteral("actionUndo"), tr("Undo"));
    connect(undoAction, &QAction::triggered, this, &Velmora::undo);
    edit->addSeparator();
    connect(addAction(
                edit, QStringLiteral("actionCalculateWaterlevel"), tr("Calculate Virtual Tide...")),
        &QAction::triggered, this, &Velmora::calculateVirtualTide);
    connect(addAction(edit, QStringLiteral("actionDetectAnomalies"), tr("Detect Anomalies...")),
        &QAction::triggered, this, &Velmora::detectAnomalies);
    connect(addAction(edit, QStringLiteral("actionResetToOriginal"), tr("Reset to Original")),
        &QAction::triggered, this, &Velmora::resetToOriginal);
    connect(addAction(edit, QStringLiteral("actionAddTimeOffset"), tr("Apply Time Offset...")),
        &QAction::triggered, this, &Velmora::applyTimeOffset);
    connect(addAction(edit, QStringLiteral("actionApplyDelayedHeaveCorrection"),
                tr("Apply Delayed Heave Correction...")),
        &QAction::triggered, this, &Velmora::applyDelayedHeave);
    connect(addAction(
                edit, QStringLiteral("actionZeroAllPitchRollHeave"), tr("Zero All Pitch/Roll/Heave...")),
        &QAction::triggered, this, [this] {
            // Without motion records there is nothing to zero, so the user is not asked.
            if (!manager_->trajectory().motions.empty()
                && askYesNo(tr("Set All Pitch/Roll/Heave Values to zero?\n[Note this will not "
                               "recalculate any positions and this can not be undone.]")))
                manager_->zeroPitchRollHeave();
        });
    edit->addSeparator();
    QAction *settingsAction = addAction(edit, QStringLiteral("actionSettings"), tr("Settings..."));
    connect(settingsAction, &QAction::triggered, this, &Velmora::editEditorSettings);

    QMenu *view = menuBar()->addMenu(tr("View"));
    QMenu *cursorMenu = view->addMenu(tr("Cursor Mode"));
    cursorGroup_ = new QActionGroup(this);
    QMenu *selectionMenu = view->addMenu(tr("Cursor Selection Mode"));
    selectionGroup_ = new QActionGroup(this);
    // Makes one checkable mode entry. The group keeps its modes exclusive and reports the user's
    // choice, and modeValues_ holds the number behind each action. A number has a meaning only
    // together with its group: 2 is Reject among the cursor modes but Polygon among the selection
    // modes.
    const auto modeAction = [this](QMenu *menu, QActionGroup *group, const char *name,
                                const QString &text, int value) {
        QAction *a = addAction(menu, QString::fromLatin1(name), text);
        a->setCheckable(true);
        group->addAction(a);
        modeValues_[a] = value;
        return a;
    };
    // Starts with null pointers; the members are filled as the menus are built, and the last of
    // them must be set before the tool bar is constructed below.
    VL_ToolBar::Actions bar {};
    bar.pan = modeAction(cursorMenu, cursorGroup_, "actionCursorPan", tr("Pan"), 0);
    bar.interpolate
        = modeAction(cursorMenu, cursorGroup_, "actionCursorInterpolate", tr("Interpolate"), 3);
    bar.accept = modeAction(cursorMenu, cursorGroup_, "actionCursorAccept", tr("Accept"), 1);
    bar.reject = modeAction(cursorMenu, cursorGroup_, "actionCursorReject", tr("Reject"), 2);
    bar.waterline
        = modeAction(cursorMenu, cursorGroup_, "actionCursorWaterline", tr("Waterline"), 5);
    // These three values must equal those VL_ToolBar gives its selection button, since syncModes
    // passes settings_.selectionMode straight to it.
    bar.polygon
        = modeAction(selectionMenu, selectionGroup_, "actionSelectionPolygon", tr("Polygon"), 2);
    bar.lasso = modeAction(selectionMenu, selectionGroup_, "actionSelectionLasso", tr("Lasso"), 1);
    bar.rectangle = modeAction(
        selectionMenu, selectionGroup_, "actionSelectionRectangle", tr("Rectangle"), 3);
    // The triggered signal follows a choice by the user and not a call of setChecked, so
    // updateActions can set the check marks without running these slots.
    connect(cursorGroup_, &QActionGroup::triggered, this, &Velmora::onCursorMode);
    connect(selectionGroup_, &QActionGroup::triggered, this, &Velmora::onSelectionMode);
    bar.zoomAll = addAction(view, QStringLiteral("actionZoomAll"), tr("Zoom All"));
    view->addSeparator();
    connect(addAction(view, QStringLiteral("actionInspectRecords"), tr("Inspect Records...")),
        &QAction::triggered, this, [this] {
            // The viewer is modal and is given the manager's own trajectory, so it lives only as
            // long as this call.
            DiaRecordViewer viewer(manager_->trajectory(), this);
            viewer.exec();
        });

    QMenu *help = menuBar()->addMenu(tr("Help"));
    QAction *contents = addAction(help, QStringLiteral("actionHelp"), tr("Contents..."));
    contents->setShortcut(QKeySequence(Qt::Key_F1));
    connect(contents, &QAction::triggered, this, &Velmora::showHelp);
    connect(addAction(help, QStringLiteral("actionAbout"), tr("About...")), &QAction::triggered,
        this, [this] { Tvl::AppUtil::showAboutBox(Tvl::AppUtil::aboutText(), this); });

    bar.settings = settingsAction;
    bar.undo = undoAction;
    // Icons of the actions that have one.
    const std::pair<const char *, const char *> icons[] = { { "actionUndo", "edit-undo-7" }, { "actionSettings", "system-settings" }, { "actionCursorPan", "Cursor" }, { "actionCursorInterpolate", "tools-wizard-2" }, { "actionCursorAccept", "dialog-apply" }, { "actionCursorReject", "dialog-close" }, { "actionCursorWaterline", "Waterline" }, { "actionSelectionPolygon", "Polygon" }, { "actionSelectionLasso", "Lasso" }, { "actionSelectionRectangle", "square" }, { "actionZoomAll", "zoom-fit-best-3" } };
    // Actions are found by name, so the loop has to come after the last of them was added, and
    // each name in the table must belong to an action.
    for (const auto &[name, icon] : icons)
        action(QString::fromLatin1(name))
            ->setIcon(QIcon(QStringLiteral(":/Velmora/Resources/") + QString::fromLatin1(icon)
                + QStringLiteral(".png")));
    toolBar_ = new VL_ToolBar(bar, this);
    addToolBar(toolBar_);
    statusBar_ = new VL_StatusBar(this);
    setStatusBar(statusBar_);
}

// Hands settings_ on to the plots and the manager. It runs at start, after the settings dialog and
// before a creation from raw data, so a setting that either of them needs belongs here.
void Velmora::applySettings()
{
    // An unreadable configuration gives the reference system of an empty one.
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    configuration.loadFromFile(settings_.surveyConfigFile);
    editWidget_->setCursorMode(settings_.cursorMode, settings_.selectionMode);
    manager_->setCrs(configuration.geodeticSettings.getCRSDef());
    editWidget_->setMapCRS(configuration.geodeticSettings.getCRSDef());
    editWidget_->setMapSource(settings_.mapServiceId);
    // Carries only the limits for splitting into sections. Sections that already exist are dealt
    // with by editEditorSettings, which asks before it has them created again.
    SectionSettings s;
    s.splitOnFileId = settings_.splitOnFileId;
    s.splitOnVertexCount = settings_.splitOnVertexCount;
    s.splitOnTimeGap = settings_.splitOnTimeGap;
    s.maxVertexCount = settings_.maxVertexCount;
    s.maxTimeGap = settings_.maxTimeGap;
    manager_->setSectionSettings(s);
    updateActions();
}

// Brings the undo entry and the mode check marks in line with the manager and settings_. If the
// manager's undo text is "Reject", the entry reads "Undo - Reject"; an empty text leaves plain
// "Undo".
void Velmora::updateActions()
{
    QAction *undoAction = action(QStringLiteral("actionUndo"));
    undoAction->setEnabled(manager_->canUndo());
    const QString text = manager_->undoText();
    undoAction->setText(text.isEmpty() ? tr("Undo") : tr("Undo") + QStringLiteral(" - ") + text);
    for (const auto &[a, value] : modeValues_) {
        // The two groups use overlapping numbers, so each action is compared only with the setting
        // of its own group.
        if (a->actionGroup() == cursorGroup_)
            a->setChecked(value == settings_.cursorMode);
        else
            a->setChecked(value == settings_.selectionMode);
    }
}

// Runs on each onModified signal of the manager. The undo entry is refreshed along with the title,
// because a change can alter both.
void Velmora::updateTitle()
{
    setWindowModified(manager_->isModified());
    const QString name = manager_->fileName().isEmpty()
        ? tr("Untitled")
        : QFileInfo(manager_->fileName()).fileName();
    // Qt replaces the [*] mark with its sign for unsaved changes while the window is marked
    // modified, and with nothing otherwise.
    setWindowTitle(name + QStringLiteral("[*] - ") + QCoreApplication::applicationName());
    updateActions();
}

void Velmora::onCursorMode(QAction *a)
{
    // modeValues_ has an entry for each action of the group, as modeAction fills both together.
    settings_.cursorMode = modeValues_[a];
    editWidget_->setCursorMode(settings_.cursorMode, settings_.selectionMode);
}

void Velmora::onSelectionMode(QAction *a)
{
    settings_.selectionMode = modeValues_[a];
    // The edit widget takes both modes in one call, so the unchanged cursor mode is passed along.
    editWidget_->setCursorMode(settings_.cursorMode, settings_.selectionMode);
}

// Shows the window first, so that dialogs and progress appear over it, and then follows the
// start-up file if there is one. An existing trajectory file takes precedence over raw files; a
// start-up file that is absent or cannot be read leaves an empty editor.
void Velmora::startUp(const QString &startupFile)
{
    show();
    if (startupFile.isEmpty() || !QFileInfo::exists(startupFile))
        return;
    Tvl::Traject::EditorStartup startup;
    if (!startup.readFrom(startupFile))
        return;
    settings_.surveyConfigFile = startup.surveyConfig;
    settings_.rawFiles = startup.rawFiles;
    if (QFileInfo::exists(startup.trajectoryFile)) {
        // The program's own format is opened directly, while any other file goes through the
        // import dialog with its path filled in.
        if (startup.isOwnTrajectoryFile())
            openFile(startup.trajectoryFile);
        else
            importTrajectory(startup.trajectoryFile);
    } else if (!settings_.rawFiles.isEmpty()) {
        // The wizard is constructed from settings_, which by now holds the raw files and the
        // configuration named in the start-up file.
        createFromRawData();
    }
}

bool Velmora::openFile(const QString &path)
{
    // The file already open is read again only if it has changes. After a Discard in maybeSave the
    // manager still counts as modified, so the file is reloaded from disk; after a Save it does
    // not, and nothing needs reading.
    if (path.isEmpty() || (path == manager_->fileName() && !manager_->isModified()))
        return false;
    bool loaded = false;
    {
        ProgressScope progress(tr("Loading File..."));
        loaded = manager_->load(path, progress.sink());
    }
    // The list of recent files and the last folder are updated only after a successful load, so a
    // bad path enters neither.
    if (!loaded) {
        showCritical(QString(),
            withReason(tr("Unable to read trajectory file %1").arg(QDir::toNativeSeparators(path)),
                manager_->readError()));
        return false;
    }
    recent_->addFile(manager_->fileName());
    settings_.lastFolder = QFileInfo(path).absolutePath();
    // A load can succeed and still be incomplete. The counts then tell the user how much is gone,
    // and save uses the same check to avoid overwriting the file unasked.
    const Tvl::Traject::ReadCheck &check = manager_->loadCheck();
    if (!check.isComplete()) {
        showWarning(tr("The trajectory file %1 is damaged: %2 of %3 positions and %4 of %5 "
                       "attitude records could be read.\nSave asks for a file name, so that the "
                       "file is only replaced when you choose it.")
                        .arg(QDir::toNativeSeparators(path))
                        .arg(check.foundPositions)
                        .arg(check.announcedPositions)
                        .arg(check.foundMotions)
                        .arg(check.announcedMotions));
    }
    return true;
}

QString Velmora::writeFailure(const QString &path, const QString &reason) const
{
    return withReason(tr("Cannot write file %1").arg(QDir::toNativeSeparators(path)), reason);
}

bool Velmora::save()
{
    // Without a name there is no target, and after an incomplete load writing back would replace
    // the damaged file with even less than it may hold; both cases go through the file dialog.
    if (manager_->fileName().isEmpty() || !manager_->loadCheck().isComplete())
        return saveAs();
    bool saved = false;
    QString reason;
    {
        ProgressScope progress(tr("Saving File..."));
        // No path is passed, so the manager's current file is the target, which is also the name
        // used in the failure message.
        saved = manager_->save(progress.sink(), QString(), &reason);
    }
    if (!saved) {
        showCritical(QString(), writeFailure(manager_->fileName(), reason));
        return false;
    }
    recent_->addFile(manager_->fileName());
    return true;
}

// Returns false both when the dialog is cancelled and when writing fails, so maybeSave stops the
// command that was about to replace the trajectory.
bool Velmora::saveAs()
{
    // For a trajectory without a name the last part is empty, and the proposal is just the folder
    // with a slash.
    const QString proposal
        = settings_.lastFolder + QLatin1Char('/') + QFileInfo(manager_->fileName()).fileName();
    const QString path = chooseSaveFile(
        tr("Save Tarvelin Trajectory"), proposal, Tvl::Traject::formatFileFilter(1, true));
    if (path.isEmpty())
        return false;
    bool saved = false;
    QString reason;
    {
        ProgressScope progress(tr("Saving File..."));
        saved = manager_->save(progress.sink(), path, &reason);
    }
    if (!saved) {
        showCritical(QString(), writeFailure(path, reason));
        return false;
    }
    recent_->addFile(path);
    settings_.lastFolder = QFileInfo(path).absolutePath();
    return true;
}

void Velmora::newDocument()
{
    if (maybeSave())
        manager_->clear();
}

void Velmora::resetToOriginal()
{
    if (manager_->trajectory().positions.empty())
        return;
    if (askYesNo(tr("Reset all flags, modifications and detected Anomalies of the trajectory?")))
        manager_->resetAll();
}

void Velmora::undo()
{
    if (manager_->canUndo())
        manager_->undo();
}

// Builds the calculation's settings from the stored ones, converting the set of qualities to its
// element type. Calculation, import and creation all start from here, so they use the same values.
Tvl::Traject::VTideSettings Velmora::vtideSettings() const
{
    Tvl::Traject::VTideSettings vtide;
    vtide.acceptedQualities = std::set<int>(
        settings_.vtideAcceptedQuality.begin(), settings_.vtideAcceptedQuality.end());
    vtide.filterLength = settings_.vtideFilterPeriod;
    return vtide;
}

void Velmora::calculateVirtualTide()
{
    Tvl::Traject::VTideSettings vtide = vtideSettings();
    if (!editVTideSettings(vtide))
        return;
    // Stored only after the dialog was accepted, and before the calculation, so the choice is kept
    // for the next import or creation whatever the calculation yields.
    settings_.vtideAcceptedQuality
        = std::set<int32_t>(vtide.acceptedQualities.begin(), vtide.acceptedQualities.end());
    settings_.vtideFilterPeriod = vtide.filterLength;
    ProgressScope progress(tr("Calculating Virtual Tide"));
    manager_->calculateVirtualTide(vtide, progress.sink());
}

void Velmora::detectAnomalies()
{
    // The dialog works on a copy, so cancelling leaves the stored detection settings as they were.
    Tvl::Traject::AnomalyDetection detection = settings_.anomalyDetection;
    if (!editAnomalyDetection(detection))
        return;
    settings_.anomalyDetection = detection;
    int found = 0;
    {
        ProgressScope progress(tr("Detecting Anomalies..."));
        found = manager_->detectAnomalies(detection, progress.sink());
    }
    showInformation(found > 0 ? tr("There were ") + QString::number(found)
                + tr(" anomalies detected.\nCheck the Anomaly List for more details.")
                              : tr("There were no anomalies detected."));
}

void Velmora::exportAscii()
{
    Tvl::Decode::Fmt::FormatDef format;
    QString path;
    if (!chooseAsciiExport(format, path))
        return;
    // The coordinates are exported with the manager's grid reference system, as in exportGpx.
    Tvl::Traject::ASCII_Export exporter(format, manager_->gridCrs());
    reportExport(path, [&](Tvl::Util::IProgress *sink) {
        return exporter.exportFile(manager_->trajectory(), path, sink);
    }, tr("Exporting ASCII File..."));
}

// Fills format and path only when the dialog is accepted; on false the caller must not use them.
bool Velmora::chooseAsciiExport(Tvl::Decode::Fmt::FormatDef &format, QString &path)
{
    DiaExportASCII dialog(settings_.projectFolder, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    format = dialog.format();
    path = dialog.fileName();
    return true;
}

// Runs an export under a progress display and reports the result. The function is called before
// this method returns, so the lambdas passed in can hold references to the caller's exporter and
// path.
void Velmora::reportExport(const QString &path,
    const std::function<bool(Tvl::Util::IProgress *)> &run, const QString &progressText)
{
    bool written = false;
    {
        ProgressScope progress(progressText);
        written = run(progress.sink());
    }
    if (written)
        showInformation(tr("Exported trajectory to file:") + path);
    else
        showCritical(QString(), tr("Export failed, file could not be written."));
}

void Velmora::exportGpx()
{
    const QString path = chooseSaveFile(QStringLiteral("Select a GPX filename to save trajectory to"),
        lastGpxFile_, QStringLiteral("GPX File (*.gpx)"));
    if (path.isEmpty())
        return;
    // Remembered before the export runs, so the next dialog proposes this name even if writing
    // fails.
    lastGpxFile_ = path;
    // The grid the positions are in, not a reference system chosen since.
    Tvl::Traject::GPX_Export exporter(manager_->gridCrs());
    reportExport(path, [&](Tvl::Util::IProgress *sink) {
        return exporter.exportFile(manager_->trajectory(), path, sink);
    }, tr("Exporting GPX File..."));
}

void Velmora::applyTimeOffset()
{
    // askTimeOffset writes the value only when its dialog is accepted, and shiftTime is reached
    // only then.
    double seconds = 0.0;
    if (askTimeOffset(seconds))
        manager_->shiftTime(seconds);
}

// Returns true when the current trajectory may be replaced or closed: it has no changes, they were
// saved, or the user gave them up. A failed save or a cancelled file dialog counts as a refusal,
// so no changes are lost that the user meant to keep.
bool Velmora::maybeSave()
{
    if (!manager_->isModified())
        return true;
    switch (askSaveChanges()) {
    case QMessageBox::Save:
        return save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void Velmora::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open, and neither layout nor settings are written.
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    QSettings stored;
    Tvl::AppUtil::saveWidgetState(this, stored, layoutKey);
    settings_.save(stored);
    // A failure to store the settings is shown to the user but does not stop the window from
    // closing.
    Tvl::AppUtil::saveSettingsOrTell(
        stored, [this](const QString &text) { showCritical(QString(), text); });
    event->accept();
}

QMessageBox::StandardButton Velmora::askSaveChanges()
{
    return QMessageBox::warning(this, tr("Application"),
        tr("The trajectory has been modified.\nDo you want to save your changes?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
}

// Closing the box without an answer counts as No, so the action asked about is not carried out.
bool Velmora::askYesNo(const QString &text)
{
    return QMessageBox::question(this, QString(), text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

// Returns an empty string when the user cancels; chooseSaveFile does the same, and callers take
// that as the sign to stop.
QString Velmora::chooseOpenFile(const QString &title, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(this, title, folder, filter);
}

QString Velmora::chooseSaveFile(
    const QString &title, const QString &proposal, const QString &filter)
{
    return QFileDialog::getSaveFileName(this, title, proposal, filter);
}

void Velmora::showCritical(const QString &title, const QString &text)
{
    QMessageBox::critical(this, title, text);
}

void Velmora::showWarning(const QString &text)
{
    QMessageBox::warning(this, QString(), text);
}

// The caller's settings are overwritten only on acceptance, a rule the other dialog wrappers with
// an output argument follow too.
bool Velmora::editVTideSettings(Tvl::Traject::VTideSettings &settings)
{
    DiaVTideCalculation dialog(settings, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.settings();
    return true;
}

bool Velmora::editSettings(EditorSettings &settings)
{
    DiaSettings dialog(settings, settings.lastFolder, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.settings();
    return true;
}

void Velmora::editEditorSettings()
{
    // A copy is edited so that the old values remain for the comparison below.
    EditorSettings edited = settings_;
    if (!editSettings(edited))
        return;
    // Must be worked out before settings_ is replaced. A new maxTimeGap, for example, sets it,
    // while a change of the map service alone does not and brings up no question.
    const bool sectionsChanged = edited.splitOnFileId != settings_.splitOnFileId
        || edited.splitOnVertexCount != settings_.splitOnVertexCount
        || edited.splitOnTimeGap != settings_.splitOnTimeGap
        || edited.maxVertexCount != settings_.maxVertexCount
        || edited.maxTimeGap != settings_.maxTimeGap;
    settings_ = edited;
    // Gives the manager the new section limits, which have to be in place before recreateSections
    // runs.
    applySettings();
    if (sectionsChanged && !manager_->trajectory().positions.empty()
        && askYesNo(tr("The creation settings were modified, do you want to re-create the "
                       "sections?"))) {
        ProgressScope progress(tr("Creating Sections"));
        manager_->recreateSections(progress.sink());
    }
}

std::shared_ptr<std::vector<Tvl::Decode::DelayedHeave::DelayedHeaveSample>>
Velmora::chooseDelayedHeave()
{
    DiaDelayedHeave dialog(manager_->trajectory(), this);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // The caller shares ownership of the samples, so they outlive the dialog; a null pointer means
    // that there is nothing to apply.
    return dialog.heaveData();
}

void Velmora::applyDelayedHeave()
{
    const auto heave = chooseDelayedHeave();
    if (!heave)
        return;
    // The manager returns the number of positions and how many of them it could not process; the
    // user hears about it only if the second is above zero.
    const auto [positions, unprocessed] = manager_->applyDelayedHeave(*heave);
    if (unprocessed > 0)
        showCritical(tr("Apply Delayed Heave"),
            tr("From the ") + QString::number(positions) + tr(" positions there are ")
                + QString::number(unprocessed) + tr(" that could not be processed."));
}

bool Velmora::chooseImport(const QString &path, Tvl::MbeProc::TrajectorySettings &settings)
{
    DiaImport dialog(this);
    // The dialog is filled in only with a path that names a real file, not a folder; the menu
    // command comes without a path and starts with an empty dialog.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        dialog.setTrajectoryFile(path);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.trajectorySettings();
    return true;
}

void Velmora::importTrajectory(const QString &path)
{
    // Asked before the dialog opens, because a successful import replaces the current trajectory.
    if (!maybeSave())
        return;
    Tvl::MbeProc::TrajectorySettings settings;
    if (!chooseImport(path, settings))
        return;
    bool imported = false;
    {
        ProgressScope progress(tr("Importing..."));
        imported = manager_->importTrajectory(settings, progress.sink());
        if (imported) {
            // Import and tide calculation share one progress display, so only its text changes
            // between the two steps. The sink may be null and is tested first.
            if (progress.sink())
                progress.sink()->setText(tr("Calculating Virtual Tide"));
            // An imported trajectory gets its virtual tide at once, with the stored settings and
            // without opening their dialog.
            manager_->calculateVirtualTide(vtideSettings(), progress.sink());
        }
    }
    // Shown after the inner block, when the progress display has ended.
    if (!imported)
        showCritical(QString(),
            withReason(tr("Cannot import file %1").arg(QDir::toNativeSeparators(settings.file)),
                manager_->readError()));
}

bool Velmora::chooseCreation(sCreateFromRawData &data)
{
    CreateFromRawWizard wizard(settings_, this);
    if (wizard.exec() != QDialog::Accepted)
        return false;
    data = wizard.data();
    return true;
}

// Creates a trajectory from raw files in a fixed order: ask about changes, run the wizard, load
// the configuration, store the choices, apply them and only then create. Each step before the
// storing can stop the command with settings_ unchanged.
void Velmora::createFromRawData()
{
    if (!maybeSave())
        return;
    sCreateFromRawData chosen;
    if (!chooseCreation(chosen))
        return;
    auto configuration = std::make_shared<Tvl::SurveyConfig::SurveyConfiguration>();
    // Tested before anything is stored, so a configuration that cannot be loaded does not replace
    // the one in settings_.
    if (!configuration->loadFromFile(chosen.surveyConfigFile)) {
        showCritical(tr("Trajectory Creation"), tr("Unable to load Survey Configuration."));
        return;
    }
    // From here on the choices are kept, even if the creation is cancelled or fails. The creation
    // itself reads the tide values back through vtideSettings.
    settings_.surveyConfigFile = chosen.surveyConfigFile;
    settings_.selectedVehicleId = chosen.vehicleId;
    settings_.vtideFilterPeriod = chosen.filterPeriod;
    settings_.vtideAcceptedQuality = chosen.acceptedQualities;
    settings_.rawFiles = chosen.files;
    // back() needs at least one element; without files the last folder stays as it was.
    if (!chosen.files.isEmpty())
        settings_.lastRawFolder = QFileInfo(chosen.files.back()).absolutePath();
    // Loads the chosen configuration's reference system into the manager and the map before any
    // position is created.
    applySettings();
    int code = 0;
    {
        ProgressScope progress(tr("Creating Trajectory Data"));
        code = manager_->createFromRawData(
            configuration, chosen.vehicleId, chosen.files, vtideSettings(), progress.sink());
    }
    const QString title = tr("Trajectory Creation");
    switch (code) {
    // The user stopped it, so there is no message, and the checks for an empty result are skipped.
    case Tvl::Traject::Creator::Cancelled:
        return;
    case Tvl::Traject::Creator::NoConfiguration:
    case Tvl::Traject::Creator::NoCrs:
    case Tvl::Traject::Creator::NoFiles:
    case Tvl::Traject::Creator::NoVehicle:
    case Tvl::Traject::Creator::NoComputationSettings: {
        // The code itself is the index, so the texts must stand in the numeric order of the
        // Creator codes, with the empty entry at 0. A new code needs both a case above and a text
        // here.
        const QString messages[] = { QString(), tr("Please Check Survey Configuration"),
            tr("No CRS defined. Please Check Survey Configuration"), tr("No Input Files"),
            tr("No vehicle found. Please Check Survey Configuration"),
            tr("No Computation Settings found. Please Check Survey Configuration") };
        showCritical(title, tr("An Error occurred:") + messages[code]);
        return;
    }
    default:
        break;
    }
    // A run without an error code can still yield nothing usable. Only a result with both
    // positions and attitude data is marked as modified here; otherwise the user is pointed to the
    // configuration.
    if (manager_->trajectory().positions.empty())
        showCritical(title, tr("The created trajectory contains no positions. Please check the "
                               "computation configuration."));
    else if (manager_->trajectory().motions.empty())
        showCritical(title, tr("The created trajectory contains no attitude data. Please check "
                               "the computation configuration."));
    else
        manager_->markModified(TrajectManager::ChangedAll);
    // What was made of a file cut while it was read ends where the file now ends.
    if (!manager_->createWarnings().isEmpty())
        showWarning(tr("Files that changed while they were read, used only up to the change:\n")
            + manager_->createWarnings().join(QLatin1Char('\n')));
}

void Velmora::showHelp()
{
    // An empty message means that the help was opened; otherwise it holds the text to show.
    const QString message = Tvl::Util::HelpLauncher::failureMessage(
        help_->showTopic(QString()), help_->documentPath());
    if (!message.isEmpty())
        showCritical(QCoreApplication::applicationName(), message);
}

bool Velmora::editAnomalyDetection(Tvl::Traject::AnomalyDetection &settings)
{
    // The dialog starts from the values passed in, so the last accepted detection settings are
    // proposed again.
    DiaDetectAnomalies dialog(settings, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.settings();
    return true;
}

void Velmora::showInformation(const QString &text)
{
    QMessageBox::information(this, QString(), text);
}

bool Velmora::askTimeOffset(double &seconds)
{
    // On cancel seconds keeps the caller's value, and the false result keeps it from being
    // applied.
    DiaTimeOffset dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    seconds = dialog.offsetSeconds();
    return true;
}
