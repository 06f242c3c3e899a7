/*
 * Drives the recordings: settings, survey configuration, raw data, results and operator commands
 * come in, and file sessions, status messages and online grid updates come out. A start, a split
 * and a resume go through _startLogging, and a split closes the current session through
 * _stopLogging before the next file is opened. m_container owns the sessions and their files,
 * while m_routing keeps the pre-roll and the id lists that say what is written. Files may still be
 * in the making when a start has returned, so a refusal arrives either at once or later through
 * onOpenRefused. Automatic logging is evaluated on incoming items and calls the same start, pause
 * and stop methods unless a manual command has overruled it.
 */
#include "logging/Logger.h"

#include "acquisition/items/Message_RawData.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/results/DredgeResult.h"
#include "data/results/FixResult.h"
#include "data/results/GridStatus.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"
#include "decode/files/PlannedLine.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "lineplanning/LinePlanningHandling.h"
#include "logging/LogSessionOpenParams.h"
#include "logging/autolog/AutoLogFactory.h"
#include "modules/ModuleLog.h"
#include "shared/SurveyConfigFromMessage.h"
#include "surveyconfig/SurveyConfigurationUtils.h"
#include "surveyconfig/systems/SystemBase.h"
#include "util/FilePaths.h"
#include "util/RecordingLock.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStorageInfo>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

using namespace Tvl;

namespace {

// Configuration parts whose change rebuilds the routing's id lists.
constexpr quint32 routingChangeMask = SurveyConfig::ConfigChangeGeodetic
    | SurveyConfig::ConfigChangeDevices | SurveyConfig::ConfigChangeVehicleSystems
    | SurveyConfig::ConfigChangeVehicleOffsets | SurveyConfig::ConfigChangeVehicleShape
    | SurveyConfig::ConfigChangeVehicleTypeOrName | SurveyConfig::ConfigChangeClock
    | SurveyConfig::ConfigChangeDredge | SurveyConfig::ConfigChangeTpuSetup;

// Goes into the number field of a data record that carries a configuration change; the id field of
// the same record holds the change mask.
constexpr int dataRecordConfigurationUpdate = 2;
// The SequenceNrMode at which a split advances the sequence number too. makeRawPath and
// _stopLogging both test it, so that the number in the file name and m_sequenceCounter move
// together on a split.
constexpr qint32 sequenceAdvancesOnSplit = 2;
// Form of the active line's name that gives "NoLine" without a line.
constexpr int lineNameForFiles = 1;
// Lower bound for the automatic grid save: a setting of 3 s still gives 10000 ms.
constexpr int shortestGridSaveMs = 10000;
// How long automatic logging waits after a refused start before it tries again.
constexpr qint64 autoStartRetryMs = 5000;
// Longer than this without a packet or a status tick: the thread stood still.
constexpr qint64 standstillMs = 2 * Logger::statusIntervalMs;
// How long a status waits for the first free space of a folder.
constexpr int freeSpaceWaitMs = 100;

QByteArray compressedXml(const SurveyConfig::SurveyConfiguration &configuration)
{
    QByteArray xml;
    configuration.saveToByteArray(xml);
    return qCompress(xml);
}

} // namespace

static_assert(Logger::lockFreshMs * 2 + Logger::statusIntervalMs
        < Tvl::Util::ChangeWatch::quietMilliseconds,
    "a stamped lock must change well within the time a reader waits");

