#pragma once

#include "acquisition/bus/IModuleInterface.h"
#include "acquisition/settings/GlobalSettings.h"
#include "mainwindow/StartupRequest.h"
#include "mainwindow/VesselPosition.h"
#include "planning/widgets/ShortcutEntryGroup.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/IPositionProvider.h"

#include <QMainWindow>
#include <QPointer>
#include <QVariantMap>

#include <memory>

class AlertHandling;
class DiaLinePlanning;
class GeoLocatorCommands;
class FixGenerator;
class IExternalProcess;
class IHostEnvironment;
class SessionChecks;
class DiaClockSync;
class IFileChooser;
namespace Tvl::Util {
class IUserPrompt;
}
class QDialog;
class QSystemTrayIcon;
class QMenu;
class Logger;
class ModuleBase;
class ModuleContainer;
class QAction;
class RemotingHandling;

namespace Tvl::Data {
class LoggerStatus;
}

namespace Tools {
class DiaBarCheck;
class DiaCalibrate;
}

namespace Display {
class DiaESBlocking;
class Handling;
}

namespace Tvl::Platform {
class ISystemClock;
class IUrlOpener;
class NamedMutex;
} // namespace Tvl::Platform

namespace Tvl::AppUtil {
class IAboutPresenter;
class SessionEndClose;
}

namespace Tvl::Util {
class FolderSpy;
class HelpLauncher;
}

namespace Tvl::View {
class ColorMapCollection;
}

// What the main window starts with besides the settings file.
struct OrvixSetup
{
    StartupRequest startup;
    // Where the single-instance mutex lives; empty: the user's runtime folder.
    QString instanceMutexFolder;
    // Null: message boxes over the window.
    std::shared_ptr<Tvl::Util::IUserPrompt> prompt;
    // The planned-lines file; empty: "LinePlanning.csv" in the local application-data folder.
    QString plannedLinesFile;
    // Null: the machine the program runs on.
    std::shared_ptr<const IHostEnvironment> host;
    // The manual; empty: "OrvixHelp.pdf" in the program's folder.
    QString helpDocument;
    // Null: the desktop opens the manual.
    std::shared_ptr<Tvl::Platform::IUrlOpener> helpOpener;
    // Null: the suite's about dialog.
    std::shared_ptr<Tvl::AppUtil::IAboutPresenter> aboutPresenter;
    // Null: file dialogs over the window.
    std::shared_ptr<IFileChooser> files;
    // The shortcut file; empty: "ShortcutKeys.ini" in the local application-data folder.
    QString shortcutFile;
};

