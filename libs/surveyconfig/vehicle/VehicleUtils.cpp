#include "surveyconfig/vehicle/VehicleUtils.h"

#include "math/ScalarMath.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Tvl::SurveyConfig {

namespace {

// Closer than this a transmitter counts as sitting at the point (metres).
constexpr double HeadLocationTolerance = 0.015;

template <typename Kind> std::vector<Kind *> systemsOfKind(const SystemCollection &systems)
{
    std::vector<Kind *> found;
    for (const SystemBase_Ptr &system : systems) {
        if (auto *typed = dynamic_cast<Kind *>(system.get()))
            found.push_back(typed);
    }
    return found;
}

} // namespace

VehicleUtils::VehicleUtils(Vehicle &vehicle)
    : m_vehicle(vehicle)
{ }

VehicleUtils::~VehicleUtils() = default;

ComputationSettings_Ptr VehicleUtils::createDefaultComputationSettings(
    bool positioningHeight, int32_t id) const
{
    auto settings = std::make_shared<ComputationSettings>();
    settings->StartTime = 0.0;
    settings->VehicleID = m_vehicle.getId();
    settings->setVehicleName(m_vehicle.getName());
    settings->setId(id);

    const SystemCollection &systems = m_vehicle.getSystems();
    if (const SystemBase_Ptr positioning = systems.findFirstSystemOfKind(SystemKindPosition))
        settings->positioning.PositionSystemID = positioning->getId();

    bool heaveAtReference = false;
    for (SystemMotion *motion : systemsOfKind<SystemMotion>(systems)) {
        if (motion->isHeadingEnabled())
            settings->positioning.HeadingSystemID = motion->getId();
        if (motion->isPitchEnabled() && motion->isRollEnabled() && motion->isHeaveEnabled()) {
            settings->positioning.PitchRollSystemID = motion->getId();
            const ObservationDef *heave = motion->findObservation(ObsHeave);
            if (!heave)
                continue;
            settings->height.HeaveObsID = heave->getId();
            const OffsetLocation *location
                = findOffsetLocation(m_vehicle.getOffsets(), heave->getOffsetId());
            if (location && location->getStarboard() == 0.0 && location->getForward() == 0.0)
                heaveAtReference = true;
        }
    }

    if (!positioningHeight)
        settings->height.HeightMode = 3;
    else
        settings->height.HeightMode = heaveAtReference ? 2 : 1;

    settings->height.TideObsID = 0;
    settings->height.DraftObsID = 0;
    settings->height.DraftMode = 1;
    if (settings->height.HeightMode == 3) {
        for (SystemAuxiliary *auxiliary : systemsOfKind<SystemAuxiliary>(systems)) {
            for (const ObservationDef &observation : auxiliary->getObservations()) {
                if (observation.getObsType() == ObsTide) {
                    settings->height.TideObsID = observation.getId();
                } else if (observation.getObsType() == ObsDraft) {
                    settings->height.DraftMode = 2;
                    settings->height.DraftObsID = observation.getId();
                }
            }
        }
    }
    return settings;
}

TransducerSetup *VehicleUtils::findTransducerSetup(int32_t id)
{
    for (const SystemBase_Ptr &system : m_vehicle.getSystems()) {
        if (auto *multibeam = dynamic_cast<SystemMultibeam *>(system.get())) {
            if (TransducerSetup *head = multibeam->findTransducerById(id))
                return head;
        } else if (auto *laser = dynamic_cast<SystemLaser *>(system.get())) {
            if (laser->getHead().getId() == id)
                return &laser->getHead();
        }
    }
    return nullptr;
}

TransducerSetup *VehicleUtils::findHeadBySlot(int32_t slotId)
{
    const SystemBase_Ptr first = m_vehicle.getSystems().findFirstSystemOfKind(SystemKindMultibeam);
    auto *multibeam = dynamic_cast<SystemMultibeam *>(first.get());
    return multibeam ? multibeam->findTransducerBySlot(slotId) : nullptr;
}

double VehicleUtils::getMeanTransducerDown() const
{
    double sum = 0.0;
    int count = 0;
    for (const SystemMultibeam *multibeam :
        systemsOfKind<SystemMultibeam>(m_vehicle.getSystems())) {
        for (int i = 0; i < multibeam->getTransducerCount(); ++i) {
            const OffsetLocation *tx = findOffsetLocation(
                m_vehicle.getOffsets(), multibeam->getTransducer(i).getTxOffsetId());
            if (!tx)
                continue;
            sum += tx->getDown();
            ++count;
        }
    }
    return count > 0 ? sum / count : 0.0;
}

TransducerSetup *VehicleUtils::findHeadAtLocation(
    const Math::Point3D &point, bool unalignedOnly, bool starboardMost)
{
    std::vector<std::pair<double, TransducerSetup *>> kept;
    const OffsetLocationList &offsets = m_vehicle.getOffsets();
    for (SystemMultibeam *multibeam : systemsOfKind<SystemMultibeam>(m_vehicle.getSystems())) {
        for (int i = 0; i < multibeam->getTransducerCount(); ++i) {
            TransducerSetup &head = multibeam->getTransducer(i);
            if (unalignedOnly && head.isTxRxAligned())
                continue;
            const OffsetLocation *tx = findOffsetLocation(offsets, head.getTxOffsetId());
            const OffsetLocation *rx = findOffsetLocation(offsets, head.getRxOffsetId());
            if (!tx || !rx)
                continue;
            const Math::Point3D d = tx->getLocation() - point;
            const double distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            if (distance < HeadLocationTolerance)
                kept.emplace_back(rx->getStarboard(), &head);
        }
    }
    if (kept.empty())
        return nullptr;
    std::stable_sort(
        kept.begin(), kept.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return starboardMost ? kept.back().second : kept.front().second;
}

SystemMotion *VehicleUtils::findMotionSystemByCorrections(
    double roll, double pitch, bool ignoreSign)
{
    const double wantedRoll = Math::roundToDecimals(roll, 3);
    const double wantedPitch = Math::roundToDecimals(pitch, 3);
    for (SystemMotion *motion : systemsOfKind<SystemMotion>(m_vehicle.getSystems())) {
        if (!motion->isPitchEnabled() || !motion->isRollEnabled())
            continue;
        const double ownRoll = Math::roundToDecimals(motion->getRollCMinusO(), 3);
        const double ownPitch = Math::roundToDecimals(motion->getPitchCMinusO(), 3);
        if (wantedRoll == ownRoll && wantedPitch == ownPitch)
            return motion;
        if (ignoreSign && std::fabs(wantedRoll) == std::fabs(ownRoll)
            && std::fabs(wantedPitch) == std::fabs(ownPitch))
            return motion;
    }
    return nullptr;
}

QList<QList<SystemPositioning *>> VehicleUtils::findPositioningGroups(bool differentModesOnly)
{
    const std::vector<SystemPositioning *> all
        = systemsOfKind<SystemPositioning>(m_vehicle.getSystems());
    QList<QList<SystemPositioning *>> groups;
    for (size_t a = 0; a < all.size(); ++a) {
        QList<SystemPositioning *> group { all[a] };
        for (size_t b = a + 1; b < all.size(); ++b) {
            if (all[b]->getOffsetId() != all[a]->getOffsetId())
                continue;
            if (!differentModesOnly)
                group.append(all[b]);
            else if (all[b]->getCoordinateMode() != all[a]->getCoordinateMode()
                && group.size() == 1)
                group.append(all[b]);
        }
        if (group.size() >= 2)
            groups.append(group);
    }
    return groups;
}

} // namespace Tvl::SurveyConfig