Logger::Logger(int runOutMs, qint64 backlogLimit)
    : m_container(this, runOutMs, backlogLimit)
    , m_services(&LinePlanningHandling::instance(), &GeoLocatorHandling::instance())
{
    // The timers are members and also children of the logger, so they follow it when it is moved
    // to another thread. As members they are destroyed before the QObject base, which therefore
    // does not delete them a second time.
    m_statusTimer.setParent(this);
    m_gridSaveTimer.setParent(this);
    m_nameDef.setPredefined(1);
    m_autoLog = createAutoLog(OrvixShared::AutoLoggingSetup::ModeNotUsed, this);
    // Gives the clock bytes their proper length with all zeros, so that a recording begun before
    // the first RawDataStatus still writes a clock record of the usual size.
    m_clockStatusBytes = m_clockStatus.toBytes();
    m_clockStatusBytes.fill('\0');
    // Slots run in the order they are connected: the check for a standstill comes first, because
    // publishStatus may wait for the disk's free space and would delay the stamp.
    connect(&m_statusTimer, &QTimer::timeout, this, [this] {
        stampAfterStandstill();
        publishStatus(false);
    });
    connect(&m_statusTimer, &QTimer::timeout, this,
        [this] { m_container.keepLocksFresh(lockFreshMs); });
    connect(&m_container, &LogSessionContainer::writeFailed, this,
        [this](const QString &rawPath, const QString &reason, quint64 recordingNumber) {
            qCWarning(lcOrvixModules).noquote() << reason;
            emit recordingFailed(rawPath, reason, recordingNumber);
        });
    // What the disk takes from now on is kept in the recording's next file, as at a split.
    connect(&m_container, &LogSessionContainer::currentLostForGood, this, &Logger::_splitLogging);
    connect(&m_container, &LogSessionContainer::diskSlow, this,
        [](const QString &rawPath, qint64 unsyncedBytes) {
            qCWarning(lcOrvixModules).noquote()
                << "The disk takes" << rawPath << "slower than the data comes:" << unsyncedBytes
                << "bytes wait to be written.";
        });
    // open() may have returned before the files existed; this status is the first sent after they
    // are made.
    connect(&m_container, &LogSessionContainer::opened, this, [this] { publishStatus(false); });
    // Reached only for opens that ended after open() had returned; a refusal within open() is
    // handled in _startLogging.
    connect(&m_container, &LogSessionContainer::openRefused, this, &Logger::onOpenRefused);
    connect(&m_container, &LogSessionContainer::openSlow, this,
        [this](const QString &rawPath, qint64 ms, quint64 recordingNumber) {
            const QString reason = QStringLiteral(
                "\"%1\" is not made yet: its disk has not answered for %2 s. What comes meanwhile "
                "waits in memory and is written once it is made.")
                                       .arg(rawPath)
                                       .arg(ms / 1000);
            qCWarning(lcOrvixModules).noquote() << reason;
            emit recordingWaits(rawPath, reason, recordingNumber);
        });
    m_statusTimer.start(statusIntervalMs);
    connect(&m_gridSaveTimer, &QTimer::timeout, this, [this] {
        if (m_settings.AutoGridSave && !m_grid->saveGrid())
            qCWarning(lcOrvixModules).noquote()
                << "The online grid could not be saved to" << m_grid->gridFile();
    });
}

// The current session is stopped before finishAll so that it gets its stop records; finishAll
// alone would finish the file without them. The container's own destructor calls finishAll again
// and then finds no sessions left.
Logger::~Logger()
{
    m_statusTimer.stop();
    m_gridSaveTimer.stop();
    if (m_container.hasCurrent())
        _stopLogging(false, false);
    // While this logger still tells what its files lost.
    m_container.finishAll();
}

QVector<qint32> Logger::subscribedKinds() const
{
    return { 504, 100, 101 };
}

// Reads two atomics and not m_settings, so it can be called from another thread. m_autoLogMode is
// the copy of the mode that onGlobalSettings keeps for this.
bool Logger::isAutoLogOverruled() const
{
    return m_autoLogMode.load() != 0 && m_autoLogOverruled.load();
}

void Logger::setNameDef(const LogFileNameFormat::NameDef &definition)
{
    QMutexLocker lock(&m_nameDefMutex);
    m_nameDef = definition;
}

// Returns a copy, so the lock is not held while a file name is made from it.
LogFileNameFormat::NameDef Logger::nameDefCopy() const
{
    QMutexLocker lock(&m_nameDefMutex);
    return m_nameDef;
}

// Runs at once when called in the logger's thread and is queued otherwise, so a caller in another
// thread can't count on the recording having begun on return. The method is found by its name and
// argument types at run time: renaming _startLogging or changing its parameters breaks this
// without a compile error.
void Logger::postStartLogging()
{
    QMetaObject::invokeMethod(this, "_startLogging", Qt::AutoConnection, Q_ARG(QString, QString()),
        Q_ARG(bool, false), Q_ARG(bool, false));
}

void Logger::postStopLogging(bool overruleAutoLog)
{
    QMetaObject::invokeMethod(
        this, "_stopLogging", Qt::AutoConnection, Q_ARG(bool, overruleAutoLog), Q_ARG(bool, false));
}

void Logger::postPauseLogging()
{
    QMetaObject::invokeMethod(this, "_pauseLogging", Qt::AutoConnection);
}

void Logger::postSplitLogging()
{
    QMetaObject::invokeMethod(this, "_splitLogging", Qt::AutoConnection);
}

