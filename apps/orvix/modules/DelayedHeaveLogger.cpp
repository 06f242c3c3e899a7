#include "modules/DelayedHeaveLogger.h"

#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "decode/files/TvlFileHeaderFiles.h"
#include "math/ScalarMath.h"
#include "modules/SystemChangeMask.h"
#include "modules/heave/HeaveDay.h"
#include "shared/SurveyConfigFromMessage.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemKind.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Tvl;
using Tvl::OrvixShared::DelHeaveLoggerStatus;

namespace {

Q_LOGGING_CATEGORY(heaveLog, "tvl.orvix.delayedheave")

constexpr qint32 kindMotion = 2;
constexpr qint32 kindAuxiliary = 3;
constexpr qint32 bytesPerBufferedPair = 16;

bool isRecordingState(qint32 state)
{
    return state == 1 || state == 2;
}

// The value of the first record of the type, when it is filled.
bool filledValue(const Data::RawData &raw, qint32 itemType, double &value)
{
    const Data::ItemValue *record = raw.findValue(itemType);
    if (!record || !record->value.isValid())
        return false;
    bool ok = false;
    value = record->value.toDouble(&ok);
    return ok;
}

} // namespace

DelayedHeaveLogger::DelayedHeaveLogger()
    : m_flushTimer(this)
    , m_statusTimer(this)
    , m_clock(&OrvixShared::currentClockTime)
{
    connect(&m_flushTimer, &QTimer::timeout, this, &DelayedHeaveLogger::flush);
    connect(&m_statusTimer, &QTimer::timeout, this, &DelayedHeaveLogger::publishStatus);
    m_flushTimer.start(flushIntervalMs);
    m_statusTimer.start(statusIntervalMs);
}

DelayedHeaveLogger::~DelayedHeaveLogger()
{
    if (m_writer.isOpen()) {
        m_writer.writeHeader(m_header);
        // The last records and the header on the disk before the file goes, as at a day's end.
        flush();
        m_writer.close();
        m_fileSize = 0;
    }
    publishStatus();
}

QVector<qint32> DelayedHeaveLogger::subscribedKinds() const
{
    return { 503 };
}

void DelayedHeaveLogger::setClock(std::function<double()> clock)
{
    m_clock = std::move(clock);
}

bool DelayedHeaveLogger::isRemoteDisplayClient() const
{
    return m_settings.Remoting.role == OrvixShared::RemotingSettings::RoleClient;
}

bool DelayedHeaveLogger::isLogging() const
{
    return m_settings.DelayedHeave.DelayedHeaveIsEnabled && !isRemoteDisplayClient()
        && m_rawStatus.online;
}

void DelayedHeaveLogger::onLoggerStatus(const Data::LoggerStatus *item)
{
    if (!item)
        return;
    const bool recording = isRecordingState(item->state);
    if (recording) {
        m_waitUntil = 0.0;
    } else if (isRecordingState(m_loggerStatus.state)) {
        double until = 0.0;
        for (const auto &keyAndSource : m_sources)
            until = std::max(until, keyAndSource.second.lastTime + keyAndSource.second.lastLatency);
        m_waitUntil = until;
    }
    m_loggerStatus = *item;
}

void DelayedHeaveLogger::onSurveyConfiguration(const OrvixShared::Message_SurveyConfig *item)
{
    if (!item)
        return;
    const SurveyConfig::SurveyConfiguration_Ptr configuration = surveyConfigFromMessage(*item);
    if (!configuration)
        return;
    const uint32_t changes = m_configuration.compareChanges(*configuration);
    m_configuration = *configuration;
    if ((changes & systemRelevantChanges) == 0)
        return;
    buildSources();
    if (m_writer.isOpen() && m_sources.empty())
        closeFile();
    else
        publishStatus();
}

void DelayedHeaveLogger::buildSources()
{
    using namespace SurveyConfig;
    std::map<qint32, HeaveSource> sources;
    for (const Vehicle &vehicle : m_configuration.vehicles) {
        for (const SystemBase_Ptr &system : vehicle.getSystems()) {
            const auto *aux = dynamic_cast<const SystemAuxiliary *>(system.get());
            if (!aux || aux->getKind() != kindAuxiliary)
                continue;
            const ObservationDef *delayed = aux->findObservation(ObsDelayedHeave);
            if (!delayed)
                continue;
            HeaveSource source;
            source.systemId = aux->getId();
            source.systemName = aux->getName();
            source.systemLatency = aux->getLatency();
            source.delayedScale = delayed->getScaleFactor();
            if (const ObservationDef *realTime = aux->findObservation(ObsRealTimeHeave)) {
                source.realTimeObservationId = realTime->getId();
                source.realTimeScale = realTime->getScaleFactor();
            } else if (const auto *motion = dynamic_cast<const SystemObservations *>(
                           m_configuration.getMotionSystemForObservation(delayed->getId()))) {
                source.motionSystemId = motion->getId();
                source.motionLatency = motion->getLatency();
                if (const ObservationDef *heave = motion->findObservation(ObsHeave)) {
                    source.heaveCMinusO = heave->getCMinusO();
                    source.heaveScale = heave->getScaleFactor();
                }
                const auto old = m_sources.find(delayed->getId());
                if (old != m_sources.end()) {
                    source.lastTime = old->second.lastTime;
                    source.buffer = old->second.buffer;
                }
            }
            sources[delayed->getId()] = source;
        }
    }
    m_sources = std::move(sources);
}

