#include "surveyconfig/SurveyConfigurationUtils.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemUsbl.h"
#include "surveyconfig/vehicle/VehicleUtils.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

namespace Tvl::SurveyConfig {

namespace {

// Position types of the computation settings.
constexpr int32_t PositionTypeUsbl = 2;
constexpr int32_t PositionTypeLayback3D = 3;
constexpr int32_t PositionTypeLayback2D = 4;
constexpr int32_t PositionTypeVehicleLink = 5;
constexpr int32_t PositionTypePositioningSystem = 1;

bool isLocationOfVehicle(const Vehicle *vehicle, int32_t offsetId)
{
    return vehicle != nullptr && offsetId != 0
        && findOffsetLocation(vehicle->getOffsets(), offsetId) != nullptr;
}

QList<int32_t> sortedIds(const std::set<int32_t> &ids)
{
    return QList<int32_t>(ids.begin(), ids.end());
}

} // namespace

SurveyConfigurationUtils::SurveyConfigurationUtils(SurveyConfiguration &document)
    : m_document(document)
{ }

SurveyConfigurationUtils::~SurveyConfigurationUtils() = default;

void SurveyConfigurationUtils::relinkSystemsToOffsetVehicles()
{
    if (m_document.vehicles.size() < 2)
        return;

    std::map<int32_t, int32_t> targets;
    for (const Vehicle &vehicle : qAsConst(m_document.vehicles)) {
        for (const SystemBase_Ptr &system : vehicle.getSystems()) {
            std::map<int32_t, int> counts;
            for (int32_t offsetId : system->getOffsetIdSet()) {
                if (const OffsetLocation *location = m_document.getOffsetLocation(offsetId))
                    ++counts[location->getVehicleId()];
            }
            if (counts.empty())
                continue;
            // Ascending ids: a tie keeps the smallest.
            auto best = counts.begin();
            for (auto it = counts.begin(); it != counts.end(); ++it) {
                if (it->second > best->second)
                    best = it;
            }
            const int32_t target = best->first;
            if (target == vehicle.getId())
                continue;
            if (system->getKind() == SystemKindAuxiliary && counts.count(vehicle.getId()) != 0)
                continue;
            targets[system->getId()] = target;
        }
    }

    for (const auto &[systemId, targetId] : targets) {
        const SystemBase *system = m_document.getSystem(systemId);
        // A location may carry the id of a vehicle that is not in the document;
        // the system then stays rather than being lost.
        if (system == nullptr || m_document.getVehicle(targetId) == nullptr)
            continue;
        const std::unique_ptr<SystemBase> copy = system->clone();
        // Removing the system drops its processing settings; the system only
        // moves, so they are put back.
        std::vector<EsProcessingSettings> processing;
        for (const EsProcessingSettings &settings : m_document.esProcessingSettings) {
            if (settings.getId() == systemId)
                processing.push_back(settings);
        }
        m_document.removeSystem(systemId);
        appendSystemCopy(m_document.getVehicle(targetId)->getSystems(), *copy);
        if (m_document.getEsProcessingSettings(systemId) == nullptr) {
            m_document.esProcessingSettings.insert(
                m_document.esProcessingSettings.end(), processing.begin(), processing.end());
        }
    }
}

void SurveyConfigurationUtils::assignCogToUnknownOffsets()
{
    for (Vehicle &vehicle : m_document.vehicles) {
        const OffsetLocation *reference = findOffsetLocationAt(vehicle.getOffsets(), 0.0, 0.0, 0.0);
        if (reference == nullptr)
            continue;
        const int32_t referenceId = reference->getId();
        for (const SystemBase_Ptr &system : vehicle.getSystems()) {
            auto *observationSystem = dynamic_cast<SystemObservations *>(system.get());
            if (observationSystem == nullptr)
                continue;
            for (ObservationDef &observation : observationSystem->getObservations()) {
                if (m_document.getOffsetLocation(observation.getOffsetId()) == nullptr)
                    observation.setOffsetId(referenceId);
            }
        }
    }
}

void SurveyConfigurationUtils::removeSystemsWithoutDevice()
{
    const bool noDevices = m_document.devices.isEmpty();
    std::vector<int32_t> doomed;
    for (const Vehicle &vehicle : qAsConst(m_document.vehicles)) {
        for (const SystemBase_Ptr &system : vehicle.getSystems()) {
            // A negative id names the same device, its system hidden in the editor.
            const int32_t deviceId = std::abs(system->getDeviceId());
            const bool missing
                = noDevices ? deviceId != 0 : m_document.devices.getDevice(deviceId) == nullptr;
            if (missing)
                doomed.push_back(system->getId());
        }
    }
    for (int32_t id : doomed)
        m_document.removeSystem(id);
}

bool SurveyConfigurationUtils::splitMultiHeadMultibeams()
{
    std::vector<int32_t> split;
    for (Vehicle &vehicle : m_document.vehicles) {
        // The list grows while it is walked.
        const SystemCollection systems = vehicle.getSystems();
        for (const SystemBase_Ptr &system : systems) {
            const auto *multi = dynamic_cast<const SystemMultibeam *>(system.get());
            if (multi == nullptr || multi->getTransducerCount() < 2)
                continue;
            for (int head = 0; head < multi->getTransducerCount(); ++head) {
                SystemMultibeam single(
                    multi->getManufacturer(), singleHeadMultibeamModel(multi->getModel()));
                single.setId(m_document.getMaxSystemId() + 1);
                single.setName(multi->getName() + QLatin1Char('[') + QString::number(head + 1)
                    + QLatin1Char(']'));
                single.setLatency(multi->getLatency());
                single.setDeviceId(multi->getDeviceId());
                // A head of a disabled system stays disabled, and the heads
                // keep receiving the backscatter the system was set up for.
                single.setState(multi->getState());
                single.setBackscatterSource(multi->getBackscatterSource());
                single.setSlotId(multi->getSlotId());
                if (single.getTransducerCount() == 1)
                    single.getTransducer(0) = multi->getTransducer(head);
                single.renumberObservations();
                appendSystemCopy(vehicle.getSystems(), single);
            }
            split.push_back(multi->getId());
        }
    }
    for (int32_t id : split)
        m_document.removeSystem(id);
    return !split.empty();
}

GeneratedSystemIds SurveyConfigurationUtils::createPositionAndMotionSystems(const QString &name,
    int32_t vehicleId, bool createPositioning, bool geographic, bool createMotion,
    const Math::Point3D &location, int32_t positioningSlotId, int32_t motionSlotId)
{
    GeneratedSystemIds result;
    if (m_document.vehicles.isEmpty())
        return result;

    Vehicle *vehicle = m_document.getVehicle(vehicleId);
    if (vehicle == nullptr)
        vehicle = &m_document.vehicles.last();
    result.vehicleId = vehicle->getId();

    const OffsetLocation *offset = findOffsetLocationAt(vehicle->getOffsets(), location);
    if (offset == nullptr)
        offset = addOffsetLocation(vehicle->getOffsets(), vehicle->getId(), 0, name, location);
    result.offsetId = offset->getId();

    if (positioningSlotId == -1 || motionSlotId == -1) {
        const int32_t base = (getMaxSlotId() / 1000 + 1) * 1000;
        if (motionSlotId == -1)
            motionSlotId = positioningSlotId == -1 ? base + 1 : base;
        if (positioningSlotId == -1)
            positioningSlotId = base;
    }
    result.positioningSlotId = positioningSlotId;
    result.motionSlotId = motionSlotId;

    if (createPositioning) {
        SystemPositioning positioning;
        positioning.setErrorObservationsEnabled(true);
        positioning.setId(vehicle->getSystems().getMaxSystemIdInList() + 1);
        positioning.setName(name + QStringLiteral("-Pos"));
        positioning.setSlotId(positioningSlotId);
        positioning.setOffsetId(result.offsetId);
        positioning.setCoordinateMode(geographic ? SystemPositioning::CoordinatesGeographic
                                                 : SystemPositioning::CoordinatesGrid);
        positioning.setFlags(positioning.getFlags() | SystemBase::FlagGenerated);
        appendSystemCopy(vehicle->getSystems(), positioning);
        result.positioningSystemId = positioning.getId();
    }

    if (createMotion) {
        SystemMotion motion;
        motion.setErrorObservationsEnabled(false);
        motion.setId(vehicle->getSystems().getMaxSystemIdInList() + 1);
        motion.setName(name + QStringLiteral("-Mru"));
        motion.setSlotId(motionSlotId);
        motion.setSignConventions(true, true, true);
        motion.setObservationsEnabled(true, true, true, true);
        motion.setOffsetId(result.offsetId);
        motion.setFlags(motion.getFlags() | SystemBase::FlagGenerated);
        appendSystemCopy(vehicle->getSystems(), motion);
        result.motionSystemId = motion.getId();
    }

    if (ComputationSettings *settings
        = m_document.getComputationSettingsForVehicle(result.vehicleId)) {
        if (result.positioningSystemId != 0) {
            settings->positioning.PositionSystemID = result.positioningSystemId;
            settings->posQuality.OverallEnabled = false;
        }
        if (result.motionSystemId != 0) {
            settings->positioning.PitchRollSystemID = result.motionSystemId;
            settings->positioning.HeadingSystemID = result.motionSystemId;
        }
    }
    return result;
}

bool SurveyConfigurationUtils::removeGeneratedSystems()
{
    std::vector<int32_t> generated;
    for (const Vehicle &vehicle : qAsConst(m_document.vehicles)) {
        for (const SystemBase_Ptr &system : vehicle.getSystems()) {
            if ((system->getFlags() & SystemBase::FlagGenerated) != 0)
                generated.push_back(system->getId());
        }
    }
    for (int32_t id : generated)
        m_document.removeSystem(id);
    return !generated.empty();
}

bool SurveyConfigurationUtils::hasGeneratedSystems() const
{
    for (const Vehicle &vehicle : qAsConst(m_document.vehicles)) {
        for (const SystemBase_Ptr &system : vehicle.getSystems()) {
            if ((system->getFlags() & SystemBase::FlagGenerated) != 0)
                return true;
        }
    }
    return false;
}

void SurveyConfigurationUtils::addDefaultSvpProfile()
{
    SvpProfile profile;
    profile.setDefaultProfile();
    m_document.svpProfiles.addProfile(profile, true);
}

int32_t SurveyConfigurationUtils::getMaxSlotId() const
{
    bool any = false;
    int32_t largest = 0;
    for (const Vehicle &vehicle : qAsConst(m_document.vehicles)) {
        for (const SystemBase_Ptr &system : vehicle.getSystems()) {
            largest = any ? std::max(largest, system->getSlotId()) : system->getSlotId();
            any = true;
        }
    }
    return largest;
}

QString SurveyConfigurationUtils::getFirstVehicleName() const
{
    return m_document.vehicles.isEmpty() ? QString() : m_document.vehicles.first().getName();
}

QList<int32_t> SurveyConfigurationUtils::getSoundingSystemIds(bool withSingleBeam) const
{
    QList<int32_t> ids;
    for (const SystemBase *system : m_document.getSoundingSystems(withSingleBeam))
        ids.append(system->getId());
    return ids;
}

QList<int32_t> SurveyConfigurationUtils::getDredgeToolVehicleIds(bool onlyWithEnabledSettings) const
{
    QList<int32_t> ids;
    for (const Vehicle &vehicle : qAsConst(m_document.vehicles)) {
        if (!vehicle.isDredgeTool())
            continue;
        if (onlyWithEnabledSettings) {
            const DredgeSettings *settings
                = m_document.getDredgeSettingsForVehicle(vehicle.getId());
            if (settings == nullptr || !settings->isEnabled())
                continue;
        }
        ids.append(vehicle.getId());
    }
    return ids;
}

QList<QList<SystemPositioning *>> SurveyConfigurationUtils::getPositioningGroups(
    bool differentModesOnly) const
{
    QList<QList<SystemPositioning *>> groups;
    for (Vehicle &vehicle : m_document.vehicles)
        groups.append(VehicleUtils(vehicle).findPositioningGroups(differentModesOnly));
    return groups;
}

QList<SystemAuxiliary *> SurveyConfigurationUtils::getRangeSystemsTo(
    int32_t vehicleId, bool onlyEnabled) const
{
    QList<SystemAuxiliary *> result;
    const Vehicle *vehicle = m_document.getVehicle(vehicleId);
    if (vehicle == nullptr)
        return result;
    for (SystemBase *system : m_document.getSystems(SystemKindAuxiliary)) {
        auto *auxiliary = dynamic_cast<SystemAuxiliary *>(system);
        if (auxiliary == nullptr || (onlyEnabled && !auxiliary->isEnabled()))
            continue;
        for (const ObservationDef &observation : auxiliary->getObservations()) {
            if (observation.getObsType() == ObsRange
                && isLocationOfVehicle(vehicle, observation.getOffsetId2()))
                result.append(auxiliary);
        }
    }
    return result;
}

QList<SystemAuxiliary *> SurveyConfigurationUtils::getDeltaAttitudeSystemsTo(
    int32_t vehicleId, bool heading, bool pitchRoll) const
{
    QList<SystemAuxiliary *> result;
    const Vehicle *vehicle = m_document.getVehicle(vehicleId);
    if (vehicle == nullptr)
        return result;
    for (SystemBase *system : m_document.getSystems(SystemKindAuxiliary)) {
        auto *auxiliary = dynamic_cast<SystemAuxiliary *>(system);
        if (auxiliary == nullptr)
            continue;
        const ObservationDefList &observations = auxiliary->getObservations();
        const bool matches = std::any_of(
            observations.begin(), observations.end(), [&](const ObservationDef &observation) {
                const int32_t type = observation.getObsType();
                const bool wanted = (type == ObsDeltaHeading && heading)
                    || ((type == ObsDeltaPitch || type == ObsDeltaRoll) && pitchRoll);
                return wanted && isLocationOfVehicle(vehicle, observation.getOffsetId2());
            });
        if (matches)
            result.append(auxiliary);
    }
    return result;
}

QList<SystemUsbl *> SurveyConfigurationUtils::getUsblSystemsTo(
    int32_t vehicleId, bool onlyEnabled) const
{
    QList<SystemUsbl *> result;
    const Vehicle *vehicle = m_document.getVehicle(vehicleId);
    if (vehicle == nullptr)
        return result;
    for (SystemBase *system : m_document.getSystems(SystemKindUsbl)) {
        auto *usbl = dynamic_cast<SystemUsbl *>(system);
        if (usbl == nullptr || (onlyEnabled && !usbl->isEnabled()))
            continue;
        if (isLocationOfVehicle(vehicle, usbl->getBeaconOffsetId()))
            result.append(usbl);
    }
    return result;
}

int32_t SurveyConfigurationUtils::getReferenceVehicleId(int32_t vehicleId) const
{
    const Vehicle *vehicle = m_document.getVehicle(vehicleId);
    if (vehicle == nullptr || !vehicle->isDependentVehicleType())
        return 0;
    const ComputationSettings *settings = m_document.getComputationSettingsForVehicle(vehicleId);
    if (settings == nullptr)
        return 0;

    switch (settings->positioning.PositionType) {
    case PositionTypeLayback3D:
    case PositionTypeLayback2D:
        for (const SystemAuxiliary *system : getRangeSystemsTo(vehicleId, true)) {
            for (const ObservationDef &observation : system->getObservations()) {
                // Only the ranges that end on this vehicle say where it hangs from.
                if (observation.getObsType() != ObsRange
                    || !isLocationOfVehicle(vehicle, observation.getOffsetId2()))
                    continue;
                if (const OffsetLocation *from
                    = m_document.getOffsetLocation(observation.getOffsetId()))
                    return from->getVehicleId();
            }
        }
        break;
    case PositionTypeUsbl:
        for (const SystemUsbl *system : getUsblSystemsTo(vehicleId, true)) {
            if (const OffsetLocation *transceiver
                = m_document.getOffsetLocation(system->getOffsetId()))
                return transceiver->getVehicleId();
        }
        break;
    case PositionTypeVehicleLink:
        if (const OffsetLocation *parent
            = m_document.getOffsetLocation(settings->vehicleLink.ToLocationID))
            return parent->getVehicleId();
        break;
    default:
        break;
    }
    return 0;
}

QList<int32_t> SurveyConfigurationUtils::getReferenceVehicles(int32_t vehicleId) const
{
    if (m_document.getVehicle(vehicleId) == nullptr)
        return {};
    std::set<int32_t> collected;
    int32_t reference = getReferenceVehicleId(vehicleId);
    while (reference != 0 && collected.insert(reference).second)
        reference = getReferenceVehicleId(reference);
    collected.erase(vehicleId);
    return sortedIds(collected);
}

QList<int32_t> SurveyConfigurationUtils::getDependentVehicles(int32_t vehicleId) const
{
    std::set<int32_t> dependents;
    for (const Vehicle &vehicle : qAsConst(m_document.vehicles)) {
        if (getReferenceVehicles(vehicle.getId()).contains(vehicleId))
            dependents.insert(vehicle.getId());
    }
    return sortedIds(dependents);
}

QList<int32_t> SurveyConfigurationUtils::getVehicleComputationOrder() const
{
    QList<int32_t> order;
    QList<int32_t> pending;
    for (const ComputationSettings &settings : m_document.computationSettings) {
        if (settings.positioning.PositionType == PositionTypePositioningSystem)
            order.append(settings.VehicleID);
        else
            pending.append(settings.VehicleID);
    }

    bool moved = true;
    while (!pending.isEmpty() && moved) {
        moved = false;
        for (auto it = pending.begin(); it != pending.end();) {
            const int32_t reference = getReferenceVehicleId(*it);
            if (reference != 0 && order.contains(reference)) {
                order.append(*it);
                it = pending.erase(it);
                moved = true;
            } else {
                ++it;
            }
        }
    }
    return order;
}

void appendSystemCopy(SystemCollection &list, const SystemBase &system)
{
    list.append(SystemBase_Ptr(system.clone()));
}

int32_t singleHeadMultibeamModel(int32_t model)
{
    switch (model) {
    case MbeModelGenericCombinedDual:
    case MbeModelGenericCombinedTriple:
        return MbeModelGenericCombined;
    case MbeModelSeparateDual:
        return MbeModelSeparate;
    case MbeModelSeparateDualAligned:
        return MbeModelSeparateAligned;
    case MbeModelLaserDual:
        return MbeModelLaser;
    case MbeModelEM3002Dual:
        return MbeModelEM3002;
    case MbeModelEM2040Dual1Tx:
    case MbeModelEM2040Dual2Tx:
        return MbeModelEM2040;
    case MbeModelEM2040CDual:
        return MbeModelEM2040C;
    default:
        return model;
    }
}

} // namespace Tvl::SurveyConfig