void Logger::setPlanningServices(
    const LinePlanningHandling *planning, GeoLocatorHandling *geoLocators)
{
    m_services = AutoLogServices(planning, geoLocators);
    // The rule in use reads the old services: make it anew.
    m_autoLog.reset();
    // With m_autoLog empty a new rule is made even though the mode is unchanged. This also ends an
    // overruling of automatic logging.
    rebuildAutoLog();
}

bool Logger::isRemoteClient() const
{
    return m_settings.Remoting.role == OrvixShared::RemotingSettings::RoleClient;
}

// Resumes a paused recording, starts a new one or opens the next file of a split. True means that
// the recording runs or that its files are still being made; in the second case onOpenRefused may
// still end it.
bool Logger::_startLogging(const QString &sForcedName, bool bByAutoLog, bool bOnSplit)
{
    // A manual start while a mode is set overrules automatic logging, and a start by the rule
    // clears that. A split changes nothing here, since it goes on with a recording that someone
    // else began.
    if (!bOnSplit)
        m_autoLogOverruled.exchange(autoLoggingMode() != 0 && !bByAutoLog);

    // A pause keeps the session current, so resuming needs only a state record: no new file,
    // recording number or sequence number.
    if (m_paused.load()) {
        m_paused.exchange(false);
        m_container.writeStateRecord(LogSession::StateResume);
        publishStatus(false);
        return true;
    }

    // Without a project folder the name would land in the filesystem root; a name forced by
    // the remote log control is joined to that folder too.
    if (m_settings.ProjectFolder.trimmed().isEmpty()) {
        // Returns before anything is stopped, so a recording in progress goes on in its present
        // file when a split is refused here.
        publishStatus(bOnSplit);
        if (bByAutoLog)
            m_autoStartRefused.start();
        refuseRecording(
            QString(), QStringLiteral("No project folder is set in the preferences."), bOnSplit);
        return false;
    }

    const Decode::PlannedLine line = m_services.activeLine();
    const Data::ESSystemInfoContainer systems = soundingSystems();
    // Must come before m_splitIndex is raised, as makeRawPath adds the one itself: with index 1
    // the name is made for 2, and then the index becomes 2.
    const QString rawPath = makeRawPath(sForcedName, bOnSplit);

    // open() drops whatever session is current, so the old one must be among the closing sessions
    // by then, where it still takes late packets. The overrule flag is handed through because
    // _stopLogging sets it anew.
    if (m_container.hasCurrent())
        _stopLogging(m_autoLogOverruled.load(), bOnSplit);

    // The files of one recording share m_sessionId and m_recordingNumber, which is how they are
    // recognised as belonging together; only the index changes on a split. A start that is then
    // refused has used up its recording number.
    if (bOnSplit) {
        ++m_splitIndex;
    } else {
        m_splitIndex = 1;
        m_sessionId = QUuid::createUuid();
        ++m_recordingNumber;
    }

    bool opened = false;
    QString refusal;
    {
        LogSessionOpenParams params;
        params.rawPath = rawPath;
        params.line = line;
        params.configurationBytes = m_compressedConfig;
        params.systems = systems;
        params.remoteSystemId = autoLoggingMode() == OrvixShared::AutoLoggingSetup::ModeRemote
            ? static_cast<unsigned int>(m_settings.AutoLogging.RemoteSystemID)
            : 0U;
        params.sequenceNumber = static_cast<unsigned int>(m_sequenceCounter.load());
        params.splitIndex = m_splitIndex;
        params.sessionId = m_sessionId;
        params.recordingNumber = m_recordingNumber;
        // Old files go aside as a pair; when that is impossible nothing is overwritten and the
        // recording does not start. Done with the open, off this thread.
        params.moveAside = true;
        // Kept for onOpenRefused: when the open is refused later, only this tells whether it was a
        // split or an automatic start and which folder it was for.
        m_startPending = { bOnSplit, bByAutoLog, QFileInfo(rawPath).absolutePath() };
        opened = m_container.open(params);
        if (!opened)
            refusal = m_container.lastError();
    }

    if (opened) {
        // onRawData compares this count before and after automatic logging to tell a new file from
        // a resume.
        ++m_filesOpened;
        m_logging.exchange(true);
        // The clock record goes first, then the pre-roll's run-in, then the start record. If the
        // files are still being made, these wait in the session's memory.
        m_container.writeClockRecord(LogSession::ClockStart, m_clockStatusBytes);
        m_routing.writeRunIn(m_container);
        m_container.writeStateRecord(
            m_splitIndex == 1 ? LogSession::StateStart : LogSession::StateSplitStart);
    } else {
        // On a split the previous file was closed as not the last. With no next file the recording
        // ended there, so that file is marked as the last after all.
        m_logging.exchange(false);
        if (bOnSplit)
            m_container.markLastClosedAsLastFile();
    }
    // Sent before refuseRecording, which passes on m_statusesSent: the refusal then carries the
    // number of the status that already shows the outcome.
    publishStatus(bOnSplit);
    // A successful open ends the retry wait, and a refused automatic start begins it. A refused
    // manual start leaves it as it was.
    if (opened)
        m_autoStartRefused.invalidate();
    else if (bByAutoLog)
        m_autoStartRefused.start();
    if (!opened)
        refuseRecording(QFileInfo(rawPath).absolutePath(), refusal, bOnSplit);
    return opened;
}

