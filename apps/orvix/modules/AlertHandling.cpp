#include "modules/AlertHandling.h"

#include "acquisition/formatting/Control.h"
#include "acquisition/items/AlertStatus.h"
#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/results/AnchorStatusContainer.h"
#include "data/results/CustomItemResult.h"
#include "data/results/DetectedObject.h"
#include "data/results/DredgeResult.h"
#include "data/results/FixResult.h"
#include "data/results/GridStatus.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"
#include "decode/formats/Formatter.h"
#include "modules/alerts/SoundEffectAlarm.h"
#include "shared/SurveyConfigFromMessage.h"

namespace {

constexpr int evaluationIntervalMs = 200;

// Changes after which every alert re-reads its item from the configuration.
constexpr uint32_t itemChanges = Tvl::SurveyConfig::ConfigChangeGeodetic
    | Tvl::SurveyConfig::ConfigChangeDevices | Tvl::SurveyConfig::ConfigChangeVehicles
    | Tvl::SurveyConfig::ConfigChangeSvpProfiles | Tvl::SurveyConfig::ConfigChangeClock
    | Tvl::SurveyConfig::ConfigChangeDredge | Tvl::SurveyConfig::ConfigChangeTpuSetup;

} // namespace

AlertHandling::AlertHandling(Clock clock, SoundFactory sound)
    : m_clock(clock ? std::move(clock) : Clock(&Tvl::OrvixShared::currentClockTime))
    , m_timer(new QTimer(this))
    , m_alarm(sound ? sound(this) : std::make_unique<SoundEffectAlarm>(this))
{
    connect(m_timer, &QTimer::timeout, this, &AlertHandling::onTimer);
    m_timer->start(evaluationIntervalMs);
}

AlertHandling::~AlertHandling() = default;

QVector<qint32> AlertHandling::subscribedKinds() const
{
    return { 503, 100, 101 };
}

void AlertHandling::onSurveyConfiguration(const Tvl::OrvixShared::Message_SurveyConfig *item)
{
    if (!item)
        return;
    const Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration = surveyConfigFromMessage(*item);
    if (configuration)
        applyConfiguration(*configuration);
}

void AlertHandling::applyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    const uint32_t changes = m_configuration.compareChanges(configuration);
    if (changes & Tvl::SurveyConfig::ConfigChangeAlertSetup) {
        m_alertList.fromConfiguration(configuration);
        for (const Alert_Ptr &alert : m_alertList.alerts)
            alert->setClock(m_clock);
    } else if (changes & itemChanges) {
        for (const Alert_Ptr &alert : m_alertList.alerts) {
            alert->setItem(configuration, alert->definition().itemText,
                QVariant(alert->definition().dataId), false);
        }
    }
    m_configuration = configuration;
}

void AlertHandling::onRawDataStatus(const Tvl::OrvixShared::RawDataStatus *item)
{
    if (!item)
        return;
    m_online = item->online;
    offerToAlerts(item);
}

void AlertHandling::onParsedData(const Tvl::OrvixShared::Message_ParsedData *item)
{
    if (item)
        offerToAlerts(item->item().get());
}

void AlertHandling::onPingResult(const Tvl::Data::PingResult *item)
{
    offerToAlerts(item);
}

void AlertHandling::onVehiclePosResult(const Tvl::Data::VehiclePosResult *item)
{
    offerToAlerts(item);
}

void AlertHandling::onFixResult(const Tvl::Data::FixResult *item)
{
    offerToAlerts(item);
}

void AlertHandling::onDetectedObject(const Tvl::Data::DetectedObject *item)
{
    offerToAlerts(item);
}

void AlertHandling::onLineOffsetResult(const Tvl::Data::LineOffsetResult *item)
{
    offerToAlerts(item);
}

void AlertHandling::onGridStatus(const Tvl::Data::GridStatus *item)
{
    offerToAlerts(item);
}

void AlertHandling::onDredgeResult(const Tvl::Data::DredgeResult *item)
{
    offerToAlerts(item);
}

void AlertHandling::onCustomItemResult(const Tvl::Data::CustomItemResult *item)
{
    offerToAlerts(item);
}

void AlertHandling::onLoggerStatus(const Tvl::Data::LoggerStatus *item)
{
    offerToAlerts(item);
}

void AlertHandling::onAnchorStatusContainer(const Tvl::Data::AnchorStatusContainer *item)
{
    offerToAlerts(item);
}

void AlertHandling::offerToAlerts(const Tvl::Data::IData *item)
{
    if (!item || !m_online)
        return;
    // Made on first use, in the module's own thread, so that the set-up
    // changes queued to it arrive in the thread that reads it.
    if (!m_formatter) {
        m_formatter = Tvl::OrvixShared::ItFmt::Control::instance().createFormatter(this);
        connect(m_formatter.get(), &Tvl::OrvixShared::ItFmt::Formatter::formatChanged, this,
            &AlertHandling::reformatAlerts);
    }
    // Inactive alerts take data too, so they are current when switched on.
    for (const Alert_Ptr &alert : m_alertList.alerts)
        alert->processData(*item, m_formatter);
}

void AlertHandling::reformatAlerts()
{
    for (const Alert_Ptr &alert : m_alertList.alerts)
        alert->reformat(m_formatter);
}

void AlertHandling::onTimer()
{
    const double now = m_clock();
    auto status = std::make_shared<Tvl::OrvixShared::AlertStatus>();
    status->time = now;
    status->online = m_online;
    for (const Alert_Ptr &alert : m_alertList.alerts) {
        if (alert->definition().active)
            status->entries.append(alert->update(now));
    }
    if (!m_online)
        status->markAllNoData();
    const bool anyActive = m_online && m_alertList.beepOnAlert && status->firstActive();
    sendItem(status);
    updateSound(anyActive);
}

void AlertHandling::updateSound(bool anyActive)
{
    if (anyActive) {
        if (!m_alarm->isPlaying())
            m_alarm->play();
    } else if (m_alarm->isPlaying()) {
        m_alarm->stop();
    }
}
