#pragma once

#include "acquisition/items/ClockSyncStatus.h"
#include "acquisition/settings/GlobalSettings.h"
#include "logging/LogSessionContainer.h"
#include "logging/LoggerDataRouting.h"
#include "logging/autolog/AutoLogBase.h"
#include "logging/autolog/AutoLogServices.h"
#include "logging/names/NameContext.h"
#include "logging/names/NameDef.h"
#include "modules/ModuleBase.h"
#include "onlinegrid/GridHandling.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QMutex>
#include <QTimer>
#include <QUuid>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

// Records the own raw and result files of a survey line: starts, stops, pauses and splits
// recordings on command, names the files, begins each file with the navigation of the
// last seconds and publishes its state once a second and after every change.
//
// The main window reads the recording flags and the sequence counter from its thread and
// sends the commands through the post functions (or invokes the slots by name).
class Logger : public ModuleBase
{
    Q_OBJECT

public:
    static constexpr int statusIntervalMs = 1000;
    // Well inside the time another computer waits on a lock and files that stay the same.
    static constexpr int lockFreshMs = 30 * 1000;

    // runOutMs: how long a closed file still takes late packets; backlogLimit: how much of a
    // file may wait for its disk before records are refused.
    explicit Logger(int runOutMs = LogSessionContainer::defaultRunOutMs,
        qint64 backlogLimit = LogSession::defaultBacklogLimit);
    // Stops an open recording; the files are finished at once.
    ~Logger() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;

    // Callable from any thread.
    bool isLogging() const { return m_logging.load(); }
    bool isRecording() const { return isLogging(); }
    bool isPaused() const { return m_paused.load(); }
    bool isAutoLogOverruled() const;
    // The sequence number of the current recording, or of the next one when none is open.
    int nextSequenceNumber() const { return m_sequenceCounter.load(); }
    void setNextSequenceNumber(int number) { m_sequenceCounter.exchange(number); }

    void setNameDef(const LogFileNameFormat::NameDef &definition);
    LogFileNameFormat::NameDef nameDefCopy() const;

    // Run the commands in the logger's thread.
    void postStartLogging();
    void postStopLogging(bool overruleAutoLog = false);
    void postPauseLogging();
    void postSplitLogging();

    // The online grid that takes the pings and reports its status; the process-wide one unless
    // a test gives another. Not owned.
    void setGridHandling(GridHandling *grid) { m_grid = grid ? grid : &GridHandling::instance(); }
    // The line planning that names the files and gives their line record, and the geo-locators
    // of the area rule; the process-wide ones unless a test gives others. Not owned.
    void setPlanningServices(const LinePlanningHandling *planning, GeoLocatorHandling *geoLocators);
    // The timed save of the online grid, as the settings set it.
    bool isGridSaveTimerActive() const { return m_gridSaveTimer.isActive(); }
    int gridSaveIntervalMs() const { return m_gridSaveTimer.interval(); }

    void onSurveyConfiguration(const Tvl::OrvixShared::Message_SurveyConfig *item) override;
    void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings *item) override;
    void onRawDataStatus(const Tvl::OrvixShared::RawDataStatus *item) override;
    void onRawData(const Tvl::OrvixShared::Message_RawData *item) override;
    void onPingResult(const Tvl::Data::PingResult *item) override;
    void onVehiclePosResult(const Tvl::Data::VehiclePosResult *item) override;
    void onFixResult(const Tvl::Data::FixResult *item) override;
    void onLineOffsetResult(const Tvl::Data::LineOffsetResult *item) override;
    void onDredgeResult(const Tvl::Data::DredgeResult *item) override;
    void onLoggerStatus(const Tvl::Data::LoggerStatus *item) override;

signals:
    // A start or split that could not make its file (folder empty when none is set): nothing is
    // recorded now. The module shows no message itself; the main window tells the operator.
    // time: the clock time of the attempt, as the statuses carry it; afterStatus: the number of
    // the last status sent before it.
    void recordingRefused(const QString &folder, const QString &reason, bool onSplit, double time,
        quint64 afterStatus);
    // A sync of a recording's files failed (the disk went away, a share dropped or hiccuped): the
    // recording goes on, and what a later sync puts on the disk is kept. Once per file pair; the
    // main window tells the operator. recordingNumber: the recording's, as its statuses carry it.
    void recordingFailed(const QString &rawPath, const QString &reason, quint64 recordingNumber);
    // The files of a start or split are not made yet, their disk slow to answer: what comes
    // meanwhile waits in memory. Once per file pair; the main window tells the operator.
    void recordingWaits(const QString &rawPath, const QString &reason, quint64 recordingNumber);