// Called after the container has let go of the session, so publishStatus reports state 0 when it
// was the current one. When it was not, m_startPending may describe a later start, so a neutral
// value is used and the folder is taken from the path.
void Logger::onOpenRefused(const QString &rawPath, const QString &reason, bool wasCurrent)
{
    // As a start refused at once: the recording, or the one closed meanwhile, is not on the disk.
    const StartPending start = wasCurrent ? m_startPending : StartPending { false, false, {} };
    const QString folder
        = start.folder.isEmpty() ? QFileInfo(rawPath).absolutePath() : start.folder;
    // The flags and the last-file mark belong to the current recording and stay untouched when a
    // session closed earlier is refused.
    if (wasCurrent) {
        m_logging.exchange(false);
        m_paused.exchange(false);
        if (start.onSplit)
            m_container.markLastClosedAsLastFile();
    }
    publishStatus(start.onSplit);
    // _startLogging cleared the retry wait when open() returned true, so it has to begin here.
    if (start.byAutoLog)
        m_autoStartRefused.start();
    refuseRecording(folder, reason, start.onSplit);
}

// Keeps a rule that asks for recording on each item from trying a refusing folder each time: 4999
// ms after the refusal it still waits, at 5000 ms it may start again.
bool Logger::autoStartWaits() const
{
    return m_autoStartRefused.isValid() && m_autoStartRefused.elapsed() < autoStartRetryMs;
}

QString Logger::makeRawPath(const QString &forcedName, bool onSplit)
{
    if (!forcedName.isEmpty())
        return forcedName;

    const double now = OrvixShared::currentClockTime();
    QString name;
    if (onSplit) {
        // Only the creation time and, in one mode, the sequence number change. Start time, line
        // name and vehicle name stay as they were at the start, so the split files keep them even
        // if another line has become active.
        m_nameContext.creationTime = now;
        if (m_settings.SequenceNrMode == sequenceAdvancesOnSplit)
            ++m_nameContext.sequenceNumber;
        name = nameDefCopy().makeFileName(m_nameContext, m_splitIndex + 1);
    } else {
        m_nameContext.startTime = now;
        m_nameContext.creationTime = now;
        m_nameContext.plannedLineName = m_services.planning()
            ? m_services.planning()->activeLineName(lineNameForFiles)
            : Planning::noLineText(false);
        m_nameContext.vehicleName = m_config.createUtils()->getFirstVehicleName();
        m_nameContext.sequenceNumber = static_cast<unsigned int>(m_sequenceCounter.load());
        name = nameDefCopy().makeFileName(m_nameContext, 1);
    }
    // Only the file name is sanitized, extension included; the project folder is joined as it is
    // set.
    return Util::joinPath(
        m_settings.ProjectFolder, Util::sanitizeFileName(name + QStringLiteral(".tvlraw")));
}

void Logger::refuseRecording(const QString &folder, const QString &reason, bool onSplit)
{
    qCWarning(lcOrvixModules).noquote() << "Recording not started:" << reason;
    emit recordingRefused(
        folder, reason, onSplit, OrvixShared::currentClockTime(), m_statusesSent);
}

Data::ESSystemInfoContainer Logger::soundingSystems() const
{
    Data::ESSystemInfoContainer systems;
    for (const SurveyConfig::SystemBase *system : m_config.getSoundingSystems(true)) {
        if (system && system->isEnabled())
            systems.addSystemInfo(
                system->getId(), system->getName().toStdWString(), system->getKind());
    }
    return systems;
}

