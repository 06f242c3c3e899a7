#include "modules/ObjectDetection.h"

#include "acquisition/items/AlertStatus.h"
#include "acquisition/items/DelHeaveLoggerStatus.h"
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
#include "modules/customitems/OperationKeyMap.h"
#include "shared/SurveyConfigFromMessage.h"

#include <cmath>

namespace {

constexpr int customItemIntervalMs = 100;
constexpr int anchorIntervalMs = 1000;
constexpr double anchorStatusSpacing = 0.5;

// Changes after which the custom items are built anew.
constexpr uint32_t customItemChanges = Tvl::SurveyConfig::ConfigChangeGeodetic
    | Tvl::SurveyConfig::ConfigChangeDevices | Tvl::SurveyConfig::ConfigChangeVehicles
    | Tvl::SurveyConfig::ConfigChangeClock | Tvl::SurveyConfig::ConfigChangeDredge
    | Tvl::SurveyConfig::ConfigChangeCustomItems | Tvl::SurveyConfig::ConfigChangeTpuSetup;

} // namespace

ObjectDetection::ObjectDetection(Clock clock, const QString &anchorFolder, Clock steadyClock)
    : m_clock(clock ? std::move(clock) : Clock(&Tvl::OrvixShared::currentClockTime))
    , m_steadyClock(
          steadyClock ? std::move(steadyClock) : Clock(&Tvl::OrvixShared::clockSecondsSinceStartup))
    , m_customItemTimer(new QTimer(this))
    , m_anchorTimer(new QTimer(this))
    , m_anchors(new Tvl::Anchors::AnchorHandlingContainer(anchorFolder, m_clock, this))
{
    connect(m_customItemTimer, &QTimer::timeout, this, &ObjectDetection::pollCustomItems);
    // The log reaches the disk at the tick, not in the path of an anchor's change.
    connect(m_anchorTimer, &QTimer::timeout, this, [this] {
        m_anchors->syncLog();
        anchorTick();
    });
    connect(m_anchors, &Tvl::Anchors::AnchorHandlingContainer::anchorDataChanged, this,
        &ObjectDetection::anchorTick, Qt::DirectConnection);
    m_customItemTimer->start(customItemIntervalMs);
    m_anchorTimer->start(anchorIntervalMs);
}

ObjectDetection::~ObjectDetection() = default;

QVector<qint32> ObjectDetection::subscribedKinds() const
{
    return { 503, 100, 101 };
}

bool ObjectDetection::isRemoteDisplay() const
{
    return m_settings.Remoting.role == Tvl::OrvixShared::RemotingSettings::RoleClient;
}

void ObjectDetection::onSurveyConfiguration(const Tvl::OrvixShared::Message_SurveyConfig *item)
{
    if (!item)
        return;
    if (const auto configuration = surveyConfigFromMessage(*item))
        applyConfiguration(*configuration);
}

void ObjectDetection::applyConfiguration(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    const uint32_t changes = m_configuration.compareChanges(configuration);
    if (changes & Tvl::SurveyConfig::ConfigChangeObjectDetection) {
        m_detectionSettings = configuration.objectDetectionSettings;
        if (!m_detectionSettings.empty()) {
            const auto &last = m_detectionSettings.back();
            m_detector.minimumHits = int(std::trunc(last.MinimumHits));
            m_detector.clusterTolerance = 4.0 * last.Size;
            m_detector.minimumRange = last.MinimumRange;
            m_detector.spareTolerance = 4.0 * last.Size;
            m_detector.selection = 1;
        }
    }
    if (changes & customItemChanges)
        m_customItems.update(configuration);
    if (changes & Tvl::SurveyConfig::ConfigChangeAnchorHandling)
        m_anchors->setConfiguration(configuration);
    m_configuration = configuration;
}

void ObjectDetection::onGlobalSettings(const Tvl::OrvixShared::GlobalSettings *item)
{
    if (item)
        m_settings = *item;
}

void ObjectDetection::onLoggerStatus(const Tvl::Data::LoggerStatus *item)
{
    m_customItems.processData(item);
}

void ObjectDetection::onDelHeaveLoggerStatus(const Tvl::OrvixShared::DelHeaveLoggerStatus *item)
{
    m_customItems.processData(item);
}

void ObjectDetection::onAlertStatus(const Tvl::OrvixShared::AlertStatus *item)
{
    m_customItems.processData(item);
}

