#include "mainwindow/Orvix.h"

#include "acquisition/drivers/DriverMessage.h"
#include "acquisition/formatting/Control.h"
#include "acquisition/items/AlertStatus.h"
#include "acquisition/items/EsProcSettingsChangeRequest.h"
#include "acquisition/items/LinePlanning.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/timing/ClockAccess.h"
#include "acquisition/widgets/OnlineWidget.h"
#include "data/results/FixResult.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "decode/files/FileTypes.h"
#include "display/DiaManageDisplaySet.h"
#include "display/DiaNewDisplay.h"
#include "display/DisplayHandling.h"
#include "display/DisplayToolBar.h"
#include "displays/echosounder/DiaESBlocking.h"
#include "export/RawDataExportCommand.h"
#include "lineplanning/DiaGeoLocators.h"
#include "lineplanning/DiaLinePlanning.h"
#include "lineplanning/GeoLocatorCommands.h"
#include "lineplanning/GeoLocatorFile.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "lineplanning/LinePlanningHandling.h"
#include "logging/Logger.h"
#include "logging/UnclosedRecordings.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/FileDialogChooser.h"
#include "mainwindow/FixResultFollowUp.h"
#include "mainwindow/GlobalSettingsCheck.h"
#include "mainwindow/HostEnvironment.h"
#include "mainwindow/InterfacingCheck.h"
#include "mainwindow/ModuleHooks.h"
#include "mainwindow/RawRecordOrderRepair.h"
#include "mainwindow/RecordActionLook.h"
#include "mainwindow/ReplayConfigCache.h"
#include "mainwindow/SessionChecks.h"
#include "mainwindow/SingleInstance.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/SurveyConfigEditor.h"
#include "mainwindow/WindowTitle.h"
#include "mainwindow/clock/DiaClockSync.h"
#include "mainwindow/config/BlockingChange.h"
#include "mainwindow/config/SurveyConfigSources.h"
#include "mainwindow/preferences/DiaSettings.h"
#include "mainwindow/templates/DiaNewSurveyConfig.h"
#include "mainwindow/templates/SurveyConfigTemplateList.h"
#include "math/IGeoTransform.h"
#include "math/Point3D.h"
#include "modules/ASCIILogger.h"
#include "modules/AlertHandling.h"
#include "modules/Automation.h"
#include "modules/DelayedHeaveLogger.h"
#include "modules/Dredging.h"
#include "modules/FixGenerator.h"
#include "modules/IExternalProcess.h"
#include "modules/LineOffsetHandling.h"
#include "modules/ModuleContainer.h"
#include "modules/ObjectDetection.h"
#include "modules/RemotingHandling.h"
#include "modules/ResultHandling.h"
#include "modules/TargetHandling.h"
#include "modules/alerts/DiaAlertSetup.h"
#include "modules/customitems/DiaSetupItemOperations.h"
#include "modules/datahandling/DataHandling.h"
#include "modules/driverhandling/DriverHandling.h"
#include "modules/ntrip/NTripProcess.h"
#include "onlinegrid/GridFillDefaults.h"
#include "onlinegrid/GridHandling.h"
#include "planning/widgets/ShortcutsDialog.h"
#include "platform/singleinstance/NamedMutex.h"
#include "platform/systemclock/SystemClock.h"
#include "shared/SurveyConfigFromMessage.h"
#include "surveyconfig/settings/LegacyAlertImport.h"
#include "surveyconfig/systems/SystemBase.h"
#include "surveyconfig/validation/ConfigValidator.h"
#include "surveyconfig/vehicle/Vehicle.h"
#include "surveyconfig/widgets/SurveyConfigReportGenerator.h"
#include "tools/DiaBarCheck.h"
#include "tools/DiaCalibrate.h"
#include "util/FilePaths.h"
#include "util/FolderSpy.h"
#include "util/StandardFolders.h"
#include "util/UserAndMachine.h"
#include "util/widgets/AboutboxToSystemMenu.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/AppStartup.h"
#include "util/widgets/HelpLauncher.h"
#include "util/widgets/MessageBoxPrompt.h"
#include "util/widgets/SessionEndClose.h"
#include "util/widgets/SettingsSave.h"
#include "util/widgets/WidgetLayout.h"
#include "util/widgets/WidgetUtils.h"
#include "viewers/DiaTvlPosViewer.h"
#include "viewers/DiaTvlRawViewer.h"
#include "widgets/QClickableLabel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QSysInfo>
#include <QDesktopServices>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScopeGuard>
#include <QSessionManager>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <tuple>

using namespace Tvl;
using Tvl::OrvixShared::GlobalSettings;
using Tvl::OrvixShared::OrvixMessage;
using Tvl::OrvixShared::RemotingSettings;
using Tvl::SurveyConfig::SurveyConfiguration;

namespace {

// Changes of these parts are major: they raise the configuration id.
constexpr uint32_t majorChanges
    = 0x1 | 0x2 | 0x4 | 0x100 | 0x200 | 0x400 | 0x800 | 0x1000 | 0x10000;
constexpr uint32_t allChanges = 0xFFFFFFFFu;

const QString layoutGroup = QStringLiteral("Layout");
const QString helpDocumentName = QStringLiteral("OrvixHelp.pdf");
const QString sequenceNumberKey = QStringLiteral("NextLogFileSequenceNumber");
// What the storage folder would hold: without one, none is started (one in use runs on).
const QString noFolderWriters
    = QStringLiteral("recordings, delayed heave files and the online grid get no new file");

// The main window keeps its own geometry (as Qt's bytes), tool bars, docks, the status bar's
// fields and named splitters.
AppUtil::WidgetLayout mainWindowLayout(QMainWindow *window)
{
    return AppUtil::WidgetLayout(
        window, AppUtil::WidgetLayout::GroupedKeys, AppUtil::WidgetLayout::WidgetOnly, true);
}

// The pictures of the actions that carry one: the off state, and the on state of checkable ones.
struct ActionIcon {
    const char *action;
    const char *off;
    const char *on;
};
constexpr ActionIcon actionIcons[] = {
    { "actionNew_Survey_Config", "document-new-3.png", nullptr },
    { "actionOpen_Survey_Config", "document-open-7.png", nullptr },
    { "actionSave_Survey_Config_As", "document-save-as-6.png", nullptr },
    { "actionOnline", "disconnect.png", "connect.png" },
    { "actionRecording", "media-record.png", "media-playback-stop-2.png" },
    { "actionPause_Recording", "media-playback-pause.png", nullptr },
    { "actionSplitManually", "split.png", nullptr },
    { "actionManualFix", "Fixing.png", nullptr },
    { "actionCustomItems", "Items.png", nullptr },
    { "actionReverseActiveLine", "Reverse.png", nullptr },
    { "actionGlobal_Settings", "preferences-system-2.png", nullptr },
    { "actionClockSync", "Clock.png", nullptr },
};

QIcon actionIcon(const ActionIcon &entry)
{
    const QString folder = QStringLiteral(":/Orvix/Resources/");
    QIcon icon;
    icon.addFile(folder + QLatin1String(entry.off), QSize(), QIcon::Normal, QIcon::Off);
    if (entry.on)
        icon.addFile(folder + QLatin1String(entry.on), QSize(), QIcon::Normal, QIcon::On);
    return icon;
}

void setActionIcons(const QObject &window)
{
    for (const ActionIcon &entry : actionIcons)
        if (auto *action = window.findChild<QAction *>(QLatin1String(entry.action)))
            action->setIcon(actionIcon(entry));
}

OrvixSetup setupFromCommandLine()
{
    const ReplayConfigCache replayCache;
    OrvixSetup setup;
    setup.startup = CommandLine(replayCache).read(QCoreApplication::arguments());
    return setup;
}

// Tool windows are made once; asking again brings the one there is to the front.
void bringToFront(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
    window.setFocus();
}

} // namespace

Orvix::Orvix(QWidget *parent)
    : Orvix(setupFromCommandLine(), parent)
{ }

Orvix::Orvix(OrvixSetup setup, QWidget *parent)
    : QMainWindow(parent)
    , m_modules(new ModuleContainer(this))
    , m_instanceMutexFolder(setup.instanceMutexFolder)
    , m_plannedLinesFile(setup.plannedLinesFile)
    , m_shortcutFile(setup.shortcutFile)
    , m_startup(std::move(setup.startup))
    , m_sessionEnd(std::make_unique<AppUtil::SessionEndClose>(
          [this] { closeWindows(); }, [] { return AppUtil::isProgressActive(); }))
    , m_prompt(std::move(setup.prompt))
    , m_files(std::move(setup.files))
    , m_host(std::move(setup.host))
{
    if (!m_prompt)
        m_prompt = std::make_shared<Tvl::Util::MessageBoxPrompt>(this);
    m_prompt = std::make_shared<AppUtil::SessionEndPrompt>(m_prompt, *m_sessionEnd);
    if (!m_files)
        m_files = std::make_shared<FileDialogChooser>(this);
    if (!m_host)
        m_host = std::make_shared<HostEnvironment>();
    m_checks = std::make_unique<SessionChecks>(m_prompt, m_host);

    setObjectName(QStringLiteral("Orvix"));
    buildForm();
    // The timed save runs in the logger's thread: its failure shows where the user looks.
    connect(&GridHandling::instance(), &GridHandling::saveFailed, this,
        [this](const QString &text) { statusBar()->showMessage(text); });
    AppUtil::initProgress(this);

    const QString helpDocument = setup.helpDocument.isEmpty()
        ? QCoreApplication::applicationDirPath() + QLatin1Char('/') + helpDocumentName
        : setup.helpDocument;
    m_help = new Util::HelpLauncher(helpDocument, this, std::move(setup.helpOpener));
    AppUtil::addAboutToSystemMenu(QStringList(), this, std::move(setup.aboutPresenter));

    createModules();

    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager &) { endSession(); });
    }
    connect(m_onlineAction, &QAction::triggered, this, &Orvix::onOnline);
    connect(m_recordAction, &QAction::triggered, this, &Orvix::onRecording);
    connect(m_pauseAction, &QAction::triggered, this, &Orvix::onPauseRecording);
    connect(m_splitAction, &QAction::triggered, this, &Orvix::onSplitManually);
    connect(m_manualFixAction, &QAction::triggered, this, &Orvix::onManualFix);
    // The NTRIP client program, started and stopped from its menu action.
    auto *client = new NTripProcess(this);
    m_ntrip = client;
    connect(m_ntripAction, &QAction::triggered, this, [this](bool checked) {
        if (!m_ntrip)
            return;
        if (checked)
            m_ntrip->start();
        else
            m_ntrip->stop();
        m_ntripAction->setChecked(m_ntrip->isRunning());
    });
    connect(client, &NTripProcess::statusChanged, this,
        [this] { m_ntripAction->setChecked(m_ntrip && m_ntrip->isRunning()); });
    m_test123Action->setVisible(false);
    connect(m_test123Action, &QAction::triggered, this, [this] {
        const QStringList files = QFileDialog::getOpenFileNames(this,
            QStringLiteral("ONLY FOR TVL PERSONELL!!! SELECT TVLRAW FOR CONVERSION"),
            m_settings.ProjectFolder, QStringLiteral("*.tvlraw"));
        if (files.isEmpty())
            return;
        // The repaired files go elsewhere: the sources stay as they are.
        const QString folder = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Select Folder for the Converted Files"), m_settings.ProjectFolder);
        if (folder.isEmpty())
            return;
        const QStringList errors = RawRecordOrderRepair::repairFiles(files, folder);
        if (!errors.isEmpty())
            m_prompt->inform(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                errors.join(QLatin1Char('\n')));
    });
    connectLinePlanning();
    connectDisplays();
    arrangeMenus();

    // The native window first: the restored position then allows for the window frame.
    winId();
    restoreSettings();
    // Before anything records: what a crash left behind the last records of the log folder.
    UnclosedRecordings::trimIn(m_settings.ProjectFolder);
    buildShortcuts();
    if (m_display && m_display->dockingMainWindow())
        setCentralWidget(m_display->dockingMainWindow());

    scheduleDelayedStartup();
}

Orvix::~Orvix()
{
    // The session's end that met a dialog and had no loop to return to finishes here.
    if (m_sessionEnd->pending())
        closeWindows();
    emit stopIO();
    // It keeps a reference to the system clock, which goes before the window's children.
    delete m_clockDialog;
    // Ends the module threads and then the bus; the window's own pipe finds
    // no distributor afterwards.
    delete m_modules;
    m_modules = nullptr;
    m_display = nullptr;
    m_logger = nullptr;
    m_remoting = nullptr;
    m_driverHandling = nullptr;
    m_alertHandling = nullptr;
    m_fixGenerator = nullptr;
    m_instanceMutex.reset();
}

