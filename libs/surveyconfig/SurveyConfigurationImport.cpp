#include "surveyconfig/SurveyConfigurationUtils.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "util/TextUtils.h"

#include <QMap>

#include <functional>
#include <map>
#include <vector>

// Import from another configuration and the default anchor set-up.
namespace Tvl::SurveyConfig {

namespace {

// Trailing digits give way to 1, 2, 3, ... until the name is free.
QString uniqueName(const QString &name, const std::function<bool(const QString &)> &isTaken)
{
    QString candidate = name;
    QString stem = name;
    Util::trailingDigits(stem);
    for (int number = 1; isTaken(candidate); ++number)
        candidate = stem + QString::number(number);
    return candidate;
}

// New location id for an observation's location that was not imported with
// its vehicle: an equal location on the first vehicle, or a copy added there.
int32_t locationOnFirstVehicle(SurveyConfiguration &target, const OffsetLocation &sourceLocation)
{
    Vehicle &first = target.vehicles.first();
    const OffsetLocation *same = findOffsetLocationAt(first.getOffsets(),
        sourceLocation.getForward(), sourceLocation.getStarboard(), sourceLocation.getDown());
    if (same)
        return same->getId();
    const int32_t newId = target.getMaxOffsetId() + 1;
    addOffsetLocation(first.getOffsets(), first.getId(), newId, sourceLocation.getName(),
        sourceLocation.getLocation());
    return newId;
}

} // namespace

void SurveyConfigurationUtils::importVehiclesAndDevices(SurveyConfiguration &source,
    const std::set<int32_t> &vehicleIds, const std::set<int32_t> &deviceIds, bool makeNamesUnique)
{
    if (vehicleIds.empty() && deviceIds.empty())
        return;
    SurveyConfiguration &target = m_document;
    std::map<int32_t, int32_t> offsetMap;
    // Taken before any is renumbered: a device's new id may be the old id of a device
    // imported after it, which must not take the earlier one's systems.
    std::map<int32_t, std::vector<SystemBase_Ptr>> fedSystems;
    for (const int32_t deviceId : deviceIds)
        fedSystems[deviceId] = source.getSystemsByDevice(deviceId);

    for (const int32_t vehicleId : vehicleIds) {
        const Vehicle *original = source.getVehicle(vehicleId);
        if (!original)
            continue;
        Vehicle copy(*original);
        copy.getSystems().clear();
        if (makeNamesUnique) {
            copy.setName(uniqueName(copy.getName(), [&target](const QString &name) {
                return target.getVehicleByName(name) != nullptr;
            }));
        }
        const int32_t newVehicleId = target.getMaxVehicleId() + 1;
        copy.setId(newVehicleId);
        int32_t nextOffsetId = target.getMaxOffsetId() + 1;
        for (OffsetLocation &location : copy.getOffsets()) {
            offsetMap[location.getId()] = nextOffsetId;
            location.setId(nextOffsetId++);
            location.setVehicleId(newVehicleId);
        }
        target.vehicles.append(copy);
    }

    for (const int32_t deviceId : deviceIds) {
        const Devices::Device *original = source.devices.getDevice(deviceId);
        if (!original)
            continue;
        Devices::Device copy(*original);
        if (makeNamesUnique) {
            copy.setName(uniqueName(copy.getName(), [&target](const QString &name) {
                return target.devices.getDeviceByName(name) != nullptr;
            }));
        }
        const int32_t newDeviceId = target.getMaxDeviceId() + 1;
        copy.setId(newDeviceId);
        target.devices.insertOrReplace(copy);

        for (const SystemBase_Ptr &system : fedSystems[deviceId]) {
            system->setDeviceId(newDeviceId);
            system->setId(target.getMaxSystemId() + 1);
            QMap<int32_t, int32_t> remap;
            for (const int32_t oldId : system->getObservationOffsetIds()) {
                const auto mapped = offsetMap.find(oldId);
                if (mapped != offsetMap.end()) {
                    remap.insert(oldId, mapped->second);
                    continue;
                }
                const OffsetLocation *sourceLocation = source.getOffsetLocation(oldId);
                if (!target.vehicles.isEmpty() && sourceLocation)
                    remap.insert(oldId, locationOnFirstVehicle(target, *sourceLocation));
            }
            system->remapOffsetIds(remap);
            const QList<int32_t> offsetIds = system->getObservationOffsetIds();
            if (offsetIds.isEmpty())
                continue;
            Vehicle *holder = target.getVehicleOfOffset(offsetIds.first());
            if (holder)
                appendSystemCopy(holder->getSystems(), *system);
        }
    }
    target.prepareAfterLoad();
}

AnchorHandlingSetup SurveyConfigurationUtils::createDefaultAnchorSetup(int maxAnchors) const
{
    const SurveyConfiguration &document = m_document;
    AnchorHandlingSetup setup;
    setup.setEnabled(true);

    const Vehicle *barge = nullptr;
    double longest = 0.0;
    for (const Vehicle &vehicle : document.vehicles) {
        double width = 0.0;
        double length = 0.0;
        double height = 0.0;
        vehicle.getShape().getDimensions(width, length, height);
        if (length > longest) {
            longest = length;
            barge = &vehicle;
        }
    }

    std::vector<AnchorTugEntry> tugs;
    for (const Vehicle &vehicle : document.vehicles) {
        if (&vehicle == barge || vehicle.getType() != eVehicleType::Vessel)
            continue;
        AnchorTugEntry tug;
        tug.index = static_cast<int32_t>(tugs.size()) + 1;
        tug.vehicleId = vehicle.getId();
        tug.rollerLocationId
            = vehicle.getOffsets().isEmpty() ? 0 : vehicle.getOffsets().last().getId();
        tugs.push_back(tug);
    }

    std::vector<const OffsetLocation *> fairleads;
    if (barge) {
        for (const OffsetLocation &location : barge->getOffsets()) {
            if (static_cast<int>(fairleads.size()) >= maxAnchors)
                break;
            if (!location.isZero())
                fairleads.push_back(&location);
        }
    }

    std::vector<int32_t> stateObservations;
    for (const ObservationDef *observation : document.getObservations(true)) {
        if (observation->isGeneric())
            stateObservations.push_back(observation->getId());
    }

    for (size_t i = 0; i < fairleads.size(); ++i) {
        AnchorEntry anchor;
        anchor.name = fairleads[i]->getName();
        anchor.id = static_cast<int32_t>(i) + 1;
        anchor.bargeId = barge->getId();
        anchor.fairLeadLocId = fairleads[i]->getId();
        if (!stateObservations.empty())
            anchor.stateObsId = stateObservations[std::min(i, stateObservations.size() - 1)];
        setup.anchors.push_back(anchor);
    }
    setup.tugs = tugs;
    return setup;
}

} // namespace Tvl::SurveyConfig
