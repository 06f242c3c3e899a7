#include "modules/FixGenerator.h"

#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawData.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "modules/fixes/FixCoreDistanceAlong.h"
#include "modules/fixes/FixCoreDistanceSailed.h"
#include "modules/fixes/FixCoreExternal.h"
#include "modules/fixes/FixCoreManual.h"
#include "modules/fixes/FixCoreTime.h"
#include "shared/SurveyConfigFromMessage.h"
#include "surveyconfig/systems/SystemObservations.h"

#include <QApplication>

#include <cmath>

using Tvl::Data::FixResult;
using Tvl::OrvixShared::FixGenerationSetup;

namespace {

constexpr int repeatIntervalMs = 1000;
constexpr double repeatQuietSeconds = 0.5;
constexpr qint32 kindAuxiliary = 3;
constexpr qint32 loggerStateRecording = 1;

std::unique_ptr<FixCoreBase> createCore(qint32 method, const FixCoreInputs &inputs)
{
    switch (method) {
    case FixGenerationSetup::MethodExternal:
        return std::make_unique<FixCoreExternal>(inputs);
    case FixGenerationSetup::MethodTime:
        return std::make_unique<FixCoreTime>(inputs);
    case FixGenerationSetup::MethodDistanceSailed:
        return std::make_unique<FixCoreDistanceSailed>(inputs);
    case FixGenerationSetup::MethodDistanceAlong:
        return std::make_unique<FixCoreDistanceAlong>(inputs);
    default:
        return std::make_unique<FixCoreManual>(inputs);
    }
}

} // namespace

FixGenerator::FixGenerator(QObject *parent)
    : ModuleBase(parent)
    , m_fixTimer(this)
    , m_repeatTimer(this)
    , m_clock(&Tvl::OrvixShared::currentClockTime)
    , m_steadyClock(&Tvl::OrvixShared::clockSecondsSinceStartup)
{
    qRegisterMetaType<FixGenerator::eGenerateMode>("FixGenerator::eGenerateMode");
    m_core = createCore(m_settings.Fix.FixMethod, m_inputs);
    m_core->setup(m_settings.Fix);

    m_fixTimer.setTimerType(Qt::PreciseTimer);
    m_fixTimer.setInterval(m_core->timerInterval());
    connect(&m_fixTimer, &QTimer::timeout, this, &FixGenerator::onFixTimer);

    m_repeatTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_repeatTimer, &QTimer::timeout, this, &FixGenerator::onRepeatTimer);
    m_repeatTimer.start(repeatIntervalMs);
}

FixGenerator::~FixGenerator() = default;

QVector<qint32> FixGenerator::subscribedKinds() const
{
    return { 503 };
}

void FixGenerator::postGenerateFixRecord(FixGenerator *generator, double time)
{
    if (!generator)
        return;
    // Queued when the generator lives in another thread, direct otherwise.
    QMetaObject::invokeMethod(generator, "generateFixRecord", Qt::AutoConnection,
        Q_ARG(double, time), Q_ARG(FixGenerator::eGenerateMode, ManualFix));
}

void FixGenerator::setClocks(std::function<double()> clock, std::function<double()> steadyClock)
{
    m_clock = std::move(clock);
    m_steadyClock = std::move(steadyClock);
}

double FixGenerator::secondsSinceLastFix(double now) const
{
    // The process clock steps with the system time; the counter does not.
    return m_hasFixed ? m_steadyClock() - m_lastFixSteady : now - m_inputs.lastFix.time;
}

bool FixGenerator::isRemoteDisplayClient() const
{
    return m_settings.Remoting.role == Tvl::OrvixShared::RemotingSettings::RoleClient;
}

bool FixGenerator::accepts(eGenerateMode mode) const
{
    if (!m_online || isRemoteDisplayClient())
        return false;
    switch (m_settings.Fix.FixMethod) {
    case FixGenerationSetup::MethodManual:
        return mode == ManualFix || mode == RepeatFix;
    case FixGenerationSetup::MethodExternal:
        return mode != ManualFix;
    default:
        return mode != ManualFix || !m_recording;
    }
}

bool FixGenerator::generateFixRecord(double dCurrentTime, FixGenerator::eGenerateMode mode)
{
    if (!accepts(mode))
        return false;
    const double t = dCurrentTime;
    const double steadyNow = m_steadyClock();
    FixResult &last = m_inputs.lastFix;
    FixResult fix;
    m_inputs.secondsSinceLastFix = secondsSinceLastFix(t);

    if (mode == RepeatFix) {
        fix = last;
        fix.fixFlags &= ~FlagNewFix;
        fix.fixValue = m_settings.Fix.FixMethod;
        fix.timeToNext = std::max(0.0, m_core->secondsToNextFix(t));
    } else {
        fix.time = t;
        m_numberBase += m_settings.Fix.FixIncrement;
        fix.fixNumber = m_numberBase;
        fix.fixFlags = FlagNewFix;
        fix.fixValue = m_settings.Fix.FixMethod;
        if (mode == ManualFix)
            fix.fixFlags |= FlagManualFix;
        else if (mode == StartOfLine)
            fix.fixFlags |= FlagStartOfLine;
        else if (mode == EndOfLine)
            fix.fixFlags |= FlagEndOfLine;

        const PositionBuffer::sElem p = m_inputs.positions.interpolate(t, true);
        if (p.time != 0.0) {
            fix.actualInterval = m_core->actualInterval(p, mode == StartOfLine);
            fix.fixFlags |= FlagPositionValid;
            fix.easting = p.x;
            fix.northing = p.y;
            fix.height = p.z;
            fix.fixValue2 = m_settings.SteeredLocationID;
        }
        last = fix;
        m_inputs.lastAlong = p.time != 0.0 ? p.along : 0.0;
        m_hasFixed = true;
        m_lastFixSteady = steadyNow;
        m_inputs.secondsSinceLastFix = 0.0;
        fix.timeToNext = m_core->secondsToNextFix(t);
    }

    fix.timeTag = t;
    if (!m_recording)
        fix.timeToNext = 0.0;
    m_lastMessageTime = t;
    m_lastMessageSteady = steadyNow;
    sendItem(std::make_shared<FixResult>(fix));

    if (mode != RepeatFix && m_settings.Fix.BeepOnFix && qApp)
        QMetaObject::invokeMethod(qApp, [] { QApplication::beep(); });
    return true;
}