void Orvix::buildForm()
{
    QMenu *fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->setObjectName(QStringLiteral("menuFile"));
    buildConfigurationActions(fileMenu);
    m_onlineAction = fileMenu->addAction(QStringLiteral("Online"));
    m_onlineAction->setObjectName(QStringLiteral("actionOnline"));
    m_onlineAction->setCheckable(true);
    m_recordAction = fileMenu->addAction(QStringLiteral("Record Data"));
    m_recordAction->setObjectName(QStringLiteral("actionRecording"));
    m_recordAction->setCheckable(true);
    m_recordAction->setShortcut(QKeySequence(Qt::Key_F3));
    m_recordAction->setToolTip(QStringLiteral("Start or Stop recording"));
    m_pauseAction = fileMenu->addAction(QStringLiteral("Pause Recording"));
    m_pauseAction->setObjectName(QStringLiteral("actionPause_Recording"));
    m_pauseAction->setCheckable(true);
    m_splitAction = fileMenu->addAction(QStringLiteral("Split Manually"));
    m_splitAction->setObjectName(QStringLiteral("actionSplitManually"));
    m_splitAction->setToolTip(QStringLiteral("Enforce a split TvlRaw/Res now"));
    m_splitAction->setShortcut(QKeySequence(Qt::Key_F11));
    m_manualFixAction = fileMenu->addAction(QStringLiteral("Manual Fix"));
    m_manualFixAction->setObjectName(QStringLiteral("actionManualFix"));
    m_manualFixAction->setToolTip(QStringLiteral("Generate Manual Fix"));
    m_manualFixAction->setShortcut(QKeySequence(Qt::Key_F9));
    m_ntripAction = fileMenu->addAction(QStringLiteral("NTRIP Client"));
    m_ntripAction->setObjectName(QStringLiteral("actionNTrip_Client"));
    m_ntripAction->setCheckable(true);
    m_ntripAction->setIcon(QIcon(QStringLiteral(":/Orvix/Resources/NTrip.png")));
    fileMenu->addSeparator();
    m_linePlanningAction
        = fileMenu->addAction(QIcon(QStringLiteral(":/Orvix/Resources/PlannedLines.png")),
            QStringLiteral("Line Planning..."));
    m_linePlanningAction->setObjectName(QStringLiteral("actionLinePlanning"));
    m_linePlanningAction->setToolTip(QStringLiteral("Line Planning"));
    m_selectNextLineAction = fileMenu->addAction(QStringLiteral("Select Next Line"));
    m_selectNextLineAction->setObjectName(QStringLiteral("actionSelectNextLine"));
    m_selectNextLineAction->setShortcut(QKeySequence(Qt::Key_PageDown));
    m_selectPreviousLineAction = fileMenu->addAction(QStringLiteral("Select Previous Line"));
    m_selectPreviousLineAction->setObjectName(QStringLiteral("actionSelectPreviousLine"));
    m_selectPreviousLineAction->setShortcut(QKeySequence(Qt::Key_PageUp));
    m_reverseActiveLineAction = fileMenu->addAction(QStringLiteral("Reverse Active Line"));
    m_reverseActiveLineAction->setObjectName(QStringLiteral("actionReverseActiveLine"));
    m_reverseActiveLineAction->setToolTip(QStringLiteral("Reverse Active Line "));
    m_reverseActiveLineAction->setShortcut(QKeySequence(Qt::Key_F7));
    m_test123Action = fileMenu->addAction(QStringLiteral("Test123..."));
    m_test123Action->setObjectName(QStringLiteral("actionTest123"));
    buildPendingActions(fileMenu);
    setActionIcons(*this);
    // After the pictures: the record look keeps the form's picture as its plain state.
    RecordActionLook::install(m_recordAction);
    buildDisplayActions();
    buildOptionsActions();
    buildHelpActions();

    auto *bar = new StatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(bar);
    installSurveyConfigurationCommand();
}

void Orvix::buildDisplayActions()
{
    QMenu *displays = menuBar()->addMenu(tr("Displays"));
    displays->setObjectName(QStringLiteral("menuWindow"));
    const auto add = [this, displays](const char *name, const QString &text, const QString &icon,
                         void (Orvix::*command)()) {
        QAction *action = displays->addAction(text);
        action->setObjectName(QLatin1String(name));
        if (!icon.isEmpty())
            action->setIcon(QIcon(QStringLiteral(":/Orvix/Resources/") + icon));
        if (command)
            connect(action, &QAction::triggered, this, command);
        return action;
    };
    // Adding and managing are wired with the display tool bar.
    add("actionAdd_Display", QStringLiteral("Add Display..."), QString(), nullptr);
    add("actionManage_DisplaySet", QStringLiteral("Manage Display Sets..."), QStringLiteral("Display.png"),
        nullptr);
    add("actionCreate_Default_Displays", QStringLiteral("Create Default Display Set"), QString(),
        &Orvix::createDefaultDisplaySet);
    add("actionApplyDefaultLayout", QStringLiteral("Apply Default Layout"), QString(),
        &Orvix::applyDefaultDisplayLayout);
}

void Orvix::arrangeMenus()
{
    QMenu *file = menuBar()->findChild<QMenu *>(QStringLiteral("menuFile"));
    QMenu *options = menuBar()->findChild<QMenu *>(QStringLiteral("menuOptions"));
    QMenu *displays = menuBar()->findChild<QMenu *>(QStringLiteral("menuWindow"));
    QMenu *settings = menuBar()->findChild<QMenu *>(QStringLiteral("menuSettings"));
    if (!settings) {
        settings = new QMenu(tr("Settings"), menuBar());
        settings->setObjectName(QStringLiteral("menuSettings"));
    }
    menuBar()->insertMenu(displays->menuAction(), settings);
    auto *geoLocators = new QMenu(tr("Geo Locators"), settings);
    geoLocators->setObjectName(QStringLiteral("menuGeo_Locators"));
    // The menus are laid out afresh; the actions stay where they were made.
    for (QMenu *menu : { file, options, displays, settings }) {
        for (QAction *action : menu->actions()) {
            menu->removeAction(action);
            if (action->isSeparator() && action->parent() == menu)
                delete action;
        }
    }
    const auto fill = [this](QMenu *menu, const QStringList &names) {
        for (const QString &name : names) {
            if (name == QLatin1String("-"))
                menu->addSeparator();
            else if (auto *sub = menuBar()->findChild<QMenu *>(name))
                menu->addMenu(sub);
            else if (QAction *action = findChild<QAction *>(name))
                menu->addAction(action);
        }
    };
    fill(file, { "actionNew_Survey_Config", "actionOpen_Survey_Config", "actionSave_Survey_Config",
        "actionSave_Survey_Config_As", "-", "actionExport_Survey_Config_to_PDF", "-",
        "actionImport_Survey_Config", "actionImport_Survey_Config_QINSy", "-", "actionExit" });
    fill(geoLocators, { "actionGeoLocators", "-", "actionGLAddWithDialog", "actionAddGeoLocator" });
    fill(settings, { "actionOnline", "actionRecording", "actionPause_Recording", "-",
        "actionSplitManually", "-", "actionManualFix", "-", "actionSetup", "actionAlertSetup",
        "actionCustomItems", "-", "actionLinePlanning", "actionSelectNextLine",
        "actionSelectPreviousLine", "actionReverseActiveLine", "-", "menuGeo_Locators", "-",
        "actionGlobal_Settings" });
    fill(displays, { "actionAdd_Display", "-", "actionManage_DisplaySet", "actionCreate_Default_Displays",
        "actionApplyDefaultLayout", "-", "actionClockSync" });
    fill(options,
        { "actionAlways_on_top", "actionHide_when_minimized", "-", "menuStartWindowsExplorer", "-",
            "actionCustomize_Shortcuts", "-", "actionTest123", "actionNTrip_Client",
            "actionBarCheck", "actionCalibrate", "actionESQuickBlocking", "-", "actionView_TvlRaw",
            "actionView_Positions", "-", "actionExportRawData" });

    QToolBar *toolBar = addToolBar(QStringLiteral("Main"));
    toolBar->setObjectName(QStringLiteral("mainToolBar"));
    if (auto *displayBar = findChild<DisplayToolBar *>())
        insertToolBar(displayBar, toolBar);
    const QStringList tools { "actionOnline", "-", "actionRecording", "actionPause_Recording", "-",
        "actionSetup", "actionGlobal_Settings", "actionAlertSetup", "-", "actionLinePlanning",
        "actionGeoLocators", "-", "actionClockSync" };
    for (const QString &name : tools) {
        if (name == QLatin1String("-")) {
            toolBar->addSeparator();
            continue;
        }
        QAction *action = findChild<QAction *>(name);
        if (!action)
            continue;
        toolBar->addAction(action);
        // A picture the resources lack would leave an empty button: show the text instead.
        if (action->icon().availableSizes().isEmpty())
            if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(action)))
                button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
}

void Orvix::installSurveyConfigurationCommand()
{
    // The File menu already holds the command; one action only, so F4 stays unambiguous.
    QAction *setup = findChild<QAction *>(QStringLiteral("actionSetup"));
    if (!setup) {
        QMenu *settingsMenu = menuBar()->findChild<QMenu *>(QStringLiteral("menuSettings"));
        if (!settingsMenu) {
            settingsMenu = menuBar()->addMenu(tr("Settings"));
            settingsMenu->setObjectName(QStringLiteral("menuSettings"));
        }
        setup = settingsMenu->addAction(QStringLiteral("Survey Configuration..."));
        setup->setObjectName(QStringLiteral("actionSetup"));
        setup->setToolTip(QStringLiteral("Define the Survey Configuration"));
        setup->setShortcut(QKeySequence(Qt::Key_F4));
    }
    setup->setIcon(QIcon(QStringLiteral(":/images/vessel_front.png")));
    m_pendingActions.removeAll(setup);
    setup->setEnabled(true);
    connect(setup, &QAction::triggered, this, &Orvix::editSurveyConfiguration);
    connect(this, &Orvix::surveyConfigurationEditRequested, this, &Orvix::editSurveyConfiguration);
}

void Orvix::editSurveyConfiguration()
{
    SurveyConfigEditRequest request;
    request.online = isOnline();
    request.remoteDisplay = isRemoteDisplay();
    request.recording = isRecording();
    request.recordShortcut = m_recordAction->shortcut().toString(QKeySequence::NativeText);
    request.positionProvider = this;
    request.run = [this](QDialog &dialog) { return execDialog(dialog); };
    Tvl::SurveyConfig::SurveyConfiguration edited;
    if (runSurveyConfigEditor(this, m_configuration, request, edited))
        applySurveyConfiguration(edited, ApplyEdited);
}

void Orvix::editAlertSetup()
{
    DiaAlertSetup dialog(m_configuration, this);
    if (execDialog(dialog) != QDialog::Accepted)
        return;
    const Tvl::SurveyConfig::AlertSetup setup = dialog.alertSetup();
    if (setup == m_configuration.alertSetup)
        return;
    SurveyConfiguration changed = m_configuration;
    changed.alertSetup = setup;
    applySurveyConfiguration(changed, ApplyOnly);
}