// Also the first half of a split. Without a current session it returns before touching the flags,
// so a stop with nothing recording does not overrule automatic logging.
void Logger::_stopLogging(bool bOverruleAutoLog, bool bOnSplit)
{
    if (!m_container.hasCurrent())
        return;
    // Both records go to the current session only, so they must be written before closeCurrent
    // moves it to the closing ones.
    m_container.writeClockRecord(LogSession::ClockStop, m_clockStatusBytes);
    m_container.writeStateRecord(LogSession::StateStop);
    m_container.closeCurrent(!bOnSplit);

    m_paused.exchange(false);
    m_logging.exchange(false);
    m_autoLogOverruled.exchange(autoLoggingMode() != 0 && bOverruleAutoLog);

    // Example from 5 with SequenceNrMode 2: a split gives 6 and the stop 7. In another mode the
    // split leaves 5 and the stop gives 6. m_lastStopTime is left alone on a split, so the
    // end-of-line timeout counts from real stops only.
    if (!bOnSplit) {
        m_lastStopTime = OrvixShared::clockSecondsSinceStartup();
        m_sequenceCounter.fetch_add(1);
    } else if (m_settings.SequenceNrMode == sequenceAdvancesOnSplit) {
        m_sequenceCounter.fetch_add(1);
    }
    // During a split this status goes out while nothing is current, so its state is 0; flagB is
    // what tells it from a stop.
    publishStatus(bOnSplit);
}

void Logger::_pauseLogging()
{
    if (!m_container.hasCurrent())
        return;
    m_paused.exchange(true);
    m_container.writeStateRecord(LogSession::StatePause);
    publishStatus(false);
}

void Logger::_splitLogging()
{
    // A paused recording is not split: _startLogging would take the call as a resume. The
    // container repeats currentLostForGood each second, so a split needed for a lost file comes
    // once the pause is over.
    if (m_container.hasCurrent() && !m_paused.load())
        _startLogging(QString(), false, true);
}

void Logger::onSurveyConfiguration(const OrvixShared::Message_SurveyConfig *item)
{
    if (!item)
        return;
    const SurveyConfig::SurveyConfiguration_Ptr configuration = surveyConfigFromMessage(*item);
    if (!configuration)
        return;
    // Compared before m_config is replaced. A repeated message gives mask 0 and neither writes a
    // record nor resets automatic logging.
    const quint32 mask = m_config.compareChanges(*configuration);
    if (mask == 0)
        return;
    m_config = *configuration;
    // Kept ready for the next open, so that each new file starts with the configuration in force;
    // files already open get the change as a record.
    m_compressedConfig = compressedXml(m_config);
    if ((mask & routingChangeMask) != 0) {
        m_routing.rebuildIds(m_config);
        rebuildAutoLog();
    }
    if (m_container.hasCurrent())
        writeConfigurationChange(mask);
    m_routing.updateVehiclePositionRule(m_config);
}

void Logger::writeConfigurationChange(quint32 mask)
{
    // The record holds only the changed parts; the session compresses it once more.
    SurveyConfig::SurveyConfiguration changed;
    // Reads the new values, so m_config must already have been replaced by the caller.
    m_config.copyChangedParts(changed, mask);
    m_container.writeDataRecord(static_cast<int>(mask), dataRecordConfigurationUpdate,
        OrvixShared::currentClockTime(), compressedXml(changed));
}

void Logger::onGlobalSettings(const OrvixShared::GlobalSettings *item)
{
    if (!item)
        return;
    // Both comparisons need the old settings: this one before the assignment, the grid's through
    // the copy in previous.
    const bool autoLoggingChanged = item->AutoLogging != m_settings.AutoLogging;
    const OrvixShared::GlobalSettings previous = m_settings;
    m_settings = *item;
    useGridOfSettings(previous);
    m_autoLogMode.exchange(m_settings.AutoLogging.Mode);
    // Only on a real change, because rebuildAutoLog clears the overruling: otherwise any repeated
    // settings message would hand a manual recording back to the rule.
    if (autoLoggingChanged)
        rebuildAutoLog();
    if (!m_settings.LogFileNameFormat.isEmpty())
        setNameDef(LogFileNameFormat::NameDef(m_settings.LogFileNameFormat));
    updateGridSaveTimer();
}

