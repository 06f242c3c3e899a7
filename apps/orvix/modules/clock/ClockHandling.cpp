#include "modules/clock/ClockHandling.h"

#include "acquisition/timing/ClockAccess.h"
#include "clock/CounterSeconds.h"
#include "data/IRawData.h"
#include "modules/clock/NtpClient.h"
#include "modules/clock/WindowsClock.h"
#include "platform/systemclock/PerformanceCounter.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/TimeConversion.h"

#include <cmath>

using Tvl::SurveyConfig::ClockSettings;

namespace ClockSync {

namespace {

// A fit needs more than this many samples agreeing before it sets the clock.
constexpr int LeastUsedSamples = 5;

} // namespace

ClockHandling::ClockHandling(Tvl::Platform::ISystemClock &systemClock, QObject *parent)
    : QObject(parent)
    , m_systemClock(systemClock)
    , m_ntpClient(new NtpClient(this))
    , m_ntpPort(NtpClient::DefaultPort)
{
    connect(m_ntpClient, &NtpClient::replyReceived, this, &ClockHandling::onNtpReply,
        Qt::DirectConnection);
}

ClockHandling::~ClockHandling() = default;

void ClockHandling::setClockSettings(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    const ClockSettings &settings = configuration.clockSettings;
    if (settings == m_settings)
        return;

    const bool modeChanged = settings.syncMode != m_settings.syncMode;
    const bool systemChanged = settings.syncMode == ClockSettings::SyncToSystem
        && settings.syncSystemId != m_settings.syncSystemId;
    if (modeChanged || systemChanged) {
        m_filter.reset();
        // The first adjustment is then not held back by the interval.
        m_lastAdjustment = -static_cast<double>(settings.adjustInterval);
    }
    if (settings.syncMode == ClockSettings::SyncNone) {
        Tvl::OrvixShared::restoreSystemClock();
        m_status = Tvl::OrvixShared::ClockSyncStatus();
    }
    if (settings.syncMode == ClockSettings::SyncToNtpServer)
        m_ntpClient->setServer(settings.ntpServerName, m_ntpPort, m_ntpPollIntervalMs);
    m_ntpClient->setActive(settings.syncMode == ClockSettings::SyncToNtpServer);
    m_settings = settings;
}

void ClockHandling::onDecodedItem(
    const Tvl::Data::IRawData &item, double decodedTime, double receptionSeconds)
{
    if (m_settings.syncMode != ClockSettings::SyncToSystem
        || item.getSourceId() != m_settings.syncSystemId)
        return;
    addSample(item.getTimeTag(), decodedTime, receptionSeconds);
}

void ClockHandling::onNtpReply(double dArrivalClock, const NtpReply &reply)
{
    if (m_settings.syncMode != ClockSettings::SyncToNtpServer)
        return;
    const double arrival = Tvl::Util::secondsFromQDateTime(reply.destinationTime());
    addSample(
        arrival, arrival + 0.001 * static_cast<double>(reply.localClockOffset()), dArrivalClock);
}

void ClockHandling::addSample(double timeTag, double referenceTime, double localSeconds)
{
    // A sample that is not a number would poison the fit and the clock.
    if (!std::isfinite(timeTag) || !std::isfinite(referenceTime) || !std::isfinite(localSeconds))
        return;

    ClockSample sample;
    sample.localSeconds = localSeconds;
    sample.referenceTime = referenceTime;
    sample.timeTag = timeTag;
    m_filter.addSample(sample);

    const double now = Tvl::OrvixShared::clockSecondsSinceStartup();
    if (m_filter.usedCount() > LeastUsedSamples
        && now - m_lastAdjustment > static_cast<double>(m_settings.adjustInterval))
        adjustClocks(now);

    m_status.adjustInterval = static_cast<double>(m_settings.adjustInterval);
    m_status.accuracy = m_filter.accuracy();
    m_status.mode = m_settings.syncMode;
    m_status.syncSystemId = m_settings.syncSystemId;
    ++m_status.sampleCount;
    m_status.lastLocalSeconds = localSeconds;
    m_status.lastReferenceTime = referenceTime;
    m_status.lastOffset = referenceTime - timeTag;
    m_status.windowsSyncInUse = m_settings.adjustWindowsInterval != 0;
}

void ClockHandling::adjustClocks(double now)
{
    const qint64 counter = Tvl::Clock::counterAtSeconds(
        m_filter.referenceLocalSeconds(), Tvl::Platform::performanceFrequency());
    const double correction
        = Tvl::OrvixShared::setClockSync(counter, m_filter.referenceTime(), m_filter.accuracy());

    m_lastAdjustment = now;
    ++m_status.adjustmentCount;
    m_status.lastAdjustmentSeconds = now;
    m_status.lastAdjustmentClockTime = Tvl::OrvixShared::currentClockTime();
    m_status.lastCorrection = correction;

    if (m_settings.adjustWindowsInterval == 0)
        return;
    qint64 milliseconds = 0;
    const int result = setWindowsClock(m_systemClock, Tvl::Platform::performanceCounter(),
        Tvl::OrvixShared::currentClockTime(), WindowsClockTolerance, milliseconds);
    if (result == WindowsClockSet || result == WindowsClockWithinTolerance)
        ++m_status.windowsSyncCount;
}

} // namespace ClockSync