void Orvix::editCustomItems()
{
    CustomItems::DiaSetupItemOperations dialog(m_configuration, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Tvl::SurveyConfig::CustomItemSettingsCollection items = dialog.customItems();
    if (items == m_configuration.customItems)
        return;
    SurveyConfiguration changed = m_configuration;
    changed.customItems = items;
    applySurveyConfiguration(changed, ApplyOnly);
}

void Orvix::createModules()
{
    qRegisterMetaType<Tvl::OrvixShared::DriverMessage>("Tvl::OrvixShared::DriverMessage");
    qRegisterMetaType<Tvl::OrvixShared::OrvixMessage>("Tvl::OrvixShared::OrvixMessage");
    qRegisterMetaType<Tvl::OrvixShared::OrvixMultiMessage>("Tvl::OrvixShared::OrvixMultiMessage");
    messagePipe().attachModuleBroadcastOnly(this);

    ModuleBase *dataHandling = nullptr;
    if (auto module = ModuleHooks::createDataHandling(m_startup)) {
        // Connected before the module moves to its thread.
        if (auto *data = qobject_cast<DataHandling *>(module.get())) {
            connect(
                data, &DataHandling::portStateChanged, this, [this](const PortOpenState &state) {
                    if (auto *bar = qobject_cast<StatusBar *>(statusBar()))
                        bar->setPortState(state);
                });
            // Queued from the module's thread, as the port state is.
            connect(data, &DataHandling::replayFileProblem, this,
                [this](const QString &text) { statusBar()->showMessage(text); });
        }
        dataHandling = m_modules->addModule(std::move(module));
    }

    m_logger = m_modules->createModule<Logger>();
    // Queued from the logger's thread.
    connect(m_logger, &Logger::recordingRefused, this, &Orvix::tellRecordingRefused);
    connect(m_logger, &Logger::recordingFailed, this, &Orvix::tellRecordingFailed);
    connect(m_logger, &Logger::recordingWaits, this, &Orvix::tellRecordingWaits);
    m_modules->createModule<ResultHandling>();

    auto *objectDetection = m_modules->createModule<ObjectDetection>();
    // Queued from the module's thread, as the ASCII log's.
    connect(objectDetection, &ObjectDetection::anchorLogFailureChanged, this,
        [this](const QString &text) {
            if (auto *bar = qobject_cast<StatusBar *>(statusBar()))
                bar->setAnchorLogFailure(text);
        });
    // The shortcut entries are built with the form's actions; a request names one.
    connect(objectDetection, &ObjectDetection::keyPressRequest, this, [this](const QString &name) {
        for (QAction *action : findChildren<QAction *>())
            if (action->objectName() == name || action->text() == name)
                action->trigger();
    });

    auto *dredging = m_modules->createModule<Dredging>();
    connect(dredging, &Dredging::changeShapeGroup, this, &Orvix::changeShapeGroup);
    m_fixGenerator = m_modules->createModule<FixGenerator>();
    m_modules->createModule<LineOffsetHandling>();

    // Connected before the module is added, so before it moves to its thread.
    auto automation = std::make_unique<Automation>();
    connect(
        this, &Orvix::requestTransitLineRefresh, automation.get(), &Automation::refreshTransitLine);
    LinePlanningHandling *planning = &LinePlanningHandling::instance();
    connect(automation.get(), &Automation::changeLineReverse, planning,
        [planning](bool reversed) { planning->setLineReverse(reversed, true); });
    connect(automation.get(), &Automation::requestActiveLineSelection, planning,
        [planning](int lineId, bool reversed) { planning->setActiveLine(lineId, reversed); });
    m_modules->addModule(std::move(automation));

    m_alertHandling = m_modules->createModule<AlertHandling>();

    if (auto module = ModuleHooks::createDriverHandling(dataHandling)) {
        m_driverHandling = m_modules->addModule(std::move(module));
        if (auto *drivers = qobject_cast<DriverHandling *>(m_driverHandling)) {
            connect(this, &Orvix::startIO, drivers, &DriverHandling::startIO);
            connect(this, &Orvix::stopIO, drivers, &DriverHandling::stopIO);
            connect(drivers, &DriverHandling::loadedNewDrivers, this, &Orvix::showDriverDisplays);
            connect(drivers, &DriverHandling::saveDriverOfflineSettings, this,
                &Orvix::saveDriverSettings);
        }
    }

    m_display = m_modules->createModule<Display::Handling>(this, m_modules);
    connect(m_display, &Display::Handling::errorOccurred, this, &Orvix::showDisplayError);
    connect(m_display, &Display::Handling::cursorMessage, this, [this](const QString &text) {
        if (auto *bar = qobject_cast<StatusBar *>(statusBar()))
            bar->setDisplayCursorMessage(text);
    });
    connect(m_display, &Display::Handling::activeDisplaysChanged, this,
        [this] { updateActions(true, true); });

    auto *asciiLogger = m_modules->createModule<ASCIILogger>();
    // Queued from the module's thread; a lost ASCII log must not go unnoticed.
    connect(asciiLogger, &ASCIILogger::failureChanged, this, [this](const QString &text) {
        if (auto *bar = qobject_cast<StatusBar *>(statusBar()))
            bar->setAsciiLogFailure(text);
    });
    m_modules->createModule<DelayedHeaveLogger>();
    m_modules->createModule<TargetHandling>();

    // The link registers a display under its station's name, which must not be empty.
    QString station = Tvl::Util::computerName();
    if (station.isEmpty())
        station = QSysInfo::machineHostName();
    m_remoting = m_modules->createModule<RemotingHandling>(
        station.isEmpty() ? QCoreApplication::applicationName() : station);
    connect(m_remoting, &RemotingHandling::surveyConfigArrived, this,
        &Orvix::takeRemoteConfiguration);
    connect(m_remoting, &RemotingHandling::disconnectedAsClient, this,
        [this] { m_onlineAction->setChecked(false); });
    connect(m_remoting, &RemotingHandling::configurationNotSaved, this,
        [this](const QString &path, const QString &reason) {
            m_prompt->inform(QMessageBox::Critical, QStringLiteral("Save Survey Configuration"),
                QStringLiteral("The Survey Configuration from the server could not be saved to '")
                    + path + QStringLiteral("': ") + reason + QStringLiteral("."));
        });
    connect(m_remoting, &RemotingHandling::linkStatusChanged, this, [this](const QString &text) {
        if (!text.isEmpty())
            statusBar()->showMessage(text);
    });
}

void Orvix::scheduleDelayedStartup()
{
    if (!m_startup.startConfiguration.isEmpty()) {
        m_settings.LastSurveyConfiguration = m_startup.startConfiguration;
        if (!m_startup.startDisplaySet.isEmpty() && m_display)
            m_display->setDisplaySetToOpen(m_startup.startDisplaySet);
        if (!m_startup.startOnline.isEmpty())
            m_settings.OnlineOnStartup = true;
    }

    std::shared_ptr<Tvl::Util::IUserPrompt> prompt = m_prompt;
    for (const QString &note : qAsConst(m_startup.replayNotes)) {
        QTimer::singleShot(1000, this, [prompt, note] {
            prompt->inform(QMessageBox::Information, QStringLiteral("Replay"), note);
        });
    }

    int result = FileNotFound;
    QString path = m_settings.LastSurveyConfiguration;
    // A folder, as the version before stored a server's configuration that had no file, is no
    // configuration: the settings wait for one as over the stand-in.
    if (!path.isEmpty() && QFileInfo(path).isDir()) {
        m_settings.LastSurveyConfiguration.clear();
        path.clear();
        applyStandInConfiguration();
    }
    if (!path.isEmpty()) {
        result = loadSurveyConfiguration(path);
        if (result != Loaded)
            QTimer::singleShot(
                500, this, [this, result, path] { showConfigurationFileError(result, path); });
    } else {
        QTimer::singleShot(500, this, [prompt] {
            prompt->inform(QMessageBox::Information, QString(),
                QStringLiteral(
                    "Welcome To Tarvelin Orvix, please select or create a Survey Configuation."));
        });
    }

    if (result == Loaded && m_settings.OnlineOnStartup)
        QTimer::singleShot(750, m_onlineAction, &QAction::trigger);
    if (m_settings.RanvelOnStartup)
        QTimer::singleShot(1000, m_ntripAction, &QAction::trigger);
}

Orvix::LoadResult Orvix::loadSurveyConfiguration(const QString &path)
{
    SurveyConfiguration loaded;
    if (!loaded.loadFromFile(path)) {
        // What failed to load still replaces the current configuration. The older settings
        // stay where they are: a default configuration that is never saved would use them up.
        applyStandInConfiguration();
        return QFileInfo::exists(path) ? FileNotValid : FileNotFound;
    }
    // Older versions kept the drivers' online settings in the program settings.
    if (loaded.onlineSettings.getAll().empty())
        loaded.onlineSettings = DriverHandling::importStoredOnlineSettings(loaded);
    // Older versions kept the alerts in a file of their own; it is taken over once.
    if (loaded.alertSetup.version == 0) {
        Tvl::SurveyConfig::importLegacyAlertSetup(
            loaded.alertSetup, Tvl::Util::appDataFolder(false), true);
    }
    applySurveyConfiguration(loaded, ApplyLoaded);
    return Loaded;
}

bool Orvix::saveSurveyConfiguration(const QString &path, QString *error)
{
    QString target = path;
    if (target.isEmpty()) {
        target = m_configuration.filePath;
        if (target.isEmpty() || !QFileInfo::exists(target))
            return false;
    }
    if (auto *drivers = qobject_cast<DriverHandling *>(m_driverHandling))
        m_configuration.onlineSettings = drivers->collectOnlineSettings();
    return m_configuration.saveToFile(target, error);
}

void Orvix::saveSurveyConfigurationOrSay()
{
    QString reason;
    const QString path = m_configuration.filePath;
    if (saveSurveyConfiguration(QString(), &reason) || reason.isEmpty())
        return;
    // The configuration stays as it is held, to be saved again once there is room.
    m_prompt->inform(QMessageBox::Critical, QStringLiteral("Save Survey Configuration"),
        QStringLiteral("The Survey Configuration could not be saved to '") + path
            + QStringLiteral("': ") + reason + QStringLiteral("."));
}

void Orvix::applySurveyConfiguration(const SurveyConfiguration &configuration, int mode)
{
    applyConfiguration(configuration, mode, false);
}

void Orvix::applyStandInConfiguration()
{
    applyConfiguration(SurveyConfiguration(), ApplyLoaded, true);
}

void Orvix::applyConfiguration(const SurveyConfiguration &configuration, int mode, bool standIn)
{
    const bool same = &configuration == &m_configuration;
    const uint32_t changes = same ? allChanges : m_configuration.compareChanges(configuration);
    const bool major = (changes & majorChanges) != 0;

    if (mode == ApplyLoaded)
        saveSurveyConfigurationOrSay();
    if (!same)
        m_configuration = configuration;
    // The drivers are rebuilt: what their online widgets hold now must reach the new ones.
    if (mode == ApplyEdited && major)
        if (auto *drivers = qobject_cast<DriverHandling *>(m_driverHandling))
            m_configuration.onlineSettings = drivers->collectOnlineSettings();
    if (major)
        ++m_configurationId;

    QByteArray xml;
    m_configuration.saveToByteArray(xml);
    sendMessage(OrvixMessage(0,
        std::make_shared<OrvixShared::Message_SurveyConfig>(
            m_configuration.filePath, xml, m_configurationId, static_cast<qint32>(changes))));

    if (major)
        OrvixShared::ItFmt::Control::instance().setCRS(
            m_configuration.geodeticSettings.getCRSDef());

    updateTitle();

    // Edits of the stand-in (the editor, alerts, extra items) give no configuration of the
    // user's: the settings wait for one with a file.
    m_configurationIsStandIn
        = standIn || (m_configurationIsStandIn && m_configuration.filePath.isEmpty());
    GlobalSettings validated = m_settings;
    // A refreshed fill set-up is no change of its own, but the logger needs it.
    if (!m_configurationIsStandIn
        && (validateGlobalSettings(validated) || validated.GridFill != m_settings.GridFill))
        applyGlobalSettings(validated);
    updateActions(true, true);
}

bool Orvix::validateGlobalSettings(GlobalSettings &settings) const
{
    const bool changed = checkSettingsAgainstConfiguration(settings, m_configuration);
    // A refreshed fill set-up counts as no change.
    synchroniseGridFill(settings.GridFill, m_configuration);
    return changed;
}

bool Orvix::isRemoteDisplay() const
{
    return m_settings.Remoting.role == RemotingSettings::RoleClient;
}

void Orvix::showDriverDisplays()
{
    auto *drivers = qobject_cast<DriverHandling *>(m_driverHandling);
    if (!m_display || !drivers)
        return;
    // The widgets of the drivers loaded before are gone with their workers.
    m_display->clearDeviceWidgets();
    for (const auto &entry : drivers->workers()) {
        const WorkerEntry &worker = entry.second;
        if (worker.onlineWidget)
            m_display->addDeviceWidget(
                worker.onlineWidget, worker.deviceId, worker.deviceName, worker.driverIcon);
    }
    m_display->syncDeviceDisplays();
}

void Orvix::saveDriverSettings(int deviceId, const QVariantMap &settings)
{
    SurveyConfiguration changed = m_configuration;
    Tvl::SurveyConfig::Devices::Device *device = changed.devices.getDevice(deviceId);
    if (!device || device->getDriverSettings().detailedSettings == settings)
        return;
    Tvl::SurveyConfig::Devices::sDriverSettings driverSettings = device->getDriverSettings();
    driverSettings.detailedSettings = settings;
    device->setDriverSettings(driverSettings);
    applySurveyConfiguration(changed, ApplyEdited);
}

void Orvix::changeShapeGroup(int shapeGroup, int vehicleId1, int vehicleId2, int vehicleId3)
{
    SurveyConfiguration changed = m_configuration;
    bool any = false;
    for (int vehicleId : { vehicleId1, vehicleId2, vehicleId3 })
        if (vehicleId > 0 && changed.setModelShapeGroup(vehicleId, shapeGroup))
            any = true;
    if (any)
        applySurveyConfiguration(changed, ApplyEdited);
}

void Orvix::takeRemoteConfiguration(const OrvixMessage &message)
{
    if (m_settings.Remoting.role != RemotingSettings::RoleClient)
        return;
    const auto *config = message.dataAs<OrvixShared::Message_SurveyConfig>();
    if (!config)
        return;
    // A display is online while its server feeds it; no I/O of its own starts.
    m_onlineAction->setChecked(true);
    // The server sends every edit under the same file name: what arrived is what holds.
    const SurveyConfig::SurveyConfiguration_Ptr received = surveyConfigFromMessage(*config);
    if (!received) {
        qDebug() << "Configuration from the server does not read:" << config->filePath();
        return;
    }
    // One the server holds in no file is no configuration of the user's: the settings wait for
    // one with a file, as over the stand-in.
    applyConfiguration(*received, ApplyOnly, received->filePath.isEmpty());
}

void Orvix::updateTitle()
{
    const QString &path = m_configuration.filePath;
    const bool exists = !path.isEmpty() && QFileInfo(path).isFile();
    if (exists)
        m_settings.LastSurveyConfiguration = path;
    setWindowTitle(WindowTitle::forConfiguration(path, exists, !m_startup.replayFiles.isEmpty(),
        isRemoteDisplay(), QCoreApplication::applicationName()));
}

void Orvix::applyGlobalSettings(const GlobalSettings &settings)
{
    // The writers of the storage folder write nothing without one; the operator hears of it
    // once, with the geo-locators when they lack a file too.
    const bool noFolder = settings.ProjectFolder.trimmed().isEmpty();
    const bool tellWriters = noFolder && !m_toldNoProjectFolder;
    m_toldNoProjectFolder = noFolder;
    if (!openGeoLocators(settings.GeoLocators, tellWriters) && tellWriters)
        m_prompt->inform(QMessageBox::Warning, QString(),
            QStringLiteral("No project folder is set in the preferences, so ") + noFolderWriters
                + QLatin1Char('.'));
    sendMessage(OrvixMessage(0, std::make_shared<GlobalSettings>(settings)));

    const bool wasRemote = isRemoteDisplay();
    const int oldToolbarHeight = m_settings.ToolbarHeight;
    m_settings = settings;
    const bool remote = isRemoteDisplay();

    if (m_settings.ToolbarHeight != oldToolbarHeight) {
        setStyleSheet(QStringLiteral("QToolButton { height: %1px; width: %1px; }")
                          .arg(m_settings.ToolbarHeight));
    }
    if (remote != wasRemote) {
        if (remote) {
            setWindowTitle(WindowTitle::withRemoteDisplayPrefix(windowTitle()));
        } else {
            setWindowTitle(WindowTitle::withoutRemoteDisplayPrefix(windowTitle()));
            m_onlineAction->setChecked(false);
        }
    }

    applyInstanceMutex(m_settings.AllowSingleInstance);
    // Every formatter follows the set-up, changed or not.
    OrvixShared::ItFmt::Control::instance().setSetup(m_settings.ItemFormatting);
    // A remote display shows the server's planning and edits none of its own.
    LinePlanningHandling::instance().setLocked(remote);

    // Sent once only.
    m_settings.Remoting.syncGridRequest = false;
    m_settings.Fix.ResetOnNextFix = false;
    updateActions(true, true);
}

void Orvix::applyInstanceMutex(bool allowSingleInstance)
{
    if (!allowSingleInstance) {
        m_instanceMutex.reset();
        return;
    }
    if (m_instanceMutex)
        return;
    auto mutex = std::make_unique<Platform::NamedMutex>(
        QString::fromLatin1(SingleInstance::mutexName), m_instanceMutexFolder);
    // Another instance holds it: nothing to report.
    if (mutex->create() == Platform::NamedMutex::Outcome::Created)
        m_instanceMutex = std::move(mutex);
}

bool Orvix::holdsInstanceMutex() const
{
    return m_instanceMutex && m_instanceMutex->isHeld();
}

bool Orvix::isOnline() const
{
    return m_onlineAction->isChecked();
}

bool Orvix::isRecording() const
{
    return m_logger && m_logger->isLogging();
}

bool Orvix::isPaused() const
{
    return m_logger && m_logger->isPaused();
}

bool Orvix::isUnderRemoteLoggingControl() const
{
    return m_settings.AutoLogging.Mode == OrvixShared::AutoLoggingSetup::ModeRemote
        && m_settings.AutoLogging.RemoteSystemID != 0;
}

QAction *Orvix::actionNamed(const QString &text) const
{
    for (QAction *action : findChildren<QAction *>())
        if (action->text() == text)
            return action;
    return nullptr;
}

void Orvix::onOnline()
{
    if (isRemoteDisplay())
        return;
    const bool goingOnline = m_onlineAction->isChecked();

    // Going offline is never held up by the configuration: it cannot change while online.
    if (goingOnline) {
        // Behind the checks' boxes the status says it is going online, never ONLINE.
        if (auto *bar = qobject_cast<StatusBar *>(statusBar()))
            bar->setPortState(PortOpenState());
        if (const QString refused = InterfacingCheck::refusal(m_configuration, isReplaying());
            !refused.isEmpty()) {
            m_prompt->inform(QMessageBox::Critical, QString(), refused);
            m_onlineAction->setChecked(false);
            return;
        }
        const SurveyConfig::ConfigCheckResult problem
            = SurveyConfig::checkConfiguration(m_configuration, true);
        if (problem.code != SurveyConfig::CheckOk && !problem.isWarning) {
            m_prompt->inform(QMessageBox::Critical, QString(),
                QStringLiteral("The Survey Configuration contains a problem:") + QLatin1Char('\n')
                    + problem.message + QLatin1Char('\n')
                    + QStringLiteral("Please fix the problem first."));
            m_onlineAction->setChecked(false);
            QTimer::singleShot(250, this, &Orvix::surveyConfigurationEditRequested);
            return;
        }
        if (!m_checks->mayGoOnline(m_settings, m_configuration)) {
            m_onlineAction->setChecked(false);
            return;
        }
    } else if (isRecording()) {
        const QSignalBlocker blocker(m_onlineAction);
        m_onlineAction->setChecked(true);
        m_prompt->inform(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
            QStringLiteral("Please stop recording first, then you can go offline."));
        return;
    }

    if (goingOnline) {
        emit startIO();
    } else {
        if (m_logger)
            m_logger->postStopLogging(false);
        emit stopIO();
    }
    updateActions(true, true);
}

void Orvix::onRecording()
{
    if (!m_logger)
        return;
    if (m_logger->isPaused()) {
        m_logger->postStartLogging();
    } else if (m_logger->isLogging()) {
        bool overrule = false;
        if (m_settings.AutoLogging.Mode != OrvixShared::AutoLoggingSetup::ModeNotUsed
            && !m_logger->isAutoLogOverruled()) {
            if (m_prompt->ask(QMessageBox::Question, QStringLiteral("Logging"),
                    QStringLiteral("Automatic Logging is enabled, stop logging and disable the "
                                   "Automatic Logging?"),
                    QMessageBox::Yes | QMessageBox::No)
                != QMessageBox::Yes) {
                updateActions(true, false);
                return;
            }
            overrule = true;
        }
        m_logger->postStopLogging(overrule);
        if (overrule) {
            QTimer::singleShot(250, this, [this] {
                GlobalSettings changed = m_settings;
                changed.AutoLogging.Mode = OrvixShared::AutoLoggingSetup::ModeNotUsed;
                applyGlobalSettings(changed);
            });
        }
    } else if (m_checks->mayStartRecording(m_settings)) {
        if (auto *bar = qobject_cast<StatusBar *>(statusBar()))
            bar->setRecordingFailure(QString(), 0.0);
        m_logger->postStartLogging();
    }
    // The checked state follows the logger's next status, not the click.
    m_recordAction->setChecked(isRecording() && !isPaused());
}

void Orvix::onPauseRecording()
{
    if (!isRecording()) {
        m_pauseAction->setChecked(false);
        return;
    }
    if (isUnderRemoteLoggingControl()
        && m_prompt->ask(QMessageBox::Question, QGuiApplication::applicationDisplayName(),
               QStringLiteral("Remote Logging Control is enabled, do you want to continue anyway?"),
               QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes) {
        m_pauseAction->setChecked(isPaused());
        return;
    }
    if (isPaused())
        m_logger->postStartLogging();
    else
        m_logger->postPauseLogging();
}

void Orvix::onSplitManually()
{
    if (!isRecording() || isPaused())
        return;
    if (isUnderRemoteLoggingControl()
        && m_prompt->ask(QMessageBox::Question, QGuiApplication::applicationDisplayName(),
               QStringLiteral("Remote Logging Control is enabled, do you want to continue anyway?"),
               QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return;
    m_logger->postSplitLogging();
}

void Orvix::tellRecordingFailed(
    const QString &rawPath, const QString &reason, quint64 recordingNumber)
{
    const QString text = QStringLiteral("The recording into %1 did not reach its disk.\n%2")
                             .arg(QDir::toNativeSeparators(rawPath), reason);
    auto *bar = qobject_cast<StatusBar *>(statusBar());
    if (!bar || bar->setRecordingWriteFailure(recordingNumber, text))
        m_prompt->inform(QMessageBox::Critical, QStringLiteral("Logging"), text);
}

void Orvix::tellRecordingWaits(const QString &rawPath, const QString &reason, quint64)
{
    // Nothing is lost yet: a box, and the status bar goes on showing the recording.
    m_prompt->inform(QMessageBox::Warning, QStringLiteral("Logging"),
        QStringLiteral("The recording into %1 waits for its disk.\n%2")
            .arg(QDir::toNativeSeparators(rawPath), reason));
}

void Orvix::tellRecordingRefused(const QString &folder, const QString &reason, bool onSplit,
    double time, quint64 afterStatus)
{
    const QString where = folder.isEmpty()
        ? QString()
        : QStringLiteral(" No file can be made in %1.").arg(QDir::toNativeSeparators(folder));
    const QString text = (onSplit ? QStringLiteral("The recording stopped at its split, the "
                                                   "file recorded so far is closed.")
                                  : QStringLiteral("The recording did not start."))
        + where + QLatin1Char('\n') + reason;
    m_recordAction->setChecked(isRecording());
    updateActions(true, false);
    auto *bar = qobject_cast<StatusBar *>(statusBar());
    // Automatic logging tries again with every packet: one box until a recording runs or the
    // operator asks again, and one for each other folder the preferences name.
    const bool anotherFolder = folder != m_refusedFolder;
    m_refusedFolder = folder;
    if (bar && !bar->setRecordingFailure(text, time, afterStatus) && !anotherFolder)
        return;
    m_prompt->inform(QMessageBox::Critical, QStringLiteral("Logging"), text);
}

void Orvix::onManualFix()
{
    if (m_fixGenerator)
        FixGenerator::postGenerateFixRecord(m_fixGenerator, OrvixShared::currentClockTime());
}

void Orvix::onLoggerStatus(const Data::LoggerStatus &status)
{
    // The split's own stop and start would make the window blink.
    if (status.flagB)
        return;
    const bool recording = status.state == 1;
    const bool paused = status.state == 2 || status.state == 5;
    m_recordAction->setChecked(recording);
    m_pauseAction->setChecked(paused);
    updateActions(true, false);

    if (auto *bar = qobject_cast<StatusBar *>(statusBar())) {
        if (bar->setLoggerStatus(status))
            emit loggingChanged(recording || paused, status.valueA);
    }

    if (recording && m_logger && !m_logger->isPaused() && !isUnderRemoteLoggingControl()) {
        // The raw size counts what the pre-roll still holds for the file.
        const qint64 rawSize = status.firstFileSize + status.counterA;
        if (m_settings.isSplitDue(rawSize, status.secondFileSize))
            m_logger->postSplitLogging();
    }
}

void Orvix::updateActions(bool stateUpdate, bool optionsUpdate)
{
    const bool remote = isRemoteDisplay();
    const bool online = isOnline();
    const bool recording = isRecording();
    const bool paused = isPaused();

    if (stateUpdate && optionsUpdate) {
        m_onlineAction->setEnabled(!remote);
        m_linePlanningAction->setEnabled(!remote);
        if (remote && m_linePlanningDialog)
            m_linePlanningDialog->hide();
        for (const char *text :
            { "New Survey Config...", "Import Survey Config...", "Import QINSy Survey Config....",
                "Save Survey Config As...", "Open Survey Config...", "Save Survey Config" })
            if (QAction *action = actionNamed(QString::fromLatin1(text)))
                action->setEnabled(!remote);
    }

    if (stateUpdate) {
        const bool overruled = m_logger && m_logger->isAutoLogOverruled();
        RecordActionLook::apply(m_recordAction, overruled ? 0 : m_settings.AutoLogging.Mode);

        m_pauseAction->setEnabled(recording && !remote);
        // A replay records as live data do.
        m_recordAction->setEnabled(online && !remote);
        m_splitAction->setEnabled(
            recording && !paused && !isUnderRemoteLoggingControl() && !remote);
        if (auto *bar = qobject_cast<StatusBar *>(statusBar())) {
            // A remote display opens no ports of its own: its data come from the server.
            if (remote)
                bar->setPortState(PortOpenState::started({}));
            bar->setOnline(online && !recording);
        }
        for (const char *text : { "Select Next Line", "Select Previous Line" })
            if (QAction *action = actionNamed(QString::fromLatin1(text)))
                action->setEnabled(!recording && !remote);
        // With a reverse rule the action rebuilds the transit line; without transit lines
        // there is nothing it may do.
        const bool bearingRule = m_settings.AutoLineBearing != 0;
        const bool transitLines = m_settings.AutoLineCreation.AddTransitLine;
        m_reverseActiveLineAction->setText(transitLines && bearingRule
                ? QStringLiteral("Refresh Transit Line")
                : QStringLiteral("Reverse Active Line"));
        m_reverseActiveLineAction->setEnabled(!remote && !(!transitLines && bearingRule));
        m_manualFixAction->setEnabled(online && !remote
            && !(recording
                && m_settings.Fix.FixMethod != OrvixShared::FixGenerationSetup::MethodManual));
        if (QAction *alerts = actionNamed(QStringLiteral("Alerts...")))
            alerts->setEnabled(!remote);
        for (QAction *pending : qAsConst(m_pendingActions))
            pending->setEnabled(false);
    }

    if (optionsUpdate) {
        if (QAction *action = actionNamed(QStringLiteral("Hide when minimized")))
            action->setChecked(m_settings.HideWhenMinimized);
        if (QAction *action = actionNamed(QStringLiteral("Always on top")))
            action->setChecked(m_settings.AlwaysOnTop);
        for (const char *text : { "Manage Display Sets...", "Add Display...",
                 "Apply Default Layout", "Create Default Display Set" })
            if (QAction *action = actionNamed(QString::fromLatin1(text)))
                action->setEnabled(!m_settings.DisplaysReadOnly);
        if (auto *displayBar = findChild<DisplayToolBar *>())
            displayBar->setChooserEnabled(!m_settings.DisplaysReadOnly);

        Qt::WindowFlags flags = windowFlags();
        flags.setFlag(Qt::WindowStaysOnTopHint, m_settings.AlwaysOnTop);
        flags.setFlag(Qt::WindowStaysOnBottomHint, !m_settings.AlwaysOnTop);
        if (flags != windowFlags()) {
            // Setting the flags hides a shown window.
            const bool wasVisible = isVisible();
            setWindowFlags(flags);
            if (wasVisible)
                show();
        }
    }

    m_ntripAction->setChecked(m_ntrip && m_ntrip->isRunning());
}

bool Orvix::ensureOfflineAndNotRecording(bool tellUser)
{
    const QString title = QCoreApplication::applicationName();
    if (isRecording()) {
        if (tellUser)
            m_prompt->inform(QMessageBox::Critical, title,
                QStringLiteral("Please stop recording and go offline first."));
        return false;
    }
    if (isOnline()) {
        if (tellUser)
            m_prompt->inform(
                QMessageBox::Critical, title, QStringLiteral("Please go offline first."));
        return false;
    }
    return true;
}

void Orvix::receiveMessage(const OrvixMessage &message)
{
    if (m_linePlanningDialog)
        m_linePlanningDialog->onMessage(message);
    if (m_geoLocatorCommands)
        m_geoLocatorCommands->receiveMessage(message);
    switch (message.dataKind()) {
    case 104:
        if (const auto *result = message.dataAs<Data::LineOffsetResult>()) {
            if (auto *bar = qobject_cast<StatusBar *>(statusBar()))
                bar->setLineOffsetResult(*result);
            if (result->offsetId != 0) {
                m_vesselPosition.update(*result);
                // A position of all zeros is no position: the client would take it for one.
                if (m_ntrip && VesselPosition::hasRealGeographicPosition(*result)) {
                    m_ntrip->sendPosition(result->offsetId, result->time,
                        Math::Point3D(
                            result->offsetValue2, result->offsetValue1, result->offsetValue3));
                }
            }
        }
        break;
    case 502:
        updateActions(true, false);
        if (m_ntrip)
            m_ntrip->sendKeepAlive();
        if (const auto *status = message.dataAs<OrvixShared::RawDataStatus>()) {
            if (auto *bar = qobject_cast<StatusBar *>(statusBar()))
                bar->setRawDataStatus(*status);
            if (m_clockDialog)
                m_clockDialog->updateStatus(*status);
        }
        break;
    case 108:
        if (const auto *status = message.dataAs<Data::LoggerStatus>()) {
            if (m_linePlanningDialog)
                m_linePlanningDialog->setRecording(status->state == 1);
            onLoggerStatus(*status);
        }
        break;
    case 102:
        if (const auto *fix = message.dataAs<Data::FixResult>())
            followFixResult(m_settings.Fix, *fix, &GeoLocatorHandling::instance());
        break;
    case 507:
        // A remote display's configuration is the server's: its next one would undo the change.
        if (isRemoteDisplay())
            break;
        if (const auto *request = message.asEsProcSettingsChangeRequest()) {
            SurveyConfiguration changed = m_configuration;
            // Only a real change is distributed, so a repeat does not reach the displays.
            if (applyBlockingChange(changed, *request))
                applySurveyConfiguration(changed, ApplyOnly);
        }
        break;
    case 506:
        if (const auto *status = message.dataAs<OrvixShared::AlertStatus>())
            if (auto *bar = qobject_cast<StatusBar *>(statusBar()))
                bar->setAlertStatus(*status);
        break;
    default:
        break;
    }
}

void Orvix::sendMessage(const OrvixMessage &message)
{
    IModuleInterface::sendMessage(message);
    receiveMessage(message);
}

bool Orvix::getPosition(double &x, double &y, double &z, double &time, bool geographic) const
{
    double px = 0.0, py = 0.0, pz = 0.0, pt = 0.0;
    if (!m_vesselPosition.get(px, py, pz, pt))
        return false;
    Math::Point3D point(px, py, pz);
    if (geographic) {
        std::unique_ptr<Math::IGeoTransform> transform
            = m_configuration.geodeticSettings.createGeoTransform();
        if (!transform || !transform->inverseTransform(point))
            return false;
    }
    x = point.x;
    y = point.y;
    z = point.z;
    time = pt;
    return true;
}

void Orvix::openLinePlanning()
{
    if (isRemoteDisplay())
        return;
    if (!m_linePlanningDialog)
        m_linePlanningDialog
            = new DiaLinePlanning(m_configuration.geodeticSettings.getCRSDef(), this);
    m_linePlanningDialog->show();
    m_linePlanningDialog->activateWindow();
    m_linePlanningDialog->raise();
    m_linePlanningDialog->setFocus();
}

void Orvix::connectLinePlanning()
{
    connect(m_linePlanningAction, &QAction::triggered, this, &Orvix::openLinePlanning);
    if (auto *bar = qobject_cast<StatusBar *>(statusBar())) {
        connect(bar->lineOffsetLabel(), &Tvl::Widgets::QClickableLabel::double_clicked, this,
            &Orvix::openLinePlanning);
        connect(bar, &StatusBar::onDoubleClickAlertLabel, this, &Orvix::editAlertSetup);
        connect(bar, &StatusBar::onDoubleClickClockLabel, this, &Orvix::showClockSync);
    }
    LinePlanningHandling &planning = LinePlanningHandling::instance();
    connect(m_selectNextLineAction, &QAction::triggered, this,
        [] { LinePlanningHandling::instance().selectNextLine(); });
    connect(m_selectPreviousLineAction, &QAction::triggered, this,
        [] { LinePlanningHandling::instance().selectPreviousLine(); });
    connect(m_reverseActiveLineAction, &QAction::triggered, this, [this] {
        // With a reverse rule the automation decides the direction: it rebuilds the route.
        if (m_settings.AutoLineBearing != 0)
            emit requestTransitLineRefresh();
        else
            LinePlanningHandling::instance().toggleLineReverse(false);
    });
    connect(&planning, &LinePlanningHandling::planningChanged, this, [this](int changeFlags) {
        sendMessage(
            OrvixMessage(0, LinePlanningHandling::instance().createLinePlanningItem(changeFlags)));
    });
}

QString Orvix::plannedLinesFile() const
{
    if (!m_plannedLinesFile.isEmpty())
        return m_plannedLinesFile;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("/LinePlanning.csv");
}

void Orvix::loadPlannedLines()
{
    const QString path = plannedLinesFile();
    const bool exists = QFileInfo::exists(path);
    QString error;
    if (!LinePlanningHandling::instance().loadPlannedLines(path, &error) && exists)
        m_prompt->inform(QMessageBox::Critical, QString(),
            QStringLiteral("The planned lines could not be read: ") + error);
}

bool Orvix::openGeoLocators(const QString &path, bool tellWriters)
{
    // Without a project folder there is no file: a name relative to wherever the program
    // started is nobody's. Settings are applied often; the user hears of it once.
    if (path.isEmpty() || QFileInfo(path).isRelative()) {
        if (m_toldNoGeoLocatorFile)
            return false;
        m_toldNoGeoLocatorFile = true;
        const QString held = GeoLocatorHandling::instance().fileName();
        m_prompt->inform(QMessageBox::Warning, QString(),
            QStringLiteral("No project folder is set in the preferences, so ")
                + (tellWriters ? noFolderWriters + QStringLiteral(" and ") : QString())
                + QStringLiteral("the geo-locators have no file there. ")
                + (held.isEmpty() ? QStringLiteral("The geo-locators of this session are not saved.")
                                  : QStringLiteral("They are still kept in ") + held
                                        + QLatin1Char('.')));
        return true;
    }
    m_toldNoGeoLocatorFile = false;
    const bool exists = QFileInfo::exists(path);
    QString error;
    // The file in use again reads nothing and tells nothing.
    if (!GeoLocatorHandling::instance().openFile(path, &error) && exists && !error.isEmpty())
        m_prompt->inform(QMessageBox::Critical, QString(),
            QStringLiteral("The geo-locators could not be read: ") + error);
    return false;
}

void Orvix::savePlannedLines()
{
    const QString path = plannedLinesFile();
    // A folder that cannot be made says why (a read-only medium), not the save's missing folder.
    QString error = Util::makeFolder(QFileInfo(path).absolutePath());
    if (!error.isEmpty() || !LinePlanningHandling::instance().savePlannedLines(path, &error))
        m_prompt->inform(QMessageBox::Critical, QString(),
            QStringLiteral("The planned lines were not saved: ") + error);
}

void Orvix::restoreSettings()
{
    QSettings settings;
    // A first start has no layout yet: open at a size where the status bar's fields can be read.
    if (!settings.childGroups().contains(layoutGroup)) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            resize(screen->availableGeometry().size() * 2 / 3);
    }
    mainWindowLayout(this).restore(settings, layoutGroup);

    GlobalSettings read;
    read.load(settings);
    loadColorMaps(read.ColorMaps);
    makeDefaultLogFolder(read.ProjectFolder);

    if (m_logger)
        m_logger->setNextSequenceNumber(settings.value(sequenceNumberKey, 1).toInt());

    if (read.GridFileName.isEmpty())
        read.GridFileName = QStringLiteral("OrvixGrid.grid");
    read.GeoLocators = GeoLocatorFile::takeOver(read.ProjectFolder, read.GeoLocators);

    // The station's own lines are read before the settings lock a remote display's planning:
    // it shows them until the server's arrive.
    LinePlanningHandling::instance().setLocked(false);
    loadPlannedLines();
    applyGlobalSettings(read);
}

void Orvix::loadColorMaps(Tvl::View::ColorMapCollection &maps)
{
    const QString suite = AppUtil::appSettingsFolder(true);
    if (suite.isEmpty()) {
        maps.addBuiltInColorMaps();
        return;
    }
    // The missing built-in maps are written as files: the folder then holds every map offered.
    const QString folder = Util::joinPath(suite, QStringLiteral("ColorScales"));
    maps.loadFolder(folder, true);
    if (m_colorMapSpy)
        return;
    m_colorMapSpy = new Util::FolderSpy(folder, this);
    connect(m_colorMapSpy, &Util::FolderSpy::folderModified, this, [this] {
        GlobalSettings changed = m_settings;
        changed.ColorMaps.reload(false);
        if (changed.ColorMaps != m_settings.ColorMaps)
            applyGlobalSettings(changed);
    });
}

void Orvix::makeDefaultLogFolder(const QString &folder)
{
    // A fresh account lacks the standard folder that is the default; a folder the user chose
    // is left to the session checks.
    if (!Util::samePath(folder, Util::documentsFolder()))
        return;
    const QString problem = Util::makeFolder(folder);
    if (problem.isEmpty())
        return;
    qWarning().noquote() << problem;
    if (auto *bar = qobject_cast<StatusBar *>(statusBar()))
        bar->setDisplayCursorMessage(problem);
}

void Orvix::saveSettings(bool saveConfiguration)
{
    if (saveConfiguration)
        saveSurveyConfigurationOrSay();

    QSettings settings;
    mainWindowLayout(this).save(settings, layoutGroup);

    if (m_logger)
        settings.setValue(sequenceNumberKey, m_logger->nextSequenceNumber());
    if (!m_settings.DisplaysReadOnly && m_display)
        saveDisplaySetsOrSay(true);
    QString error;
    if (!GeoLocatorHandling::instance().saveFile(&error))
        m_prompt->inform(QMessageBox::Critical, QString(),
            QStringLiteral("The geo-locators were not saved: ") + error);
    m_settings.save(settings);
    // The old file stays when the new one cannot be written whole; the user is told, since
    // Qt does not keep every refused key for a later save.
    AppUtil::saveSettingsOrTell(settings, *m_prompt);
    savePlannedLines();
}

void Orvix::closeEvent(QCloseEvent *event)
{
    handleClose(event);
}

void Orvix::handleClose(QCloseEvent *event)
{
    const QString appName = QGuiApplication::applicationDisplayName();
    if (event) {
        event->accept();
        // Qt's own close of every window right after the session's end: that end stops
        // everything already.
        if (m_sessionEnd->began())
            return;
        if (m_logger && m_logger->isRecording()) {
            m_prompt->inform(QMessageBox::Critical, QStringLiteral("Quit ") + appName,
                QStringLiteral("Please stop recording first!"));
            event->ignore();
            return;
        }
        if (!m_configuration.vehicles.isEmpty() && m_configuration.filePath.isEmpty()) {
            const QMessageBox::StandardButton answer = m_prompt->ask(QMessageBox::Question, appName,
                QStringLiteral(
                    "The Survey Configuration has not yet been saved to an xml file. Save now?"),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            if (answer == QMessageBox::Cancel
                || (answer == QMessageBox::Yes && !saveSurveyConfigurationAs())) {
                event->ignore();
                return;
            }
        } else if (isOnline()) {
            if (!isVisible())
                show();
            const QMessageBox::StandardButton answer = m_prompt->ask(QMessageBox::Question, appName,
                QStringLiteral("Do you really want to quit?") + QLatin1Char('\n')
                    + QStringLiteral("[Online]"),
                QMessageBox::Yes | QMessageBox::No);
            if (answer != QMessageBox::Yes) {
                event->ignore();
                return;
            }
        }
        // The cells gathered since the last save are lost unless they reach the file now.
        QString gridError;
        if (!GridHandling::instance().saveGrid(nullptr, &gridError) && !gridError.isEmpty()) {
            if (!isVisible())
                show();
            const QMessageBox::StandardButton answer
                = m_prompt->ask(QMessageBox::Warning, QStringLiteral("Quit ") + appName,
                    QStringLiteral("The online grid could not be saved to '")
                        + GridHandling::instance().gridFile() + QStringLiteral("': ") + gridError
                        + QStringLiteral("\nQuit without it?"),
                    QMessageBox::Yes | QMessageBox::No);
            if (answer != QMessageBox::Yes) {
                event->ignore();
                return;
            }
        }
    }

    closeWindows();
    if (isOnline())
        emit stopIO();
}

void Orvix::endSession()
{
    if (m_logger)
        m_logger->postStopLogging();
    if (isOnline())
        emit stopIO();
    m_sessionEnd->request();
}

void Orvix::closeWindows()
{
    // Child windows keep their own settings when they close.
    if (m_linePlanningDialog)
        m_linePlanningDialog->close();
    saveSettings(false);
    if (m_display)
        m_display->shutDown(2000);
    QWidget *geoLocators = m_geoLocatorCommands ? m_geoLocatorCommands->window() : nullptr;
    for (QWidget *child : std::initializer_list<QWidget *> { m_linePlanningDialog.data(),
             m_clockDialog.data(), m_barCheckDialog.data(), m_calibrateDialog.data(),
             geoLocators }) {
        if (child) {
            child->close();
            child->deleteLater();
        }
    }
}

void Orvix::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (!m_settings.HideWhenMinimized || event->type() != QEvent::WindowStateChange)
        return;
    const auto *stateEvent = static_cast<QWindowStateChangeEvent *>(event);
    if (!(stateEvent->oldState() & Qt::WindowMinimized) && (windowState() & Qt::WindowMinimized)) {
        QTimer::singleShot(0, this, &QWidget::hide);
        event->ignore();
    }
}

void Orvix::connectDisplays()
{
    if (!m_display)
        return;
    QAction *manage = findChild<QAction *>(QStringLiteral("actionManage_DisplaySet"));
    connect(manage, &QAction::triggered, this, &Orvix::manageDisplaySets);
    connect(findChild<QAction *>(QStringLiteral("actionAdd_Display")), &QAction::triggered, this,
        &Orvix::addNewDisplay);
    auto *bar = new DisplayToolBar(manage, this);
    addToolBar(Qt::TopToolBarArea, bar);
    connect(m_display, &Display::Handling::displaySetLoaded, bar, &DisplayToolBar::setDisplaySets);
    connect(m_display, &Display::Handling::openedActiveDisplaySet, bar, &DisplayToolBar::selectDisplaySet);
    connect(bar, &DisplayToolBar::onChangedDisplaySet, m_display, &Display::Handling::selectDisplaySet);
}

void Orvix::manageDisplaySets()
{
    if (!m_display)
        return;
    saveDisplaySetsOrSay(true);
    Display::DisplaySetManagerInput input;
    input.sets = m_display->displaySets();
    input.singleBeam = !m_configuration.getSystems(5).isEmpty();
    input.multibeam = !m_configuration.getSystems(4).isEmpty();
    for (const auto &vehicle : m_configuration.vehicles)
        input.dredgeTool = input.dredgeTool
            || vehicle.getType() == Tvl::SurveyConfig::eVehicleType::DredgeTool;
    input.globalUpdateRate = int(m_settings.DisplayUpdateRate);
    if (const Display::DisplaySet *active = input.sets.activeSet())
        input.activeSetTitle = active->title;
    std::tie(input.lastDisplayType, input.lastDisplayTitle) = m_display->activeDisplay();
    Display::DiaManageDisplaySet dialog(input, this);
    if (execDialog(dialog) != QDialog::Accepted)
        return;
    m_display->setDisplaySets(dialog.displaySets);
    saveDisplaySetsOrSay(false);
}

void Orvix::saveDisplaySetsOrSay(bool captureFirst)
{
    QStringList failures;
    if (m_display->saveDisplaySets(captureFirst, &failures) || failures.isEmpty())
        return;
    // The sets stay as they are held, to be saved again once there is room.
    m_prompt->inform(QMessageBox::Critical, QStringLiteral("Display Sets"),
        QStringLiteral("The display sets could not be saved:\n") + failures.join(QLatin1Char('\n')));
}

void Orvix::addNewDisplay()
{
    if (!m_display)
        return;
    Display::DisplaySetList sets = m_display->displaySets();
    Display::DiaNewDisplay dialog(sets.activeSet(), false, this);
    if (execDialog(dialog) != QDialog::Accepted)
        return;
    if (!sets.activeSet()) {
        Display::DisplaySet set;
        set.touch();
        sets.append(set, true);
        m_display->setDisplaySets(sets);
    }
    m_display->addDisplay(dialog.type(), dialog.title());
}

void Orvix::createDefaultDisplaySet()
{
    if (!m_display)
        return;
    if (m_prompt->ask(QMessageBox::Question, QGuiApplication::applicationDisplayName(),
            QStringLiteral("Create a new default display set?"), QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        m_display->createDefaultDisplaySet();
}

void Orvix::applyDefaultDisplayLayout()
{
    if (!m_display)
        return;
    m_display->captureDisplayStates();
    const Display::DisplaySetList sets = m_display->displaySets();
    const Display::DisplaySet *active = sets.activeSet();
    const QString title = QGuiApplication::applicationDisplayName();
    if (!active || active->displays.empty()) {
        m_prompt->inform(QMessageBox::Critical, title,
            QStringLiteral("There are no displays defined. Please add a filled display set first."));
        return;
    }
    const QString question = QStringLiteral("Load the Default Display Layout?");
    bool onlyVisible = true;
    if (active->hiddenDisplayCount() > 0) {
        const int choice = m_prompt->choose(QMessageBox::Question, title, question,
            { QStringLiteral("Only Visible Displays"), QStringLiteral("All Displays in Set"),
                QStringLiteral("Cancel") });
        if (choice != 0 && choice != 1)
            return;
        onlyVisible = choice == 0;
    } else if (m_prompt->ask(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes) {
        return;
    }
    const Tvl::Util::WaitCursor wait;
    m_display->resetLayout(onlyVisible);
}

void Orvix::showDisplayError(int code)
{
    if (code != 1)
        return;
    m_prompt->inform(QMessageBox::Information, QGuiApplication::applicationDisplayName(),
        QStringLiteral(
            "Restoring the positioning of the displays failed, instead a default layout is "
            "applied.\nThis happens when upgrading from older version or an newer(unknown) "
            "version.\nThe content of the displays are ok but you just need to re-position "
            "them.\nContact Tarvelin for more info."));
}

// --- survey configuration commands ------------------------------------------

void Orvix::buildConfigurationActions(QMenu *fileMenu)
{
    const QString icons = QStringLiteral(":/Orvix/Resources/");
    auto add = [fileMenu](const char *name, const QString &text, const QString &tip) {
        QAction *action = fileMenu->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(tip.isEmpty() ? text : tip);
        return action;
    };
    QAction *newAction = add("actionNew_Survey_Config", QStringLiteral("New Survey Config..."),
        QStringLiteral("New Survey Configuration"));
    QAction *open = add("actionOpen_Survey_Config", QStringLiteral("Open Survey Config..."),
        QStringLiteral("Open Survey Configuration"));
    m_saveConfigurationAction = add("actionSave_Survey_Config",
        QStringLiteral("Save Survey Config"), QStringLiteral("Save Survey Configuration"));
    m_saveConfigurationAction->setShortcut(QKeySequence(Qt::Key_F2));
    QAction *saveAs = add("actionSave_Survey_Config_As", QStringLiteral("Save Survey Config As..."),
        QStringLiteral("Save Survey Configuration As"));
    fileMenu->addSeparator();
    QAction *pdf = add("actionExport_Survey_Config_to_PDF",
        QStringLiteral("Export Survey Config to PDF "), QString());
    pdf->setIcon(QIcon(icons + QStringLiteral("pdf.png")));
    connect(pdf, &QAction::triggered, this, &Orvix::exportConfigurationReport);
    fileMenu->addSeparator();
    QAction *import
        = add("actionImport_Survey_Config", QStringLiteral("Import Survey Config..."), QString());
    QAction *importXml = add("actionImport_Survey_Config_QINSy",
        QStringLiteral("Import QINSy Survey Config...."), QString());
    fileMenu->addSeparator();
    QAction *editor = add("actionSetup", QStringLiteral("Survey Configuration..."),
        QStringLiteral("Define the Survey Configuration"));
    editor->setShortcut(QKeySequence(Qt::Key_F4));
    // Disabled until installSurveyConfigurationCommand connects it to the editor.
    m_pendingActions << editor;
    QAction *alerts = add("actionAlertSetup", QStringLiteral("Alerts..."), QString());
    alerts->setIcon(QIcon(QStringLiteral(":/Orvix/Resources/traffic_lights.png")));
    connect(alerts, &QAction::triggered, this, &Orvix::editAlertSetup);
    QAction *items = add("actionCustomItems", QStringLiteral("Extra Items..."),
        QStringLiteral("Define custom-made items for display and export purposes"));
    connect(items, &QAction::triggered, this, &Orvix::editCustomItems);
    for (QAction *pending : qAsConst(m_pendingActions))
        pending->setEnabled(false);
    fileMenu->addSeparator();

    connect(newAction, &QAction::triggered, this, &Orvix::onNewSurveyConfiguration);
    connect(open, &QAction::triggered, this, &Orvix::onOpenSurveyConfiguration);
    connect(
        m_saveConfigurationAction, &QAction::triggered, this, &Orvix::onSaveSurveyConfiguration);
    connect(saveAs, &QAction::triggered, this, [this] { saveSurveyConfigurationAs(); });
    connect(import, &QAction::triggered, this, &Orvix::onImportSurveyConfiguration);
    connect(importXml, &QAction::triggered, this, &Orvix::onImportDbSetup);
}

void Orvix::exportConfigurationReport()
{
    SurveyConfigWidgets::SurveyConfigReportGenerator report(m_configuration);
    const QString path = m_files->saveFile(QStringLiteral("Save Survey Configuration Report"),
        report.defaultFileName(m_settings.ProjectFolder, true), QStringLiteral(" PDF Report (*.pdf)"));
    if (path.isEmpty())
        return;
    const QString title = QCoreApplication::applicationName();
    if (QFileInfo::exists(path) && !Util::isFileWritable(path)) {
        m_prompt->inform(QMessageBox::Critical, title,
            QStringLiteral("The selected file is exclusively opened in another program, please close it first."));
        return;
    }
    bool built = false;
    bool written = false;
    {
        const Util::WaitCursor wait;
        built = report.createReport();
        written = built && report.savePdf(path);
    }
    if (!built) {
        m_prompt->inform(QMessageBox::Critical, QString(),
            QStringLiteral("Failed to create PDF. Please contact Tarvelin support."));
    } else if (!written) {
        m_prompt->inform(QMessageBox::Critical, QString(), QStringLiteral("Saving the report failed, unknown error."));
    } else if (m_prompt->ask(QMessageBox::Information, title,
                   QStringLiteral("PDF file ") + QFileInfo(path).fileName()
                       + QStringLiteral(" was created successfully.\nPress Open to view file in the default PDF Viewer."),
                   QMessageBox::Open | QMessageBox::Ok)
        == QMessageBox::Open) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
}

void Orvix::showConfigurationFileError(int result, const QString &path)
{
    QString text;
    if (result == FileNotFound)
        text = QStringLiteral("The configuration file '") + path
            + QStringLiteral("' could not be found.");
    else if (result == FileNotValid)
        text = QStringLiteral("The configuration file '") + path
            + QStringLiteral("' is not valid.\nPlease check Survey Configuration and save to "
                             "xml again.");
    else
        return;
    if (m_configurationIsStandIn) {
        const QStringList waiting = settingsTheConfigurationLacks(m_settings, m_configuration);
        if (!waiting.isEmpty())
            text += QStringLiteral("\n\nThese settings are kept as they are until a Survey "
                                   "Configuration is loaded, and then checked against it: ")
                + waiting.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    m_prompt->inform(QMessageBox::Critical, QStringLiteral("Open Survey Configuration"), text);
}

int Orvix::execDialog(QDialog &dialog)
{
    if (QApplication::activeModalWidget() != nullptr)
        return 0;
    // The window's own shortcuts do not reach past a modal dialog: the dialog gets copies.
    for (const Tvl::AppWidgets::ShortcutEntry &entry : m_shortcuts.entries()) {
        if (entry.keys.isEmpty() || !entry.action)
            continue;
        auto *shortcut = new QShortcut(entry.action->shortcut(), &dialog);
        QPointer<QAction> action = entry.action;
        connect(shortcut, &QShortcut::activated, &dialog, [action] {
            if (action && action->isEnabled())
                action->trigger();
        });
    }
    return dialog.exec();
}

// --- shortcuts and help ------------------------------------------------------

void Orvix::buildPendingActions(QMenu *fileMenu)
{
    // Commands of their own parts, there with their keys but disabled until they come.
    fileMenu->addSeparator();
    buildGeoLocatorActions(fileMenu);
    QAction *preferences = fileMenu->addAction(QStringLiteral("Preferences..."));
    preferences->setObjectName(QStringLiteral("actionGlobal_Settings"));
    preferences->setShortcut(QKeySequence(Qt::Key_F5));
    connect(preferences, &QAction::triggered, this, &Orvix::openPreferences);
    fileMenu->addSeparator();
    QAction *exit = fileMenu->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("actionExit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    buildTray(exit);
    fileMenu->addSeparator();
    QAction *clock = fileMenu->addAction(QStringLiteral("Clock Sync..."));
    clock->setObjectName(QStringLiteral("actionClockSync"));
    connect(clock, &QAction::triggered, this, &Orvix::showClockSync);
}

void Orvix::buildGeoLocatorActions(QMenu *fileMenu)
{
    GeoLocatorCommands::Host host;
    host.vesselPosition = [this](Math::Point3D &position, double &time) {
        return m_vesselPosition.get(position.x, position.y, position.z, time);
    };
    host.online = [this] { return m_onlineAction->isChecked(); };
    host.folder = [this] { return m_settings.ProjectFolder; };
    host.crs = [this] { return m_configuration.geodeticSettings.getCRSDef(); };
    m_geoLocatorCommands = new GeoLocatorCommands(this, std::move(host));
    QAction *window = fileMenu->addAction(
        QIcon(QStringLiteral(":/Orvix/Resources/GeoMarker.png")), QStringLiteral("Geo Locators..."));
    window->setObjectName(QStringLiteral("actionGeoLocators"));
    connect(window, &QAction::triggered, m_geoLocatorCommands, &GeoLocatorCommands::openWindow);
    QAction *withDialog = fileMenu->addAction(
        QIcon(QStringLiteral(":/Orvix/Resources/GeoMarkerNew.png")), QStringLiteral("Add Geo Locator..."));
    withDialog->setObjectName(QStringLiteral("actionGLAddWithDialog"));
    connect(withDialog, &QAction::triggered, m_geoLocatorCommands,
        [this] { m_geoLocatorCommands->addWithDialog(); });
    QAction *atOffset = fileMenu->addAction(QStringLiteral("Add Geo Locator (Active Offset)"));
    atOffset->setObjectName(QStringLiteral("actionAddGeoLocator"));
    atOffset->setShortcut(QKeySequence(Qt::Key_F10));
    connect(atOffset, &QAction::triggered, m_geoLocatorCommands,
        [this] { m_geoLocatorCommands->addAtActiveOffset(); });
}

void Orvix::buildTray(QAction *exitAction)
{
    auto *menu = new QMenu(this);
    menu->addAction(m_onlineAction);
    menu->addSeparator();
    menu->addAction(exitAction);
    m_tray = new QSystemTrayIcon(QIcon(QStringLiteral(":/Orvix/Resources/Orvix.png")), this);
    m_tray->setContextMenu(menu);
    connect(m_tray, &QSystemTrayIcon::activated, this,
        [this](QSystemTrayIcon::ActivationReason reason) { onTrayActivated(reason); });
    m_tray->show();
}

void Orvix::onTrayActivated(int reason)
{
    if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::DoubleClick)
        return;
    if (!isMinimized())
        return;
    showNormal();
    activateWindow();
}

void Orvix::showClockSync()
{
    if (!m_clockDialog) {
        if (!m_systemClock)
            m_systemClock = std::make_unique<Platform::SystemClock>();
        m_clockDialog = new DiaClockSync(*m_systemClock, m_prompt, this);
    }
    bringToFront(*m_clockDialog);
}

void Orvix::showBarCheck()
{
    if (!m_barCheckDialog)
        m_barCheckDialog = new Tools::DiaBarCheck(m_configuration, this);
    bringToFront(*m_barCheckDialog);
}

void Orvix::showCalibrate()
{
    if (!m_calibrateDialog) {
        m_calibrateDialog = new Tools::DiaCalibrate(m_configuration, this);
        connect(m_calibrateDialog, &Tools::DiaCalibrate::requestObsCalibration, this,
            &Orvix::calibrateObservation);
    }
    bringToFront(*m_calibrateDialog);
}

void Orvix::showQuickBlocking()
{
    if (!m_quickBlockingDialog)
        m_quickBlockingDialog = new Display::DiaESBlocking(m_configuration, this);
    bringToFront(*m_quickBlockingDialog);
}

void Orvix::buildOptionsActions()
{
    QMenu *options = menuBar()->addMenu(tr("Options"));
    options->setObjectName(QStringLiteral("menuOptions"));
    QAction *onTop = options->addAction(QStringLiteral("Always on top"));
    onTop->setObjectName(QStringLiteral("actionAlways_on_top"));
    onTop->setCheckable(true);
    QAction *hide = options->addAction(QStringLiteral("Hide when minimized"));
    hide->setObjectName(QStringLiteral("actionHide_when_minimized"));
    hide->setCheckable(true);
    connect(onTop, &QAction::toggled, this, [this](bool checked) {
        m_settings.AlwaysOnTop = checked;
        updateActions(false, true);
    });
    connect(hide, &QAction::toggled, this, [this](bool checked) {
        m_settings.HideWhenMinimized = checked;
        updateActions(false, true);
    });

    options->addSeparator();
    QMenu *explorer
        = options->addMenu(QIcon(QStringLiteral(":/Orvix/Resources/WindowsExplorer.png")),
            QStringLiteral("Start Windows Explorer"));
    explorer->setObjectName(QStringLiteral("menuStartWindowsExplorer"));
    auto folder
        = [this, explorer](const char *name, const QString &text, std::function<QString()> path) {
              QAction *action = explorer->addAction(text);
              action->setObjectName(QLatin1String(name));
              connect(action, &QAction::triggered, this,
                  [path] { QDesktopServices::openUrl(QUrl::fromLocalFile(path())); });
              return action;
          };
    folder("actionProjectLocation", QStringLiteral("Project Location"),
        [this] { return m_settings.ProjectFolder; });
    folder("actionApplicationData", QStringLiteral("Application Data"),
        [] { return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation); });
    explorer->addSeparator();
    folder("actionProgramFolder", QStringLiteral("Program Folder"),
        [] { return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()); });
    folder("actionProgramDataFolder", QStringLiteral("Program Data Folder"),
        [] { return Util::appDataFolder(false); });

    options->addSeparator();
    QAction *customize = options->addAction(QStringLiteral("Customize Shortcuts..."));
    customize->setObjectName(QStringLiteral("actionCustomize_Shortcuts"));
    connect(customize, &QAction::triggered, this, &Orvix::customizeShortcuts);

    QAction *barCheck = options->addAction(QStringLiteral("Bar Check..."));
    barCheck->setObjectName(QStringLiteral("actionBarCheck"));
    connect(barCheck, &QAction::triggered, this, &Orvix::showBarCheck);
    QAction *calibrate = options->addAction(QStringLiteral("Calibrate..."));
    calibrate->setObjectName(QStringLiteral("actionCalibrate"));
    connect(calibrate, &QAction::triggered, this, &Orvix::showCalibrate);
    // The action table gives the quick blocking window no place; it stands with the other tool
    // windows.
    QAction *quickBlocking = options->addAction(QStringLiteral("E/S Quick Blocking.."));
    quickBlocking->setObjectName(QStringLiteral("actionESQuickBlocking"));
    connect(quickBlocking, &QAction::triggered, this, &Orvix::showQuickBlocking);

    options->addSeparator();
    QAction *viewRaw = options->addAction(QStringLiteral("View Tvl Raw File..."));
    viewRaw->setObjectName(QStringLiteral("actionView_TvlRaw"));
    connect(viewRaw, &QAction::triggered, this, [this] {
        DiaTvlRawViewer viewer(m_settings.ProjectFolder, this, m_prompt);
        execDialog(viewer);
    });
    QAction *viewPositions = options->addAction(QStringLiteral("View Position Statistics..."));
    viewPositions->setObjectName(QStringLiteral("actionView_Positions"));
    connect(viewPositions, &QAction::triggered, this, [this] {
        DiaTvlPosViewer viewer(m_settings.ProjectFolder, this);
        execDialog(viewer);
    });
    options->addSeparator();
    QAction *exportRaw = options->addAction(QStringLiteral("Export Tvl Raw/Result Data..."));
    exportRaw->setObjectName(QStringLiteral("actionExportRawData"));
    exportRaw->setIcon(QIcon(QStringLiteral(":/Orvix/Resources/go-next-7.png")));
    connect(exportRaw, &QAction::triggered, this, [this] {
        GenericExport::RawDataExportCommand(
            this, m_prompt, [this](QDialog &dialog) { return execDialog(dialog); })
            .run(m_settings.ProjectFolder);
    });
}

void Orvix::buildHelpActions()
{
    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    QAction *contents = help->addAction(QStringLiteral("Contents..."));
    contents->setObjectName(QStringLiteral("actionHelp"));
    contents->setShortcut(QKeySequence(Qt::Key_F1));
    connect(contents, &QAction::triggered, this, &Orvix::showHelpContents);
}

void Orvix::showHelpContents()
{
    if (!m_help)
        return;
    const QString message = Util::HelpLauncher::failureMessage(
        m_help->showTopic(QString()), m_help->documentPath());
    if (!message.isEmpty())
        m_prompt->inform(QMessageBox::Critical, QCoreApplication::applicationName(), message);
}

void Orvix::openPreferences()
{
    // Read before the dialog is built: its Grid page may already switch the online grid.
    const QString gridBefore = GridHandling::instance().gridFile();
    DiaSettings dialog(m_settings, m_configuration, m_logger ? m_logger->nextSequenceNumber() : 0,
        isRecording(), this);
    Display::ChartDisplayContext chart;
    if (m_display && m_display->chartDisplayContext(chart))
        dialog.setChartViewContext(chart);
    connect(this, &Orvix::loggingChanged, &dialog, &DiaSettings::onLoggingChanged);
    if (m_configurationIsStandIn)
        dialog.keepSettingsTheConfigurationLacks();
    if (execDialog(dialog) != QDialog::Accepted) {
        // The Grid page switches the online grid at once; Cancel takes that back, to no file
        // where there was none.
        GridHandling &grid = GridHandling::instance();
        if (grid.gridFile() != gridBefore && !gridBefore.isEmpty()) {
            grid.openGridFile(gridBefore, true);
        } else if (grid.gridFile() != gridBefore) {
            grid.closeGrid();
            emit grid.hasChanged(GridHandling::FileChanged);
        }
        return;
    }
    GlobalSettings settings = dialog.getSettings();
    if (m_logger)
        m_logger->setNextSequenceNumber(dialog.getNextSequenceNumber());
    settings.GeoLocators = GeoLocatorFile::takeOver(settings.ProjectFolder, QString());
    applyGlobalSettings(settings);
    QSettings store;
    m_settings.save(store);
}

void Orvix::customizeShortcuts()
{
    Tvl::AppWidgets::ShortcutGroupList active { m_shortcuts };
    const Tvl::AppWidgets::ShortcutGroupList defaults { m_defaultShortcuts };
    Tvl::AppWidgets::ShortcutsDialog dialog(&active, &defaults, true, this);
    // Keys given and then cancelled stay out of the list, else the next OK would take them.
    if (execDialog(dialog) != QDialog::Accepted)
        return;
    m_shortcuts = active.front();
    m_shortcuts.apply(Qt::ApplicationShortcut);
    const QString file
        = m_shortcutFile.isEmpty() ? Tvl::AppWidgets::shortcutKeysFile(QString()) : m_shortcutFile;
    QString error;
    if (!m_shortcuts.save(file, &error))
        m_prompt->inform(QMessageBox::Critical, QStringLiteral("Shortcuts"),
            Tvl::AppWidgets::shortcutsNotSavedText(file, error));
    const QString refused = m_shortcuts.registerHotKeys(this);
    if (!refused.isEmpty())
        m_prompt->inform(QMessageBox::Critical, QStringLiteral("Shortcuts"),
            QStringLiteral("One or more shotcuts failed to register as a global hotkey, e.g. ")
                + refused + QLatin1Char('.'));
}

void Orvix::buildShortcuts()
{
    using Tvl::AppWidgets::ShortcutEntryGroup;
    m_defaultShortcuts.collect(
        0, ShortcutEntryGroup::WithMenuPath | ShortcutEntryGroup::VisibleOnly, *this);
    m_defaultShortcuts.setTitle(QStringLiteral("Main Window"));
    m_defaultShortcuts.setGlobal(m_recordAction, true);
    m_defaultShortcuts.removeDockPanelActions();
    m_shortcuts = m_defaultShortcuts;
    const QString file
        = m_shortcutFile.isEmpty() ? Tvl::AppWidgets::shortcutKeysFile(QString()) : m_shortcutFile;
    if (m_shortcuts.load(file))
        m_shortcuts.apply(Qt::ApplicationShortcut);
    else if (QString error; !m_defaultShortcuts.save(file, &error))
        qWarning().noquote() << Tvl::AppWidgets::shortcutsNotSavedText(file, error);
    m_shortcuts.registerHotKeys(this);
}

void Orvix::onNewSurveyConfiguration()
{
    if (!ensureOfflineAndNotRecording(true))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<SurveyConfigTemplate> choices
        = SurveyConfigSources::templateChoices(surveyConfigTemplatesFolder());
    QApplication::restoreOverrideCursor();
    DiaNewSurveyConfig dialog(choices, this);
    if (execDialog(dialog) != QDialog::Accepted)
        return;
    if (createNewSurveyConfiguration(
            dialog.selectedTemplate(), dialog.latitude(), dialog.longitude()))
        editSurveyConfiguration();
}

bool Orvix::createNewSurveyConfiguration(
    const QString &templatePath, double latitude, double longitude)
{
    const SurveyConfig::SurveyConfiguration_Ptr configuration
        = SurveyConfigSources::create(templatePath, latitude, longitude);
    if (!configuration) {
        showConfigurationFileError(
            QFileInfo::exists(templatePath) ? FileNotValid : FileNotFound, templatePath);
        return false;
    }
    applySurveyConfiguration(*configuration, ApplyLoaded);
    return true;
}

void Orvix::onOpenSurveyConfiguration()
{
    if (!ensureOfflineAndNotRecording(true))
        return;
    const QString current = QFileInfo(m_configuration.filePath).absolutePath();
    const QString folder = !m_configuration.filePath.isEmpty() && QFileInfo(current).isDir()
        ? current
        : m_settings.ProjectFolder;
    const QString path = m_files->openFile(QStringLiteral("Open Survey Configuration"), folder,
        QStringLiteral("Select Survey Configuration (*.xml)"), QString());
    if (path.isEmpty())
        return;
    showConfigurationFileError(loadSurveyConfiguration(path), path);
}

void Orvix::onSaveSurveyConfiguration()
{
    // Whichever way the configuration goes, the cells gathered so far reach the grid file.
    const auto saveGrid = qScopeGuard([this] {
        QString error;
        if (!GridHandling::instance().saveGrid(nullptr, &error) && !error.isEmpty())
            m_prompt->inform(QMessageBox::Critical, QStringLiteral("Online Grid"),
                QStringLiteral("The online grid could not be saved to '")
                    + GridHandling::instance().gridFile() + QStringLiteral("': ") + error);
    });
    saveSettings(false);
    const QString path = m_configuration.filePath;
    if (path.isEmpty()) {
        saveSurveyConfigurationAs();
        return;
    }
    const QString title = QStringLiteral("Save Survey Configuration");
    if (!QFileInfo::exists(path)) {
        // Saving nothing in silence would leave the user believing the work was kept.
        if (m_prompt->ask(QMessageBox::Warning, title,
                QStringLiteral("The configuration file '") + path
                    + QStringLiteral("' no longer exists, nothing was saved.\nSave the Survey "
                                     "Configuration under a new name?"),
                QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            saveSurveyConfigurationAs();
        return;
    }
    QString reason;
    if (!saveSurveyConfiguration(QString(), &reason))
        m_prompt->inform(QMessageBox::Critical, title,
            QStringLiteral("The Survey Configuration could not be saved to '") + path
                + QStringLiteral("': ") + reason + QStringLiteral("."));
}

bool Orvix::saveSurveyConfigurationAs()
{
    const QString title = QStringLiteral("Save Survey Configuration");
    if (m_configuration.vehicles.isEmpty()) {
        m_prompt->inform(QMessageBox::Critical, title,
            QStringLiteral("The Survey Configuration contains no Vehicles. Please create a new "
                           "Configuration first"));
        return false;
    }
    if (m_configuration.devices.isEmpty()) {
        m_prompt->inform(QMessageBox::Critical, title,
            QStringLiteral("The Survey Configuration contains no Devices for interfacing. Please "
                           "add devices first"));
        return false;
    }
    const QString proposed = m_configuration.filePath.isEmpty()
        ? m_settings.ProjectFolder + QStringLiteral("newconfiguration.xml")
        : m_configuration.filePath;
    const QString path
        = m_files->saveFile(title, proposed, QStringLiteral("Survey Configuration (*.xml)"));
    if (path.isEmpty())
        return false;
    QString reason;
    if (!saveSurveyConfiguration(path, &reason)) {
        // The configuration keeps its old path: the new one holds nothing.
        m_prompt->inform(QMessageBox::Critical, title,
            QStringLiteral("The Survey Configuration could not be saved to '") + path
                + QStringLiteral("': ") + reason + QStringLiteral("."));
        return false;
    }
    applySurveyConfiguration(m_configuration, ApplyOnly);
    return true;
}

void Orvix::onImportSurveyConfiguration()
{
    if (!ensureOfflineAndNotRecording(true))
        return;
    const QStringList filters = Tvl::Decode::fileDialogFilters(
        false, false, false, false, true, Tvl::Decode::fileTypeGroupRaw);
    const QString own = Tvl::Decode::fileTypeFilter(Tvl::Decode::FileType::TvlRaw, true);
    const QString path = m_files->openFile(QStringLiteral("Import Survey Configuration"),
        m_settings.ProjectFolder, filters.join(QStringLiteral(";;")), own);
    if (!path.isEmpty())
        importSurveyConfigurationFromRawFile(path);
}

bool Orvix::importSurveyConfigurationFromRawFile(const QString &path)
{
    const QString title = QStringLiteral("Import Survey Configuration");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SurveyConfig::SurveyConfiguration_Ptr configuration
        = SurveyConfigSources::importRawFile(path);
    QApplication::restoreOverrideCursor();
    if (!configuration || configuration->vehicles.isEmpty()) {
        m_prompt->inform(
            QMessageBox::Critical, title, QStringLiteral("Failed to import the configuration"));
        return false;
    }
    applySurveyConfiguration(*configuration, ApplyLoaded);
    m_prompt->inform(QMessageBox::Information, title,
        QStringLiteral("Import OK, please evaluate the imported configuration. Afterwards please "
                       "save it to xml."));
    editSurveyConfiguration();
    return true;
}

void Orvix::onImportDbSetup()
{
    if (!ensureOfflineAndNotRecording(true))
        return;
    const QString filter = QStringLiteral("QINSy DbSetup XML (*.xml)");
    const QString path
        = m_files->openFile(QStringLiteral("Import Survey Configuration from QINSy DbSetup XML"),
            m_settings.ProjectFolder, filter, filter);
    if (!path.isEmpty())
        importSurveyConfigurationFromDbSetup(path);
}

bool Orvix::importSurveyConfigurationFromDbSetup(const QString &path)
{
    const QString title = QStringLiteral("Import Survey Configuration");
    const SurveyConfig::SurveyConfiguration_Ptr configuration
        = SurveyConfigSources::importDbSetup(path);
    if (!configuration || configuration->vehicles.isEmpty()) {
        m_prompt->inform(
            QMessageBox::Critical, title, QStringLiteral("Failed to import the configuration"));
        return false;
    }
    applySurveyConfiguration(*configuration, ApplyLoaded);
    m_prompt->inform(QMessageBox::Information, title,
        QStringLiteral("Import successful. Note that default devices were chosen, you must "
                       "further refine the setup now in the Survey Configuration.\nWarning:The "
                       "geodetic settings were NOT imported."));
    editSurveyConfiguration();
    return true;
}

void Orvix::calibrateObservation(qint32 observationId, double value, double scale)
{
    if (isRemoteDisplay())
        return;
    SurveyConfig::SurveyConfiguration changed = m_configuration;
    if (SurveyConfigSources::calibrateObservation(changed, observationId, value, scale))
        applySurveyConfiguration(changed, ApplyOnly);
}