void FixGenerator::onFixTimer()
{
    checkFixDue(m_clock());
}

void FixGenerator::checkFixDue(double now)
{
    if (!m_recording)
        return;
    m_inputs.secondsSinceLastFix = secondsSinceLastFix(now);
    const double ms = std::round(m_core->secondsToNextFix(now) * 1000.0);
    if (ms < 2.0) {
        generateFixRecord(now, AutomaticFix);
        m_fixTimer.start(m_core->timerInterval());
    } else if (ms < m_core->timerInterval()) {
        m_fixTimer.start(static_cast<int>(ms));
    }
}

void FixGenerator::onRepeatTimer()
{
    repeatIfQuiet(m_clock());
}

void FixGenerator::repeatIfQuiet(double now)
{
    if (!m_online)
        return;
    if (m_steadyClock() - m_lastMessageSteady > repeatQuietSeconds)
        generateFixRecord(now, RepeatFix);
}

void FixGenerator::onLoggerStatus(const Tvl::Data::LoggerStatus *item)
{
    if (!item)
        return;
    const bool recording = item->state == loggerStateRecording;
    if (recording == m_recording)
        return;
    m_recording = recording;
    if (m_core->generatesLineFixes())
        generateFixRecord(item->time, recording ? StartOfLine : EndOfLine);
    if (recording && m_core->usesTimer())
        m_fixTimer.start(m_core->timerInterval());
    else
        m_fixTimer.stop();
}

void FixGenerator::onRawDataStatus(const Tvl::OrvixShared::RawDataStatus *item)
{
    if (item)
        m_online = item->online;
}

void FixGenerator::onLineOffsetResult(const Tvl::Data::LineOffsetResult *item)
{
    if (!item || !m_online || isRemoteDisplayClient() || item->offsetId == 0 || item->time == 0.0)
        return;
    PositionBuffer::sElem entry;
    entry.x = item->offsetEasting;
    entry.y = item->offsetNorthing;
    entry.z = item->offsetHeight;
    entry.along = item->distanceAlongLine;
    m_inputs.positions.add(entry, item->time);
    m_inputs.speed = item->offsetSog;
}

void FixGenerator::onParsedData(const Tvl::OrvixShared::Message_ParsedData *item)
{
    if (!item || isRemoteDisplayClient() || m_externalFixObservationId == 0
        || m_settings.Fix.FixMethod != FixGenerationSetup::MethodExternal)
        return;
    const auto *raw = dynamic_cast<const Tvl::Data::RawData *>(item->item().get());
    if (!raw || raw->getKind() != kindAuxiliary)
        return;
    for (const Tvl::Data::ItemValue &value : raw->values()) {
        if (value.itemType != Tvl::SurveyConfig::ObsFixNumber
            || value.observationNumber() != m_externalFixObservationId)
            continue;
        bool isNumber = false;
        const int number = value.value.toInt(&isNumber);
        if (!isNumber)
            return;
        m_numberBase = number - 1;
        generateFixRecord(raw->getTime(), AutomaticFix);
        return;
    }
}

void FixGenerator::onSurveyConfiguration(const Tvl::OrvixShared::Message_SurveyConfig *item)
{
    if (!item)
        return;
    Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration = surveyConfigFromMessage(*item);
    if (!configuration)
        return;
    if (m_configuration && m_configuration->compareChanges(*configuration) == 0)
        return;
    m_configuration = std::move(configuration);
    findExternalFixObservation();
}

void FixGenerator::onGlobalSettings(const Tvl::OrvixShared::GlobalSettings *item)
{
    if (!item)
        return;
    const bool changed = item->Fix != m_settings.Fix;
    m_settings = *item;

    const bool nothingSent = m_lastMessageTime == 0.0;
    if (m_settings.Fix.ResetOnNextFix || nothingSent) {
        m_numberBase = std::max(0, m_settings.Fix.NextFixNumber - m_settings.Fix.FixIncrement);
        if (nothingSent)
            m_inputs.lastFix.fixNumber = m_numberBase;
    }
    if (changed)
        replaceCore();
}

void FixGenerator::replaceCore()
{
    m_core = createCore(m_settings.Fix.FixMethod, m_inputs);
    m_core->setup(m_settings.Fix);
    findExternalFixObservation();
}

void FixGenerator::findExternalFixObservation()
{
    m_externalFixObservationId = 0;
    if (!m_configuration)
        return;
    const auto *system = dynamic_cast<const Tvl::SurveyConfig::SystemObservations *>(
        m_configuration->getSystem(m_settings.Fix.ExternalFixSystemID));
    if (!system)
        return;
    if (const Tvl::SurveyConfig::ObservationDef *observation
        = system->findObservation(Tvl::SurveyConfig::ObsFixNumber))
        m_externalFixObservationId = observation->getId();
}