void Logger::updateGridSaveTimer()
{
    if (!m_settings.AutoGridSave) {
        m_gridSaveTimer.stop();
        return;
    }
    // Multiplied in 64 bits and then clamped, so that a large interval can't overflow: 3000000 s
    // would be 3000000000 ms and becomes INT_MAX.
    const int interval = int(std::clamp<qint64>(
        qint64(m_settings.AutoGridSaveInterval) * 1000, shortestGridSaveMs, INT_MAX));
    // A repeated settings message must not push the next save further away.
    if (!m_gridSaveTimer.isActive() || m_gridSaveTimer.interval() != interval)
        m_gridSaveTimer.start(interval);
}

void Logger::onLoggerStatus(const Data::LoggerStatus *item)
{
    if (!item || !isRemoteClient())
        return;
    m_remoteLogging = item->isRecordingOrPaused();
}

void Logger::onRawDataStatus(const OrvixShared::RawDataStatus *item)
{
    if (!item)
        return;
    m_ioOnline = item->online;
    // Must be compared before m_clockStatus is replaced. The bytes are refreshed even without an
    // adjustment, since the next start or stop record uses them.
    const bool adjusted = item->clockStatus.adjustmentCount != m_clockStatus.adjustmentCount;
    m_clockStatus = item->clockStatus;
    m_clockStatusBytes = m_clockStatus.toBytes();
    if (adjusted && m_container.hasCurrent())
        m_container.writeClockRecord(LogSession::ClockAdjusted, m_clockStatusBytes);
}

void Logger::onRawData(const OrvixShared::Message_RawData *item)
{
    if (!item)
        return;
    stampAfterStandstill();
    // The message enters the pre-roll before automatic logging runs: a file started by this very
    // message is given its run-in from there.
    const std::vector<bool> runIn = m_routing.runInFlags(*item);
    m_routing.keepInPreRoll(*item, runIn);
    const bool written = m_routing.writeRawData(m_container, *item, runIn, recordingNow());
    // If the rule takes the count from 3 to 4, a new file holds the run-in and only the rest is
    // added. If the count stays, the recording was resumed and the message is written in full. A
    // message written before the rule ran is not written again.
    const quint64 filesOpenedBefore = m_filesOpened;
    if (!runAutoLogging(*item) || !m_container.hasCurrent() || written)
        return;
    // A new file began with the pre-roll, which already holds this message's run-in.
    if (m_filesOpened != filesOpenedBefore)
        m_routing.writeRawDataAfterStart(m_container, *item, runIn);
    else
        m_routing.writeRawData(m_container, *item, runIn, recordingNow());
}

void Logger::onLineOffsetResult(const Data::LineOffsetResult *item)
{
    if (item)
        runAutoLogging(*item);
}

void Logger::rebuildAutoLog()
{
    m_autoLogOverruled.exchange(false);
    const qint32 mode = m_settings.AutoLogging.Mode;
    // The rule object is replaced only when its kind differs from the mode; otherwise the same
    // object is configured anew.
    if (!m_autoLog || m_autoLog->kind() != mode) {
        m_autoLog = createAutoLog(mode, this, m_services.sources());
        m_services.follow(m_autoLog);
    }
    m_autoLog->configure(m_config, m_settings);
}

// True means that a start, pause or stop was requested, not that it succeeded: a refused start
// returns true as well, which is why onRawData also checks for a current session.
bool Logger::runAutoLogging(const Data::IData &item)
{
    if (autoLoggingMode() == 0 || !m_autoLog || m_autoLogOverruled.load())
        return false;
    // Items are ignored for EOLTimeout seconds after a stop: stopped at 500 with a timeout of 10,
    // an item at 505 is skipped. The absolute difference keeps a clock that has jumped far back
    // from blocking the rule until it catches up.
    if (m_autoLog->usesEndOfLineTimeout()
        && std::abs(OrvixShared::clockSecondsSinceStartup() - m_lastStopTime)
            < m_settings.AutoLogging.EOLTimeout)
        return false;

    // Uses the numbering of the decision's states, so that the two can be compared: 0 stopped, 1
    // recording, 2 paused.
    const int current = !m_container.hasCurrent() ? 0 : (m_paused.load() ? 2 : 1);
    const AutoLogDecision decision = m_autoLog->evaluate(item);
    const int requested = decision.requestedState;
    if (!decision.valid || requested < 0 || requested > 2)
        return false;

    bool startedNamed = false;
    if (!decision.forcedName.isEmpty() && requested != AutoLogDecision::StateStop
        && !autoStartWaits()) {
        // Only the base name counts: folder and last extension are dropped, so "x/line7.v2.tvlraw"
        // gives "line7.v2". The same name as the open file starts nothing, so a rule may repeat it
        // with each item.
        const QString base = QFileInfo(decision.forcedName).completeBaseName();
        const QString openPath = m_container.currentRawPath();
        if (openPath.isEmpty() || QFileInfo(openPath).completeBaseName() != base) {
            _startLogging(
                m_settings.ProjectFolder + QLatin1Char('/') + base + QStringLiteral(".tvlraw"),
                true, false);
            startedNamed = true;
        }
    }
    if (requested == current || startedNamed) {
        if (startedNamed)
            publishStatus(false);
        return startedNamed;
    }

    switch (requested) {
    case AutoLogDecision::StateRecord:
        // A start is also a resume, which opens no file.
        if (autoStartWaits() && !m_paused.load())
            return false;
        _startLogging(QString(), true, false);
        break;
    case AutoLogDecision::StatePause:
        _pauseLogging();
        break;
    default:
        if (!m_container.hasCurrent())
            return false;
        // A stop by the rule does not overrule it, so it can start the next recording itself.
        _stopLogging(false, false);
        break;
    }
    publishStatus(false);
    return true;
}