void DelayedHeaveLogger::onGlobalSettings(const OrvixShared::GlobalSettings *item)
{
    if (!item)
        return;
    const bool changed = item->DelayedHeave != m_settings.DelayedHeave;
    m_settings = *item;
    if (changed && !m_settings.DelayedHeave.DelayedHeaveIsEnabled && m_writer.isOpen())
        closeFile();
}

void DelayedHeaveLogger::onRawDataStatus(const OrvixShared::RawDataStatus *item)
{
    if (!item)
        return;
    const bool known = m_rawStatus.time != 0.0;
    const bool wentOffline = known && m_rawStatus.online && !item->online;
    const bool wentOnline = known && !m_rawStatus.online && item->online;
    m_rawStatus = *item;
    if (wentOffline) {
        if (m_writer.isOpen())
            closeFile();
        else
            publishStatus();
    } else if (wentOnline) {
        publishStatus();
    }
}

void DelayedHeaveLogger::onParsedData(const OrvixShared::Message_ParsedData *item)
{
    if (!item || !item->item() || !isLogging())
        return;
    const Data::IRawData *raw = item->item().get();
    if (raw->getKind() == kindAuxiliary) {
        if (const auto *aux = dynamic_cast<const Data::RawDataAux *>(raw))
            onAuxiliary(*aux);
    } else if (raw->getKind() == kindMotion) {
        if (const auto *motion = dynamic_cast<const Data::RawDataMotion *>(raw))
            onMotion(*motion);
    }
}

void DelayedHeaveLogger::onAuxiliary(const Data::RawDataAux &aux)
{
    const Data::ItemValue *delayedRecord = aux.findValue(SurveyConfig::ObsDelayedHeave);
    if (!delayedRecord)
        return;
    const auto found = m_sources.find(delayedRecord->observationNumber());
    if (found == m_sources.end())
        return;
    HeaveSource &source = found->second;
    bool ok = false;
    const double delayedValue = delayedRecord->value.toDouble(&ok);
    if (!ok)
        return;
    double realTime = 0.0;
    filledValue(aux, SurveyConfig::ObsRealTimeHeave, realTime);
    realTime *= source.realTimeScale;
    double latency = 0.0;
    filledValue(aux, SurveyConfig::ObsDelayedHeaveLatency, latency);
    const double delayed = Math::applyScaleOffset(delayedValue, 0.0, source.delayedScale, 1);
    const double time = aux.getTime() - source.systemLatency;
    source.lastTime = time;
    source.lastLatency = latency;
    writeRecord(source, time, realTime, delayed, latency);
}

void DelayedHeaveLogger::onMotion(const Data::RawDataMotion &motion)
{
    if (!motion.hasHeave())
        return;
    const qint32 systemId = motion.getSourceId();
    for (auto &keyAndSource : m_sources) {
        HeaveSource &source = keyAndSource.second;
        if (source.motionSystemId == 0 || source.motionSystemId != systemId)
            continue;
        source.buffer.add(motion.getTime() - source.motionLatency,
            (motion.getHeave() + source.heaveCMinusO) * source.heaveScale, source.lastTime);
        return;
    }
}

void DelayedHeaveLogger::writeRecord(
    HeaveSource &source, double time, double realTimeHeave, double delayedHeave, double latency)
{
    if (source.realTimeObservationId == 0)
        realTimeHeave = source.buffer.valueAt(time);
    if (realTimeHeave == RealTimeHeaveBuffer::noValue)
        return;
    if (!m_writer.isOpen() || time >= m_dayEnd)
        openDayFile(time);
    if (!m_writer.isOpen())
        return;
    if (m_writer.writeDelayedHeaveRecord(
            source.systemId, time, realTimeHeave, delayedHeave, latency)
        == 0)
        return;
    if (m_header.firstTime == 0.0 && m_header.lastTime == 0.0) {
        m_header.firstTime = time;
        m_header.lastTime = time;
    } else {
        m_header.firstTime = std::min(m_header.firstTime, time);
        m_header.lastTime = std::max(m_header.lastTime, time);
    }
    ++m_header.soundingCount;
    ++m_header.recordCount;
}

