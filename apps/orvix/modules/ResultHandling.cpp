#include "modules/ResultHandling.h"

#include "acquisition/bus/OrvixMultiMessage.h"
#include "acquisition/items/Message_RawData.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/results/PingResult.h"
#include "mbecalc/nav/NavManager.h"
#include "modules/results/BackscatterGate.h"
#include "modules/results/NavigationCoverage.h"
#include "modules/results/VehiclePositionPublisher.h"
#include "shared/SurveyConfigFromMessage.h"
#include "surveyconfig/systems/SystemBase.h"

#include <algorithm>

using namespace Tvl;
using SurveyConfig::SurveyConfiguration;

namespace {

enum RawKind : qint32
{
    KindPosition = 1,
    KindMotion = 2,
    KindAuxiliary = 3,
    KindMultibeam = 4,
    KindSingleBeam = 5,
    KindUsbl = 8,
    KindLaser = 9,
    KindBackscatter = 11
};

// The counter reading of a packet's arrival, from its age on the process clock as it reaches the
// module: the wait that follows is counted on the counter, which never steps.
double steadyArrival(double arrivalClockTime)
{
    const auto [clockTime, steady] = OrvixShared::currentClockTimeAndSecondsSinceStartup();
    return steady - std::max(0.0, clockTime - arrivalClockTime);
}

// The changes after which the navigation is set up anew.
constexpr quint32 navigationRebuildChanges = SurveyConfig::ConfigChangeGeodetic
    | SurveyConfig::ConfigChangeDevices | SurveyConfig::ConfigChangeVehicleSystems
    | SurveyConfig::ConfigChangeVehicleOffsets | SurveyConfig::ConfigChangeVehicleShape
    | SurveyConfig::ConfigChangeVehicleTypeOrName | SurveyConfig::ConfigChangeClock
    | SurveyConfig::ConfigChangeDredge | SurveyConfig::ConfigChangeTpuSetup;

} // namespace

ResultHandling::ResultHandling(QObject *parent)
    : ModuleBase(parent)
    , m_computer(m_config, m_navManagers, m_rayTracer, m_geoTransform, m_uncertaintyParameters)
    , m_timer(this)
{
    connect(&m_timer, &QTimer::timeout, this, &ResultHandling::onTimer);
    m_timer.start(TimerIntervalMs);
}

ResultHandling::~ResultHandling() = default;

QVector<qint32> ResultHandling::subscribedKinds() const
{
    return { OrvixShared::Message_RawData::Kind };
}

void ResultHandling::onRawData(const OrvixShared::Message_RawData *item)
{
    if (!item || item->decoded.empty())
        return;
    if (m_globalSettings.Remoting.role == OrvixShared::RemotingSettings::RoleClient)
        return;

    m_navManagers.clearUpdateMarks();
    routeItems(*item);
    while (m_navManagers.hasUpdates()) {
        for (MbeCalc::NavManagerEntry &entry : m_navManagers.entries()) {
            if (!entry.updated)
                continue;
            const int count = entry.manager->update(NavigationBufferSeconds);
            publishVehiclePositions(*entry.manager, count);
            entry.updated = false;
        }
    }
    processPings();
    sendResults();
}

void ResultHandling::routeItems(const OrvixShared::Message_RawData &message)
{
    for (const SurveyConfig::Devices::DecodeResult &packet : message.decoded) {
        for (const Data::IData_Ptr &item : packet.items)
            routeItem(item);
    }
}

void ResultHandling::routeItem(const Data::IData_Ptr &item)
{
    if (!item)
        return;
    switch (item->getKind()) {
    case KindPosition:
    case KindMotion:
    case KindAuxiliary:
    case KindUsbl:
        m_navManagers.addData(item);
        break;
    case KindMultibeam:
    case KindSingleBeam:
    case KindLaser: {
        const SurveyConfig::SystemBase *system = m_config.getSystem(item->getSourceId());
        if (system && system->producesSoundings() && system->isEnabled()) {
            PendingPing pending = PendingPing::fromItem(item, system->getLatency());
            pending.arrivalSteady = steadyArrival(item->getTimeTag());
            m_pendingPings.push_back(std::move(pending));
        }
        break;
    }
    case KindBackscatter:
        m_backscatterBuffers.add(item);
        break;
    default:
        break;
    }
}

void ResultHandling::publishVehiclePositions(MbeCalc::NavManager &manager, int count)
{
    if (count <= 0)
        return;
    VehiclePositionPublisher publisher(m_config, m_navManagers);
    publisher.publish(manager, count, OrvixShared::currentClockTime(), m_outgoing);
}