public slots:
    // Start, resume or split; true when a file was opened or a pause ended.
    bool _startLogging(const QString &sForcedName, bool bByAutoLog, bool bOnSplit);
    void _stopLogging(bool bOverruleAutoLog, bool bOnSplit);
    void _pauseLogging();
    void _splitLogging();

private:
    bool recordingNow() const { return m_container.hasCurrent() && !m_paused.load(); }
    qint32 autoLoggingMode() const { return m_autoLogMode.load(); }
    bool isRemoteClient() const;
    QString makeRawPath(const QString &forcedName, bool onSplit);
    // A start whose files were still being made when it returned was refused.
    void onOpenRefused(const QString &rawPath, const QString &reason, bool wasCurrent);
    // Logs and signals why no file was made.
    void refuseRecording(const QString &folder, const QString &reason, bool onSplit);
    Tvl::Data::ESSystemInfoContainer soundingSystems() const;
    void writeConfigurationChange(quint32 mask);
    // A new rule when the mode changed, then configured; a manual overrule ends.
    void rebuildAutoLog();
    // Acts on the rule's decision about the item; true when a recording was started or
    // stopped.
    bool runAutoLogging(const Tvl::Data::IData &item);
    // An automatic start is put off for a while after one was refused.
    bool autoStartWaits() const;
    void publishStatus(bool onSplit);
    // Free bytes on the project folder's disk, as last told; asks again.
    qint64 freeSpace();
    // After this thread stood still (a computer that slept, a process stopped), the locks are
    // stamped before anything else is done: another computer then sees the recording live.
    void stampAfterStandstill();
    // Pings reach the grid while updating is on or a recording runs.
    bool gridUpdatingActive() const;
    void useGridOfSettings(const Tvl::OrvixShared::GlobalSettings &previous);
    void updateGridSaveTimer();

    QTimer m_statusTimer;
    QTimer m_gridSaveTimer;
    LoggerDataRouting m_routing;
    QByteArray m_compressedConfig;
    unsigned int m_splitIndex = 1;
    LogFileNameFormat::NameContext m_nameContext;
    LogSessionContainer m_container;
    std::shared_ptr<AutoLogBase> m_autoLog;
    Tvl::OrvixShared::GlobalSettings m_settings;
    Tvl::SurveyConfig::SurveyConfiguration m_config;
    Tvl::OrvixShared::ClockSyncStatus m_clockStatus;
    QByteArray m_clockStatusBytes;
    mutable QMutex m_nameDefMutex;
    LogFileNameFormat::NameDef m_nameDef;
    std::atomic<bool> m_paused { false };
    std::atomic<bool> m_logging { false };
    std::atomic<int> m_sequenceCounter { 1 };
    std::atomic<bool> m_autoLogOverruled { false };
    // The settings' automatic logging mode, also read by the main window.
    std::atomic<qint32> m_autoLogMode { 0 };
    QUuid m_sessionId;
    double m_lastStopTime = 0.0;
    GridHandling *m_grid = &GridHandling::instance();
    AutoLogServices m_services;
    bool m_ioOnline = false;
    // On a remoting client: the station reports that it records.
    bool m_remoteLogging = false;
    quint64 m_filesOpened = 0;
    // Counts the recordings started (not their splits): which one a status or a loss is of.
    quint64 m_recordingNumber = 0;
    quint64 m_statusesSent = 0;
    // Since automatic logging last failed to start a recording; not valid while none failed.
    // Each result would try again at once and leave a pair of files on a full disk each time.
    QElapsedTimer m_autoStartRefused;
    // The last start's kind, for a refusal told after it returned.
    struct StartPending
    {
        bool onSplit = false;
        bool byAutoLog = false;
        QString folder;
    };
    StartPending m_startPending;
    // The free space the disk of a folder last told, asked in the chores' thread.
    struct FreeSpace
    {
        std::mutex mutex;
        std::condition_variable answered;
        QString folder;
        qint64 bytes = 0;
        bool known = false;
    };
    std::shared_ptr<FreeSpace> m_freeSpace = std::make_shared<FreeSpace>();
    // When this thread last did anything, by the steady and by the wall clock: a sleep stops the
    // one, a stopped process neither, a step of the clock only the other.
    QElapsedTimer m_stirred;
    qint64 m_stirredWallMs = 0;
};