// The main window of the acquisition program and the owner of its modules:
// a party on the bus and the source of the vessel's current position.
class Orvix : public QMainWindow,
              public Tvl::OrvixShared::IModuleInterface,
              public Tvl::Util::IPositionProvider
{
    Q_OBJECT

public:
    // Modes of applySurveyConfiguration.
    enum ApplyMode
    {
        ApplyOnly = 0,
        ApplyLoaded = 1,
        ApplyEdited = 2
    };
    // Results of loadSurveyConfiguration.
    enum LoadResult
    {
        Loaded = 0,
        FileNotFound = 1,
        FileNotValid = 2
    };

    // Reads the program's own command line.
    explicit Orvix(QWidget *parent = nullptr);
    explicit Orvix(OrvixSetup setup, QWidget *parent = nullptr);
    ~Orvix() override;

    void receiveMessage(const Tvl::OrvixShared::OrvixMessage &message) override;
    // Sends on the bus and handles the message here as well.
    void sendMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    bool getPosition(double &x, double &y, double &z, double &time, bool geographic) const override;

    void applySurveyConfiguration(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, int mode);
    void applyGlobalSettings(const Tvl::OrvixShared::GlobalSettings &settings);
    // Brings the settings in line with the current configuration; whether it changed any.
    bool validateGlobalSettings(Tvl::OrvixShared::GlobalSettings &settings) const;
    void restoreSettings();
    // The built-in maps and the user's in the suite's "ColorScales" folder, which is then watched.
    void loadColorMaps(Tvl::View::ColorMapCollection &maps);
    // The default log folder made when missing; told on the console and in the status bar
    // when it cannot be.
    void makeDefaultLogFolder(const QString &folder);
    void saveSettings(bool saveConfiguration);
    // Line actions and the planning's changes on the bus.
    void connectLinePlanning();
    // The display tool bar and the display set dialogs.
    void connectDisplays();
    void manageDisplaySets();
    void addNewDisplay();
    // "Create Default Display Set" and "Apply Default Layout", each after a question.
    void createDefaultDisplaySet();
    void applyDefaultDisplayLayout();
    // Created on first use and kept; later requests bring it to the front.
    void openLinePlanning();
    // In the local application-data folder; a failed read or write is shown.
    QString plannedLinesFile() const;
    void loadPlannedLines();
    // True when it told that the geo-locators have no file, with the other writers of the
    // storage folder when asked.
    bool openGeoLocators(const QString &path, bool tellWriters);
    // The geo-locator window and the two ways of adding a mark at the vessel.
    void buildGeoLocatorActions(QMenu *fileMenu);
    void savePlannedLines();

    LoadResult loadSurveyConfiguration(const QString &path);
    // A failed load still replaces the configuration; the settings wait for a real one.
    void applyStandInConfiguration();
    void applyConfiguration(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, int mode, bool standIn);
    // The drivers were (re)loaded: their online widgets become the device displays.
    void showDriverDisplays();
    // A driver asks to keep these as its device's settings: a changed map is applied.
    void saveDriverSettings(int deviceId, const QVariantMap &settings);
    // The dredging computer selected another model group for these tools.
    void changeShapeGroup(int shapeGroup, int vehicleId1, int vehicleId2, int vehicleId3);
    // A configuration the server sent this remote display.
    void takeRemoteConfiguration(const Tvl::OrvixShared::OrvixMessage &message);
    // Tells the user why a configuration file could not be loaded; nothing for Loaded.
    void showConfigurationFileError(int result, const QString &path);
    // Without a path: to the configuration's own file, only when that exists. With a path:
    // there, and the path becomes the configuration's. False when nothing was written, with the
    // reason in error when a write failed; the configuration held stays as it is.
    bool saveSurveyConfiguration(const QString &path = QString(), QString *error = nullptr);
    // To its own file; a failed write is shown with the reason.
    void saveSurveyConfigurationOrSay();
    // Every display set; a set not written is shown with the reason.
    void saveDisplaySetsOrSay(bool captureFirst);
    // False when refused, cancelled or not written; a failed write keeps the old path.
    bool saveSurveyConfigurationAs();
    // From a template (or the built-in entry) with the projection for the position.
    bool createNewSurveyConfiguration(
        const QString &templatePath, double latitude, double longitude);
    // Imports; false (nothing changed) when the file gave no configuration with vehicles.
    bool importSurveyConfigurationFromRawFile(const QString &path);
    bool importSurveyConfigurationFromDbSetup(const QString &path);
    // A calibration's C-O value and scale for one observation.
    void calibrateObservation(qint32 observationId, double value, double scale);
    // Runs a modal dialog; 0 without showing it when another modal dialog is open.
    int execDialog(QDialog &dialog);

    const Tvl::SurveyConfig::SurveyConfiguration &surveyConfiguration() const
    {
        return m_configuration;
    }
    int configurationId() const { return m_configurationId; }
    const Tvl::OrvixShared::GlobalSettings &globalSettings() const { return m_settings; }
    const StartupRequest &startupRequest() const { return m_startup; }
    ModuleContainer *moduleContainer() const { return m_modules; }
    Logger *logger() const { return m_logger; }
    Display::Handling *displayHandling() const { return m_display; }
    Tvl::Util::HelpLauncher *helpLauncher() const { return m_help; }
    bool holdsInstanceMutex() const;
    bool isOnline() const;

    QAction *onlineAction() const { return m_onlineAction; }
    QAction *recordAction() const { return m_recordAction; }
    QAction *pauseAction() const { return m_pauseAction; }
    QAction *splitAction() const { return m_splitAction; }
    QAction *manualFixAction() const { return m_manualFixAction; }
    QAction *ntripClientAction() const { return m_ntripAction; }
    QAction *saveConfigurationAction() const { return m_saveConfigurationAction; }
    const Tvl::AppWidgets::ShortcutEntryGroup &shortcuts() const { return m_shortcuts; }
    QSystemTrayIcon *trayIcon() const { return m_tray; }
    // A trigger or double click while minimised brings the window back.
    void onTrayActivated(int reason);

    // The NTRIP client program's control; not owned, may be null.
    void setExternalProcess(IExternalProcess *process) { m_ntrip = process; }

    // True only when neither online nor recording; tells the user why not when asked.
    bool ensureOfflineAndNotRecording(bool tellUser);

public slots:
    // The survey configuration commands of the File menu.
    void onNewSurveyConfiguration();
    void onOpenSurveyConfiguration();
    void onSaveSurveyConfiguration();
    void onImportSurveyConfiguration();
    void onImportDbSetup();
    // The actions' checked states are the user's wish.
    void onOnline();
    void onRecording();
    void onPauseRecording();
    void onSplitManually();
    void onManualFix();
    void onLoggerStatus(const Tvl::Data::LoggerStatus &status);
    // stateUpdate: what follows I/O and recording; optionsUpdate: what follows the preferences.
    void updateActions(bool stateUpdate, bool optionsUpdate);

signals:
    void startIO();
    void stopIO();
    void loggingChanged(bool bLogging, int nNextSquenceNumber);
    void requestTransitLineRefresh();
    // The configuration has a problem that the user must fix in the editor.
    void surveyConfigurationEditRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The close of the window; Qt's own close right after the session's end passes unasked.
    void handleClose(QCloseEvent *event);
    // The session ends: the recording and I/O stop at once; the displays and child windows
    // go once the dialogs ended here have returned, since those belong to them.
    void endSession();
    // The close's steps that let the displays and child windows go.
    void closeWindows();
    void buildForm();
    void buildConfigurationActions(QMenu *fileMenu);
    void buildPendingActions(QMenu *fileMenu);
    void buildHelpActions();
    void buildDisplayActions();
    // The actions, made where they are wired, take their places in the menus and tool bar.
    void arrangeMenus();
    // The shortcut file's keys on the actions, or the defaults written into it.
    void buildShortcuts();
    // "Preferences...": the settings dialog; on OK its settings apply and are stored.
    void openPreferences();
    // "Customize Shortcuts...": the dialog on the active and the default keys.
    void customizeShortcuts();
    void showHelpContents();
    // Made on first use, then only brought to the front.
    void showClockSync();
    void showBarCheck();
    void showCalibrate();
    void showQuickBlocking();
    void buildTray(QAction *exitAction);
    void buildOptionsActions();
    // "Survey Configuration..." and the editor dialog it opens.
    void installSurveyConfigurationCommand();
    void editSurveyConfiguration();
    // "Export Survey Config to PDF ": the configuration report, written where the user says.
    void exportConfigurationReport();
    void editAlertSetup();
    void editCustomItems();
    void createModules();
    void scheduleDelayedStartup();
    void updateTitle();
    void applyInstanceMutex(bool allowSingleInstance);
    void showDisplayError(int code);
    // A recording that made no file: a box, and the status until one runs again.
    // Shown in the status bar, and in a message box when no loss was shown yet: the files before
    // and after a split on one disk make one box.
    void tellRecordingFailed(const QString &rawPath, const QString &reason, quint64 recordingNumber);
    void tellRecordingWaits(const QString &rawPath, const QString &reason, quint64 recordingNumber);
    void tellRecordingRefused(const QString &folder, const QString &reason, bool onSplit,
        double time, quint64 afterStatus);
    bool isRecording() const;
    bool isPaused() const;
    bool isReplaying() const { return !m_startup.replayFiles.isEmpty(); }
    bool isUnderRemoteLoggingControl() const;
    // An action of the form by its text; null while the form lacks it.
    QAction *actionNamed(const QString &text) const;
    bool isRemoteDisplay() const;

    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    // The default configuration of a failed load, or an edit of it that has no file yet: the
    // settings that name parts of a configuration are not checked against it, so a briefly
    // missing file loses none of them.
    bool m_configurationIsStandIn = false;
    int m_configurationId = 0;
    ModuleContainer *m_modules = nullptr;
    // Not owned: the modules live until the container ends them.
    Display::Handling *m_display = nullptr;
    Logger *m_logger = nullptr;
    RemotingHandling *m_remoting = nullptr;
    ModuleBase *m_driverHandling = nullptr;
    AlertHandling *m_alertHandling = nullptr;
    FixGenerator *m_fixGenerator = nullptr;
    IExternalProcess *m_ntrip = nullptr;
    Tvl::Util::HelpLauncher *m_help = nullptr;
    std::unique_ptr<Tvl::Platform::NamedMutex> m_instanceMutex;
    QString m_instanceMutexFolder;
    QString m_plannedLinesFile;
    QString m_shortcutFile;
    StartupRequest m_startup;
    Tvl::OrvixShared::GlobalSettings m_settings;
    VesselPosition m_vesselPosition;
    // Before the prompt, which asks nothing once the session's end began.
    std::unique_ptr<Tvl::AppUtil::SessionEndClose> m_sessionEnd;
    std::shared_ptr<Tvl::Util::IUserPrompt> m_prompt;
    // Told that the settings give the geo-locators no file, until they give one again.
    bool m_toldNoGeoLocatorFile = false;
    // Likewise for the grid, recordings and heave files that the storage folder holds.
    bool m_toldNoProjectFolder = false;
    // The folder of the last recording that made no file.
    QString m_refusedFolder;
    std::shared_ptr<IFileChooser> m_files;
    std::shared_ptr<const IHostEnvironment> m_host;
    std::unique_ptr<SessionChecks> m_checks;
    QAction *m_onlineAction = nullptr;
    QAction *m_ntripAction = nullptr;
    QAction *m_recordAction = nullptr;
    QAction *m_pauseAction = nullptr;
    QAction *m_splitAction = nullptr;
    QAction *m_manualFixAction = nullptr;
    QAction *m_test123Action = nullptr;
    QAction *m_selectNextLineAction = nullptr;
    QAction *m_selectPreviousLineAction = nullptr;
    QAction *m_reverseActiveLineAction = nullptr;
    QAction *m_linePlanningAction = nullptr;
    QAction *m_saveConfigurationAction = nullptr;
    QSystemTrayIcon *m_tray = nullptr;
    // Commands whose parts are not built yet: kept disabled whatever the state.
    QList<QAction *> m_pendingActions;
    std::unique_ptr<Tvl::Platform::ISystemClock> m_systemClock;
    QPointer<DiaClockSync> m_clockDialog;
    QPointer<Tools::DiaBarCheck> m_barCheckDialog;
    QPointer<Tools::DiaCalibrate> m_calibrateDialog;
    QPointer<Display::DiaESBlocking> m_quickBlockingDialog;
    Tvl::AppWidgets::ShortcutEntryGroup m_defaultShortcuts;
    Tvl::AppWidgets::ShortcutEntryGroup m_shortcuts;
    QPointer<DiaLinePlanning> m_linePlanningDialog;
    GeoLocatorCommands *m_geoLocatorCommands = nullptr;
    Tvl::Util::FolderSpy *m_colorMapSpy = nullptr;
};