void Logger::onPingResult(const Data::PingResult *item)
{
    if (!item)
        return;
    m_routing.writePingResult(m_container, *item, recordingNow());
    // The fill set-up names each system's layers for heights, intensity and the two
    // uncertainties; a system without entries fills nothing.
    if (gridUpdatingActive()) {
        const OrvixShared::GridFillSetup &fill = m_settings.GridFill;
        const qint32 system = item->systemId;
        m_grid->addPingResult(*item, fill.layerIndexOf(system, 0), fill.layerIndexOf(system, 2),
            fill.layerIndexOf(system, 4), fill.layerIndexOf(system, 5));
    } else {
        m_grid->addPingResult(*item, -1, -1, -1, -1);
    }
}

void Logger::onDredgeResult(const Data::DredgeResult *item)
{
    if (!item || !gridUpdatingActive())
        return;
    // Digging and backfill update the grid once the tool is on the bottom (status 2); dumping in
    // its states 4, 6 and 7, as a volume.
    const qint32 type = item->dredgeType;
    const qint32 status = item->status;
    const bool onBottom = (type == 1 || type == 2) && status == 2;
    const bool dumping = type == 3 && (status == 4 || status == 6 || status == 7);
    if (!onBottom && !dumping)
        return;
    const qint32 layer = m_settings.GridFill.dredgeLayerIndexOf(item->toolId, 1);
    if (layer == -1)
        return;
    // Mode 1 gives digging kind 2 with emptyToo, mode 2 gives kind 2 without it, mode 3 gives kind
    // 4 with it, and other modes give kind 4 without it. Backfill (type 2) always has kind 4 and
    // dumping kind 3, whatever the mode.
    const qint32 gridMode = m_settings.DredgeGridUpdateMode;
    const bool emptyToo = gridMode == 1 || gridMode == 3;
    qint32 kind = 4;
    if (type == 3)
        kind = 3;
    else if (type == 1 && (gridMode == 1 || gridMode == 2))
        kind = 2;
    m_grid->updateDredging(layer, item->profile, item->time, emptyToo, kind);
}

// Called for each packet and status tick. Two clocks are compared because the elapsed timer may
// not count time the machine slept, while the wall clock shows it; a wall clock set far forward or
// back counts as a standstill too. The first call only sets the marks.
void Logger::stampAfterStandstill()
{
    const qint64 wallMs = QDateTime::currentMSecsSinceEpoch();
    const bool stoodStill = m_stirred.isValid()
        && (m_stirred.elapsed() > standstillMs
            || std::abs(wallMs - m_stirredWallMs) > standstillMs);
    m_stirred.start();
    m_stirredWallMs = wallMs;
    if (stoodStill)
        m_container.keepLocksFresh(lockFreshMs);
}