void ObjectDetection::onGridStatus(const Tvl::Data::GridStatus *item)
{
    m_customItems.processData(item);
}

void ObjectDetection::onFixResult(const Tvl::Data::FixResult *item)
{
    m_customItems.processData(item);
}

void ObjectDetection::onLineOffsetResult(const Tvl::Data::LineOffsetResult *item)
{
    m_customItems.processData(item);
}

void ObjectDetection::onDredgeResult(const Tvl::Data::DredgeResult *item)
{
    m_customItems.processData(item);
}

void ObjectDetection::onRawDataStatus(const Tvl::OrvixShared::RawDataStatus *item)
{
    m_customItems.processData(item);
    if (!item)
        return;
    m_online = item->online;
    if (!isRemoteDisplay())
        m_anchors->setOnline(m_online);
}

void ObjectDetection::onVehiclePosResult(const Tvl::Data::VehiclePosResult *item)
{
    m_customItems.processData(item);
    if (item && !isRemoteDisplay())
        m_anchors->processVehiclePosition(*item);
}

void ObjectDetection::onParsedData(const Tvl::OrvixShared::Message_ParsedData *item)
{
    if (!item)
        return;
    m_customItems.processData(item->item().get());
    if (!isRemoteDisplay())
        m_anchors->processParsedData(*item);
}

void ObjectDetection::onPingResult(const Tvl::Data::PingResult *item)
{
    m_customItems.processData(item);
    if (item)
        detectObjects(*item);
}

void ObjectDetection::detectObjects(const Tvl::Data::PingResult &ping)
{
    if (isRemoteDisplay() || m_detectionSettings.empty() || ping.beams.empty())
        return;
    const auto &settings = m_detectionSettings.front();
    const auto merged = m_merger.add(ping, settings.UsedPingCount);
    if (!merged || !m_detector.detect(merged->ping))
        return;
    const Tvl::Detection::CableDetection &d = m_detector.detection();
    auto object = std::make_shared<Tvl::Data::DetectedObject>();
    object->sourceId = settings.getId();
    object->valueA = ping.systemId;
    object->time = merged->time;
    object->timeTag = m_clock();
    object->quality = -double(d.cablePoints.count());
    object->centerEasting = object->detectionEasting = d.x;
    object->centerNorthing = object->detectionNorthing = d.y;
    object->centerHeight = object->detectionHeight = d.z;
    object->values[0] = ping.tdEasting;
    object->values[1] = ping.tdNorthing;
    object->values[2] = ping.tdHeight;
    sendItem(object);
}

void ObjectDetection::pollCustomItems()
{
    const double now = m_clock();
    for (const CustomItems::OperationBase_Ptr &operation : m_customItems.operations()) {
        std::unique_ptr<Tvl::Data::CustomItemResult> result = operation->computeResult(now);
        if (!result)
            continue;
        if (operation->typeId() == CustomItems::OperationKeyMap::Type) {
            if (!result->entries.empty())
                emit keyPressRequest(result->entries.front().value.toString());
            continue;
        }
        sendItem(Tvl::Data::IData_Ptr(std::move(result)));
    }
}

void ObjectDetection::anchorTick()
{
    const QString failure = m_anchors->log().failure();
    if (failure != m_reportedAnchorLogFailure) {
        m_reportedAnchorLogFailure = failure;
        emit anchorLogFailureChanged(failure);
    }
    if (!m_anchors->isActive() || !m_online || isRemoteDisplay())
        return;
    // Spaced on the counter: the process clock steps with the system time.
    const double steadyNow = m_steadyClock();
    Tvl::Data::AnchorStatusContainer &status = m_anchors->statusContainer();
    if (steadyNow - m_lastAnchorStatusTime >= anchorStatusSpacing) {
        m_lastAnchorStatusTime = steadyNow;
        status.time = m_clock();
        auto copy = std::make_shared<Tvl::Data::AnchorStatusContainer>(status);
        copy->updateLatestChangeTime();
        sendItem(copy);
    }
    const int32_t interval = m_configuration.anchorHandlingSetup.saveInterval;
    if (interval == 0 || status.time == 0.0)
        return;
    if (!m_anchorSaveStarted) {
        m_anchorSaveStarted = true;
        m_lastAnchorSaveTime = steadyNow;
    } else if (steadyNow - m_lastAnchorSaveTime >= double(interval)) {
        m_anchors->saveStatusFile();
        m_lastAnchorSaveTime = steadyNow;
    }
}