void ResultHandling::processPings()
{
    if (m_pendingPings.empty())
        return;
    const NavigationCoverage coverage(m_navManagers, m_config);
    if (!coverage.hasPositions() && static_cast<int>(m_pendingPings.size()) < MaxPendingPings)
        return;
    const double now = m_backscatterBuffers.empty() ? 0.0 : OrvixShared::clockSecondsSinceStartup();

    for (auto it = m_pendingPings.begin(); it != m_pendingPings.end();) {
        bool finished = true;
        switch (coverage.judge(*it)) {
        case NavigationCoverage::Verdict::Drop:
            break;
        case NavigationCoverage::Verdict::Wait:
            finished = false;
            break;
        case NavigationCoverage::Verdict::Ready:
            finished = processReadyPing(*it, now);
            break;
        }
        it = finished ? m_pendingPings.erase(it) : it + 1;
    }
    while (static_cast<int>(m_pendingPings.size()) > MaxPendingPings)
        m_pendingPings.pop_front();
}

bool ResultHandling::processReadyPing(const PendingPing &ping, double now)
{
    const qint32 systemId = ping.item->getSourceId();
    const MbeCalc::BackscatterMatch match = m_backscatterBuffers.find(
        systemId, static_cast<qint32>(ping.pingNumber), ping.decodedTime);
    OnlinePingComputer::Intensities intensities = OnlinePingComputer::Intensities::Keep;
    switch (judgeBackscatter(match, ping.arrivalSteady, now)) {
    case BackscatterVerdict::Wait:
        return false;
    case BackscatterVerdict::KeepIntensities:
        break;
    case BackscatterVerdict::UseItem:
        intensities = OnlinePingComputer::Intensities::FromBackscatter;
        break;
    case BackscatterVerdict::WithoutBackscatter:
        intensities = OnlinePingComputer::Intensities::Zero;
        break;
    }

    std::shared_ptr<Data::PingResult> result;
    const Data::IData *backscatter = match.item ? match.item->item.get() : nullptr;
    switch (m_computer.compute(ping, intensities, backscatter, result)) {
    case OnlinePingComputer::Outcome::Retry:
        return false;
    case OnlinePingComputer::Outcome::Dropped:
        return true;
    case OnlinePingComputer::Outcome::Done:
        m_outgoing.push_back(std::move(result));
        return true;
    }
    return true;
}

void ResultHandling::sendResults()
{
    if (m_outgoing.empty())
        return;
    sendMultiMessage(OrvixShared::OrvixMultiMessage(
        moduleId(), QVector<Data::IData_Ptr>(m_outgoing.begin(), m_outgoing.end())));
    m_outgoing.clear();
}

void ResultHandling::onTimer()
{
    processPings();
    sendResults();
}

void ResultHandling::onSurveyConfiguration(const OrvixShared::Message_SurveyConfig *item)
{
    if (!item)
        return;
    const SurveyConfig::SurveyConfiguration_Ptr configuration = surveyConfigFromMessage(*item);
    if (!configuration || configuration->vehicles.isEmpty()
        || configuration->computationSettings.empty())
        return;

    const quint32 changes = configuration->compareChanges(m_config);
    m_config = *configuration;
    bool rebuilt = false;
    if ((changes & navigationRebuildChanges) != 0) {
        m_geoTransform = Math::IGeoTransform_Ptr(m_config.geodeticSettings.createGeoTransform());
        m_navManagers.init(m_config, m_geoTransform, false);
        m_navManagers.setOptions(MbeCalc::NavManager::OptionRemoveInducedHeave);
        m_backscatterBuffers.rebuild(m_config, MbeCalc::BackscatterBuffers::KeepCapacity);
        rebuilt = true;
    } else if ((changes & SurveyConfig::ConfigChangeComputation) != 0) {
        m_navManagers.reconfigure(m_config);
        rebuilt = true;
    }
    if (rebuilt)
        m_uncertaintyParameters.build(m_config);
    if ((changes & SurveyConfig::ConfigChangeSvpProfiles) != 0 && m_config.svpProfiles.count() > 0)
        m_rayTracer.setSingleProfile(m_config.svpProfiles.getProfiles().front());
}

void ResultHandling::onRawDataStatus(const OrvixShared::RawDataStatus *item)
{
    if (!item)
        return;
    if (item->online && !m_wasOnline) {
        m_navManagers.resetAll(false);
        m_pendingPings.clear();
    }
    m_wasOnline = item->online;
}

void ResultHandling::onGlobalSettings(const OrvixShared::GlobalSettings *item)
{
    if (item)
        m_globalSettings = *item;
}