// Never asks the disk in this thread: each call posts a new query and returns the last answer, so
// the figure may be one status old. 0 also stands for a folder that has not answered yet or has no
// valid volume.
qint64 Logger::freeSpace()
{
    const QString folder
        = m_settings.ProjectFolder.isEmpty() ? QStringLiteral(".") : m_settings.ProjectFolder;
    const std::shared_ptr<FreeSpace> space = m_freeSpace;
    // The chore holds its own reference to the result, so it may end after this call. It asks the
    // disk before taking the mutex, so a slow disk does not hold up the reader below.
    m_container.chores().post(QStringLiteral("free space"), [space, folder] {
        const QStorageInfo volume(folder);
        const qint64 bytes = volume.isValid() ? volume.bytesAvailable() : 0;
        std::lock_guard<std::mutex> lock(space->mutex);
        space->folder = folder;
        space->bytes = bytes;
        space->known = true;
        space->answered.notify_all();
    });
    // The disk's last answer: asking it may take as long as the disk does. Only a folder not
    // asked before waits a little for its first.
    std::unique_lock<std::mutex> lock(space->mutex);
    // Returns at once when an answer for this folder is there already. After a change of folder
    // the old figure does not count, and the wait is at most freeSpaceWaitMs.
    space->answered.wait_for(lock, std::chrono::milliseconds(freeSpaceWaitMs),
        [&] { return space->known && space->folder == folder; });
    return space->known && space->folder == folder ? space->bytes : 0;
}

bool Logger::gridUpdatingActive() const
{
    if (m_settings.GridUpdateMode != 0)
        return true;
    // A remote display records nothing itself: it grids while the station records.
    return isRemoteClient() ? m_remoteLogging : recordingNow();
}

void Logger::useGridOfSettings(const OrvixShared::GlobalSettings &previous)
{
    // Without a storage folder the online grid has no file: it keeps the one it has.
    const QString path = m_settings.fileInProjectFolder(m_settings.GridFileName);
    if (path.isEmpty())
        return;
    const QString previousPath = previous.fileInProjectFolder(previous.GridFileName);
    // With unchanged settings the grid is still set again if its file has gone from the disk.
    if (path == previousPath && m_settings.DefaultGridCellSize == previous.DefaultGridCellSize
        && QFileInfo::exists(path))
        return;
    GridSetup setup = GridHandling::setupForPath(path);
    setup.cellSize = m_settings.DefaultGridCellSize;
    m_grid->setGridFile(setup, false);
}

void Logger::onVehiclePosResult(const Data::VehiclePosResult *item)
{
    if (item)
        m_routing.writeVehiclePosResult(m_container, *item, recordingNow());
}

void Logger::onFixResult(const Data::FixResult *item)
{
    // Passes no recordingNow(), unlike pings and positions: without a current session the
    // container still gives a fix with the end-of-line flag to the closing files.
    if (item)
        m_routing.writeFixResult(m_container, *item);
}

void Logger::publishStatus(bool onSplit)
{
    // A client shows the station's status and sends none of its own, so m_statusesSent does not
    // advance there.
    if (isRemoteClient())
        return;
    auto status = std::make_shared<Data::LoggerStatus>();
    status->time = OrvixShared::currentClockTime();
    status->state = !m_container.hasCurrent() ? 0 : (m_paused.load() ? 2 : 1);
    // An overruled mode is reported as 0, as if no automatic logging were set.
    status->stateValue = m_autoLogOverruled.load() ? 0 : autoLoggingMode();
    status->firstFilePath = m_container.currentRawPath();
    status->secondFilePath = m_container.currentResultPath();
    status->logFileName = status->firstFilePath.isEmpty()
        ? QString()
        : QFileInfo(status->firstFilePath).completeBaseName();
    status->diskSpace = freeSpace();
    status->firstFileSize = m_container.currentRawSize();
    status->secondFileSize = m_container.currentResultSize();
    const quint64 preRollBytes = m_routing.preRoll().byteCount();
    status->counterA = static_cast<qint64>(preRollBytes);
    // The detour through float rounds larger counts, so the two may differ: 16777217 becomes
    // 16777216.
    status->counterB = static_cast<qint64>(static_cast<float>(preRollBytes));
    status->flagA = autoLoggingMode() == OrvixShared::AutoLoggingSetup::ModeRemote
        && m_settings.AutoLogging.RemoteSystemID != 0;
    status->valueA = m_sequenceCounter.load();
    status->valueB = static_cast<qint32>(m_splitIndex);
    status->flagB = onSplit;
    status->flagC = m_container.hasClosing();
    status->recordingNumber = m_recordingNumber;
    status->statusNumber = ++m_statusesSent;
    // A paused recording (state 2) counts as recording in the grid status too.
    const bool recording = status->state != 0;
    sendItem(status);
    if (m_ioOnline) {
        auto gridStatus = std::make_shared<Data::GridStatus>();
        m_grid->gridStatus(*gridStatus, OrvixShared::currentClockTime());
        gridStatus->recording = recording;
        sendItem(gridStatus);
    }
}