void DelayedHeaveLogger::openDayFile(double time)
{
    if (m_writer.isOpen())
        closeFile();
    const bool localDays = m_settings.DelayedHeave.DelayedHeaveSplitMode == 1;
    const QString vehicleName
        = m_configuration.vehicles.isEmpty() ? QString() : m_configuration.vehicles[0].getName();
    const HeaveDay day = HeaveDay::of(time, localDays, vehicleName);
    // Without a storage folder there is no day file; the window tells the operator so.
    const QString path = m_settings.fileInProjectFolder(day.fileName);
    if (path.isEmpty())
        return;

    const bool exists = QFileInfo::exists(path);
    bool opened = false;
    if (exists) {
        // Continue the day's file; one whose header cannot be read is left untouched.
        const Decode::TvlFileHeader stored = Decode::readFileHeader(path);
        if (stored.formatVersion != 0) {
            m_header = stored;
            opened = m_writer.open(true, path, Decode::TvlFileKind::DelayedHeave);
        } else {
            qCWarning(heaveLog) << "Not a heave file, left as it is:" << path;
        }
    } else {
        opened = m_writer.open(false, path, Decode::TvlFileKind::DelayedHeave);
        if (opened) {
            m_header.reset();
            m_header.formatVersion = 1;
            m_header.setProgramVersion();
            for (const auto &keyAndSource : m_sources)
                m_header.systems.addSystemInfo(
                    keyAndSource.second.systemId, keyAndSource.second.systemName, 0);
            opened = m_writer.writeHeader(m_header) == Decode::TvlFileHeader::size;
            if (!opened)
                m_writer.close();
        }
    }
    if (opened) {
        m_dayEnd = day.end;
        m_fileSize = m_writer.position();
    } else {
        qCWarning(heaveLog) << "Cannot open the heave file" << path;
        m_fileSize = 0;
    }
    publishStatus();
}

void DelayedHeaveLogger::closeFile()
{
    if (!m_writer.isOpen())
        return;
    m_writer.writeHeader(m_header);
    flush();
    m_writer.close();
    m_fileSize = 0;
    publishStatus();
}

void DelayedHeaveLogger::flush()
{
    if (!m_writer.isOpen())
        return;
    // The records go on after a failed sync; said once, until a sync succeeds again.
    const bool failedBefore = !m_writer.syncError().isEmpty();
    if (!m_writer.sync() && !failedBefore)
        qCWarning(heaveLog).noquote() << "The heave file" << m_writer.fileName()
                                      << "did not reach its disk:" << m_writer.syncError();
    m_fileSize = m_writer.position();
}

double DelayedHeaveLogger::largestLastTime() const
{
    double largest = 0.0;
    for (const auto &keyAndSource : m_sources)
        largest = std::max(largest, keyAndSource.second.lastTime);
    return largest;
}

DelHeaveLoggerStatus DelayedHeaveLogger::currentStatus() const
{
    DelHeaveLoggerStatus status;
    status.time = m_clock ? m_clock() : 0.0;
    qint64 pairs = 0;
    double earliestBuffered = 0.0;
    for (const auto &keyAndSource : m_sources) {
        const RealTimeHeaveBuffer &buffer = keyAndSource.second.buffer;
        pairs += buffer.size();
        if (!buffer.isEmpty() && (earliestBuffered == 0.0 || buffer.firstTime() < earliestBuffered))
            earliestBuffered = buffer.firstTime();
    }
    status.cachedBytes = bytesPerBufferedPair * pairs;
    status.fileSize = m_writer.isOpen() ? m_fileSize : 0;
    status.file = m_writer.fileName();
    status.seconds = 0;

    const double largestLast = largestLastTime();
    if (m_waitUntil != 0.0 && largestLast != 0.0) {
        status.seconds
            = static_cast<qint32>(std::trunc(std::max(m_waitUntil - largestLast, 0.0) + 0.5));
        if (status.seconds > 0)
            status.seconds += 2;
    }

    if (m_sources.empty() || !m_settings.DelayedHeave.DelayedHeaveIsEnabled) {
        status.state = DelHeaveLoggerStatus::NotUsed;
    } else if (m_writer.isOpen()) {
        status.state = status.seconds > 0 ? DelHeaveLoggerStatus::StoringLast
                                          : DelHeaveLoggerStatus::Storing;
    } else if (m_rawStatus.online) {
        status.state = DelHeaveLoggerStatus::Caching;
        if (earliestBuffered != 0.0 && largestLast != 0.0)
            status.seconds = static_cast<qint32>(
                std::trunc(std::max(earliestBuffered - largestLast, 0.0) + 0.5));
    } else {
        status.state = DelHeaveLoggerStatus::Offline;
    }
    return status;
}

void DelayedHeaveLogger::publishStatus()
{
    if (isRemoteDisplayClient())
        return;
    sendItem(std::make_shared<DelHeaveLoggerStatus>(currentStatus()));
}
