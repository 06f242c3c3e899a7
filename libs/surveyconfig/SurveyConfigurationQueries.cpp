// Finders, tests, removals and the routing table of the survey configuration.
#include "surveyconfig/SurveyConfiguration.h"

#include "surveyconfig/SurveyConfigurationUtils.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemObservations.h"
#include "surveyconfig/systems/SystemSbe.h"

#include <algorithm>

namespace Tvl::SurveyConfig {

namespace {

// The non-const finders share the const ones' search; the document they
// search is the caller's own mutable one.
template <typename T> T *mutableOf(const T *pointer)
{
    // The cast is legal because the callers are non-const members, so the object they reach
    // through the pointer is not itself const. A null pointer stays null, so a finder's "not
    // found" passes through unchanged.
    return const_cast<T *>(pointer);
}

// Copies the pointers only, in the same order. The items stay where the configuration keeps them,
// and an empty list gives an empty list.
template <typename T> QList<T *> mutableList(const QList<const T *> &list)
{
    QList<T *> result;
    result.reserve(list.size());
    for (const T *item : list)
        result.append(const_cast<T *>(item));
    return result;
}

// The result is null when the system is of another class, so callers test it before use. It is a
// borrowed pointer that lives no longer than the system behind the handle.
const SystemObservations *asObservationSystem(const SystemBase_Ptr &system)
{
    return dynamic_cast<const SystemObservations *>(system.get());
}

bool holdsObservationType(const SystemObservations &system, int32_t obsType)
{
    return system.findObservation(obsType) != nullptr;
}

// Appended straight after a name without a space, so a system "Gyro" reads "Gyro[Not Active]".
// Observation display names and the offset usage texts share it.
const QString NotActive = QStringLiteral("[Not Active]");

} // namespace

// --- generic look-up ----------------------------------------------------------

const ConfigBase *SurveyConfiguration::findItem(int32_t itemType, int32_t id) const
{
    // Vehicles and systems are searched in a single walk before the switch. The switch has no case
    // for ItemTypeVehicle, so a vehicle id that matches nothing ends in the default branch as
    // null.
    for (const Vehicle &vehicle : vehicles) {
        if (itemType == ItemTypeVehicle && vehicle.getId() == id)
            return &vehicle;
        for (const SystemBase_Ptr &system : vehicle.getSystems()) {
            // Both the item type and the id must match. A system that carries the right id under
            // another item type is passed over.
            if (system->getItemType() == itemType && system->getId() == id)
                return system.get();
        }
    }
    // Works for each list whose records have getId() and derive from ConfigBase. The records are
    // bound by reference, so the address returned is that of the list's element and not of a loop
    // copy.
    auto byId = [id](const auto &records) -> const ConfigBase * {
        for (const auto &record : records) {
            if (record.getId() == id)
                return &record;
        }
        return nullptr;
    };
    switch (itemType) {
    case ItemTypeComputationSettings:
        return byId(computationSettings);
    case ItemTypeEsProcessingSettings:
        return byId(esProcessingSettings);
    case ItemTypeDevice:
        // The entries are key and device pairs. The comparison uses the device's own id, not the
        // key it is stored under.
        for (const auto &entry : devices.getDevices()) {
            if (entry.second.getId() == id)
                return &entry.second;
        }
        return nullptr;
    // The configuration holds a single object of this type, so the id is ignored and the result is
    // never null: asking for id 999 still returns it. The same holds for the clock, alert, TPU and
    // anchor handling setups and for the two collections below.
    case ItemTypeGeodeticSettings:
        return &geodeticSettings;
    case ItemTypeObjectDetectionSettings:
        return byId(objectDetectionSettings);
    case ItemTypeSvpProfile:
        return byId(svpProfiles.getProfiles());
    case ItemTypeClockSettings:
        return &clockSettings;
    case ItemTypeSvpProfileCollection:
        return &svpProfiles;
    case ItemTypeDeviceCollection:
        return &devices;
    case ItemTypeDredgeSettings:
        return byId(dredgeSettings);
    case ItemTypeAlertSetup:
        return &alertSetup;
    case ItemTypeTpuSetup:
        return &tpuSetup;
    case ItemTypeAnchorHandlingSetup:
        return &anchorHandlingSetup;
    default:
        return nullptr;
    }
}

ConfigBase *SurveyConfiguration::findItem(int32_t itemType, int32_t id)
{
    // as_const selects the const overload. Without it the call would resolve to this same method
    // and recurse without end. The other non-const finders depend on it in the same way.
    return mutableOf(std::as_const(*this).findItem(itemType, id));
}

// --- vehicles -----------------------------------------------------------------

const Vehicle *SurveyConfiguration::getVehicle(int32_t id) const
{
    // The first match in vehicle order wins. The pointer refers to the element inside vehicles, so
    // it must not be used once that vehicle has been removed.
    for (const Vehicle &vehicle : vehicles) {
        if (vehicle.getId() == id)
            return &vehicle;
    }
    return nullptr;
}

Vehicle *SurveyConfiguration::getVehicle(int32_t id)
{
    return mutableOf(std::as_const(*this).getVehicle(id));
}

const Vehicle *SurveyConfiguration::getVehicleByName(const QString &name) const
{
    for (const Vehicle &vehicle : vehicles) {
        // The comparison is exact and case-sensitive. If two vehicles share a name, the first one
        // is returned.
        if (vehicle.getName() == name)
            return &vehicle;
    }
    return nullptr;
}

Vehicle *SurveyConfiguration::getVehicleByName(const QString &name)
{
    return mutableOf(std::as_const(*this).getVehicleByName(name));
}

// Ownership is decided by whose offset list contains the id. The vehicle id stored in the location
// itself is not consulted.
const Vehicle *SurveyConfiguration::getVehicleOfOffset(int32_t offsetId) const
{
    for (const Vehicle &vehicle : vehicles) {
        if (findOffsetLocation(vehicle.getOffsets(), offsetId))
            return &vehicle;
    }
    return nullptr;
}

Vehicle *SurveyConfiguration::getVehicleOfOffset(int32_t offsetId)
{
    return mutableOf(std::as_const(*this).getVehicleOfOffset(offsetId));
}

// Returns the first vehicle flagged as a dredge tool, or null when there is none. hasDredgeTool()
// relies on that null.
const Vehicle *SurveyConfiguration::getDredgeToolVehicle() const
{
    for (const Vehicle &vehicle : vehicles) {
        if (vehicle.isDredgeTool())
            return &vehicle;
    }
    return nullptr;
}

Vehicle *SurveyConfiguration::getDredgeToolVehicle()
{
    return mutableOf(std::as_const(*this).getDredgeToolVehicle());
}

bool SurveyConfiguration::hasDredgeTool() const
{
    return getDredgeToolVehicle() != nullptr;
}

// --- systems ------------------------------------------------------------------

const SystemBase *SurveyConfiguration::getSystem(int32_t id) const
{
    // System ids are looked up across all vehicles together, so an id has to be unique in the
    // whole configuration and not just within its vehicle. With a duplicate, the system of the
    // earlier vehicle is found.
    for (const Vehicle &vehicle : vehicles) {
        for (const SystemBase_Ptr &system : vehicle.getSystems()) {
            if (system->getId() == id)
                return system.get();
        }
    }
    return nullptr;
}

SystemBase *SurveyConfiguration::getSystem(int32_t id)
{
    return mutableOf(std::as_const(*this).getSystem(id));
}

// Device, kind and slot together identify a system here, the same three-part combination that the
// raw data routes are built on. The enabled state plays no part, so a disabled system can be
// returned.
const SystemBase *SurveyConfiguration::findSystemByDevice(
    int32_t deviceId, int32_t kind, int32_t slotId) const
{
    for (const Vehicle &vehicle : vehicles) {
        for (const SystemBase_Ptr &system : vehicle.getSystems()) {
            if (system->getDeviceId() == deviceId && system->getKind() == kind
                && system->getSlotId() == slotId)
                return system.get();
        }
    }
    return nullptr;
}

SystemBase *SurveyConfiguration::findSystemByDevice(int32_t deviceId, int32_t kind, int32_t slotId)
{
    return mutableOf(std::as_const(*this).findSystemByDevice(deviceId, kind, slotId));
}

// The owner is found by looking through the observations each system holds. The system id stored
// in the observation is not used, so the answer reflects actual containment.
const SystemObservations *SurveyConfiguration::getObservationSystem(int32_t observationId) const
{
    for (const Vehicle &vehicle : vehicles) {
        for (const SystemBase_Ptr &system : vehicle.getSystems()) {
            const SystemObservations *observed = asObservationSystem(system);
            if (!observed)
                continue;
            for (const ObservationDef &observation : observed->getObservations()) {
                if (observation.getId() == observationId)
                    return observed;
            }
        }
    }
    return nullptr;
}

SystemObservations *SurveyConfiguration::getObservationSystem(int32_t observationId)
{
    return mutableOf(std::as_const(*this).getObservationSystem(observationId));
}

// A kind of 0 selects every system. Disabled systems are included, so callers that care must test
// isEnabled() themselves. The pointers are borrowed from the vehicles.
QList<const SystemBase *> SurveyConfiguration::getSystems(int32_t kind) const
{
    QList<const SystemBase *> found;
    for (const Vehicle &vehicle : vehicles) {
        for (const SystemBase_Ptr &system : vehicle.getSystems()) {
            if (kind == 0 || system->getKind() == kind)
                found.append(system.get());
        }
    }
    return found;
}

QList<SystemBase *> SurveyConfiguration::getSystems(int32_t kind)
{
    return mutableList(std::as_const(*this).getSystems(kind));
}

QList<const SystemBase *> SurveyConfiguration::getSoundingSystems(bool includeSingleBeam) const
{
    QList<const SystemBase *> found;
    for (const SystemBase *system : getSystems(0)) {
        if (!system->producesSoundings())
            continue;
        // The flag matters only for systems that have already passed the soundings test. Passing
        // true does not bring in a single-beam system that produces no soundings.
        if (system->getKind() == SystemKindSinglebeam && !includeSingleBeam)
            continue;
        found.append(system);
    }
    return found;
}

QList<SystemBase *> SurveyConfiguration::getSoundingSystems(bool includeSingleBeam)
{
    return mutableList(std::as_const(*this).getSoundingSystems(includeSingleBeam));
}

std::vector<SystemBase_Ptr> SurveyConfiguration::getAllSoundingSystems() const
{
    return vehicles.getSoundingSystems();
}

// The result holds copies of the system handles, where getSystems() returns raw pointers. Disabled
// systems are included.
std::vector<SystemBase_Ptr> SurveyConfiguration::getNonSoundingSystems() const
{
    std::vector<SystemBase_Ptr> found;
    for (const SystemBase_Ptr &system : vehicles.getAllSystems()) {
        if (!system->producesSoundings())
            found.push_back(system);
    }
    return found;
}

std::vector<SystemBase_Ptr> SurveyConfiguration::getSystemsByDevice(int32_t deviceId) const
{
    std::vector<SystemBase_Ptr> found;
    for (const SystemBase_Ptr &system : vehicles.getAllSystems()) {
        if (system->getDeviceId() == deviceId)
            found.push_back(system);
    }
    return found;
}

std::vector<int32_t> SurveyConfiguration::getSystemIdsByDevice(int32_t deviceId) const
{
    std::vector<int32_t> ids;
    for (const SystemBase_Ptr &system : getSystemsByDevice(deviceId))
        ids.push_back(system->getId());
    return ids;
}

const Devices::Device *SurveyConfiguration::getDeviceOfSystem(int32_t systemId) const
{
    const SystemBase *system = getSystem(systemId);
    // Null covers an unknown system id. The device is looked up afresh by the id the system
    // stores, since a system does not hold its device directly.
    return system ? devices.getDevice(system->getDeviceId()) : nullptr;
}

Devices::Device *SurveyConfiguration::getDeviceOfSystem(int32_t systemId)
{
    return mutableOf(std::as_const(*this).getDeviceOfSystem(systemId));
}

double SurveyConfiguration::getSystemLatency(int32_t systemId) const
{
    const SystemBase *system = getSystem(systemId);
    // An unknown system also yields 0.0, so a caller cannot tell it from a system whose latency
    // really is zero.
    return system ? system->getLatency() : 0.0;
}

std::vector<SystemBase_Ptr> SurveyConfiguration::getLogControlSystems() const
{
    std::vector<SystemBase_Ptr> found;
    for (const SystemBase_Ptr &system : vehicles.getAllSystems()) {
        const SystemObservations *observed = asObservationSystem(system);
        // A system qualifies only when it is enabled and has both the file name and the recording
        // status observation. One of the two is not enough.
        if (observed && observed->isEnabled()
            && holdsObservationType(*observed, ObsLogControlFileName)
            && holdsObservationType(*observed, ObsLogControlRecStatus))
            found.push_back(system);
    }
    return found;
}

std::vector<SystemBase_Ptr> SurveyConfiguration::getFixNumberSystems() const
{
    std::vector<SystemBase_Ptr> found;
    for (const SystemBase_Ptr &system : vehicles.getAllSystems()) {
        const SystemObservations *observed = asObservationSystem(system);
        // Unlike the log control test above, this one does not ask whether the system is enabled,
        // so disabled systems are listed too.
        if (observed && holdsObservationType(*observed, ObsFixNumber))
            found.push_back(system);
    }
    return found;
}

bool SurveyConfiguration::hasPositioningSystem() const
{
    // Counts disabled systems as well, because getSystems() does not filter on state. The
    // single-beam and the multibeam or laser tests below behave alike.
    return !getSystems(SystemKindPosition).isEmpty();
}

bool SurveyConfiguration::hasSingleBeamSystem() const
{
    return !getSystems(SystemKindSinglebeam).isEmpty();
}

bool SurveyConfiguration::hasMultibeamOrLaserSystem() const
{
    return !getSystems(SystemKindMultibeam).isEmpty() || !getSystems(SystemKindLaser).isEmpty();
}

bool SurveyConfiguration::hasSoundingSystem(bool enabledOnly) const
{
    for (const SystemBase *system : getSystems(0)) {
        // With enabledOnly false, a disabled sounding system is enough for true.
        if (system->producesSoundings() && (!enabledOnly || system->isEnabled()))
            return true;
    }
    return false;
}

bool SurveyConfiguration::hasDelayedHeave() const
{
    for (const SystemBase_Ptr &system : vehicles.getAllSystems()) {
        const SystemObservations *observed = asObservationSystem(system);
        // Two switches must both be on for a true result: the system's here and the delayed heave
        // observation's own in the loop below.
        if (!observed || !observed->isEnabled())
            continue;
        for (const ObservationDef &observation : observed->getObservations()) {
            if (observation.getObsType() == ObsDelayedHeave && observation.isEnabled())
                return true;
        }
    }
    return false;
}

bool SurveyConfiguration::hasLinkedPositioning() const
{
    // This is the same PositionType test that getOffsetUsage() makes before it reads a record's
    // vehicleLink, so the two have to stay in step. With no records the result is false.
    return std::any_of(computationSettings.begin(), computationSettings.end(),
        [](const ComputationSettings &record) { return record.positioning.PositionType == 5; });
}

bool SurveyConfiguration::hasVehicleWithoutActiveSoundingSystem() const
{
    for (const Vehicle &vehicle : vehicles) {
        // Kept in a named local so that begin() and end() below come from the same collection.
        const SystemCollection sounding = vehicle.getSystems().getSoundingSystemsInList();
        // any_of over an empty range is false, so a vehicle with no sounding systems at all counts
        // as one without an active one. A configuration without vehicles returns false, as the
        // loop never runs.
        const bool anyEnabled = std::any_of(sounding.begin(), sounding.end(),
            [](const SystemBase_Ptr &system) { return system->isEnabled(); });
        if (!anyEnabled)
            return true;
    }
    return false;
}

bool SurveyConfiguration::deviceHasDuplicateSystemKinds(int32_t deviceId, bool enabledOnly) const
{
    std::set<int32_t> kinds;
    for (const SystemBase_Ptr &system : getSystemsByDevice(deviceId)) {
        if (enabledOnly && !system->isEnabled())
            continue;
        // insert() reports false in its second member when the kind is already in the set. For a
        // device with motion, auxiliary and motion systems, the third insert fails and the result
        // is true. With enabledOnly set, a disabled system never reaches the set and so cannot
        // cause a duplicate.
        if (!kinds.insert(system->getKind()).second)
            return true;
    }
    return false;
}

bool SurveyConfiguration::setSystemsStateByDevice(int32_t deviceId, int32_t state)
{
    bool changed = false;
    for (const SystemBase_Ptr &system : getSystemsByDevice(deviceId)) {
        // The state is written only where it differs, so the result tells whether anything
        // changed. A device without systems, or one whose systems already have the state, gives
        // false. The const handle does not make the system it points to const, which is why
        // setState() can be called here.
        if (system->getState() != state) {
            system->setState(state);
            changed = true;
        }
    }
    return changed;
}

// --- observations -------------------------------------------------------------

const ObservationDef *SurveyConfiguration::getObservation(int32_t id) const
{
    // Builds the full observation list on every call and then scans it, so repeated look-ups in a
    // loop cost accordingly. Disabled observations are found too.
    for (const ObservationDef *observation : getObservations(false)) {
        if (observation->getId() == id)
            return observation;
    }
    return nullptr;
}

ObservationDef *SurveyConfiguration::getObservation(int32_t id)
{
    return mutableOf(std::as_const(*this).getObservation(id));
}

// The index is zero-based and counts only observations of the requested type. If a system holds
// types A, B, A, then index 1 for type A returns the third observation. A negative index, or one
// past the last match, gives null.
const ObservationDef *SurveyConfiguration::findObservationOfSystem(
    int32_t obsType, int32_t systemId, int index) const
{
    int seen = 0;
    for (const SystemBase_Ptr &system : vehicles.getAllSystems()) {
        const SystemObservations *observed = asObservationSystem(system);
        // Only the id decides; a disabled system is still searched.
        if (!observed || observed->getId() != systemId)
            continue;
        for (const ObservationDef &observation : observed->getObservations()) {
            if (observation.getObsType() != obsType)
                continue;
            if (seen++ == index)
                return &observation;
        }
    }
    return nullptr;
}

ObservationDef *SurveyConfiguration::findObservationOfSystem(
    int32_t obsType, int32_t systemId, int index)
{
    return mutableOf(std::as_const(*this).findObservationOfSystem(obsType, systemId, index));
}

const ObservationDef *SurveyConfiguration::findObservationOfType(
    int32_t obsType, bool enabledOnly, int index) const
{
    // The counter runs on across systems and is not reset for each one. If the first system has
    // two matches and the second has one, index 2 returns the match in the second system.
    int seen = 0;
    for (const SystemBase_Ptr &system : vehicles.getAllSystems()) {
        const SystemObservations *observed = asObservationSystem(system);
        // With enabledOnly set, observations of a disabled system are skipped before they are
        // counted, as are disabled observations below. The same index can therefore name a
        // different observation depending on the flag.
        if (!observed || (enabledOnly && !observed->isEnabled()))
            continue;
        for (const ObservationDef &observation : observed->getObservations()) {
            if (observation.getObsType() != obsType)
                continue;
            if (enabledOnly && !observation.isEnabled())
                continue;
            if (seen++ == index)
                return &observation;
        }
    }
    return nullptr;
}

ObservationDef *SurveyConfiguration::findObservationOfType(
    int32_t obsType, bool enabledOnly, int index)
{
    return mutableOf(std::as_const(*this).findObservationOfType(obsType, enabledOnly, index));
}

// The flag looks at the observation's own state only. An enabled observation of a disabled system
// stays in the list, which differs from findObservationOfType(), where both must be enabled.
QList<const ObservationDef *> SurveyConfiguration::getObservations(bool enabledOnly) const
{
    QList<const ObservationDef *> found;
    for (const Vehicle &vehicle : vehicles) {
        for (const SystemBase_Ptr &system : vehicle.getSystems()) {
            const SystemObservations *observed = asObservationSystem(system);
            if (!observed)
                continue;
            for (const ObservationDef &observation : observed->getObservations()) {
                if (!enabledOnly || observation.isEnabled())
                    found.append(&observation);
            }
        }
    }
    return found;
}

QList<ObservationDef *> SurveyConfiguration::getObservations(bool enabledOnly)
{
    return mutableList(std::as_const(*this).getObservations(enabledOnly));
}

QList<const ObservationDef *> SurveyConfiguration::getObservationsOfTypeOnVehicle(
    int32_t obsType, int32_t vehicleId) const
{
    QList<const ObservationDef *> found;
    for (const ObservationDef *observation : getObservations(false)) {
        if (observation->getObsType() != obsType)
            continue;
        // A vehicle id of 0 means any vehicle, and the offset is then not looked up at all. With
        // another id, an observation whose offset location cannot be found is left out, because
        // its vehicle cannot be established.
        if (vehicleId != 0) {
            const OffsetLocation *location = getOffsetLocation(observation->getOffsetId());
            if (!location || location->getVehicleId() != vehicleId)
                continue;
        }
        found.append(observation);
    }
    return found;
}

QList<ObservationDef *> SurveyConfiguration::getObservationsOfTypeOnVehicle(
    int32_t obsType, int32_t vehicleId)
{
    return mutableList(std::as_const(*this).getObservationsOfTypeOnVehicle(obsType, vehicleId));
}

QString SurveyConfiguration::getObservationDisplayName(
    int32_t observationId, bool markInactive) const
{
    // An unknown observation, or one whose system id leads nowhere, gives an empty text instead of
    // a partial name.
    const ObservationDef *observation = getObservation(observationId);
    if (!observation)
        return QString();
    const SystemBase *system = getSystem(observation->getSystemId());
    if (!system)
        return QString();
    QString text = system->getName() + QStringLiteral(" - ") + observation->getName();
    // The mark follows the state of the system. A disabled observation of an enabled system is
    // shown without it.
    if (markInactive && !system->isEnabled())
        text += NotActive;
    return text;
}

const EsProcessingSettings *SurveyConfiguration::getEsProcessingSettings(int32_t id) const
{
    for (const EsProcessingSettings &record : esProcessingSettings) {
        if (record.getId() == id)
            return &record;
    }
    return nullptr;
}

EsProcessingSettings *SurveyConfiguration::getEsProcessingSettings(int32_t id)
{
    return mutableOf(std::as_const(*this).getEsProcessingSettings(id));
}

const EsProcessingSettings *SurveyConfiguration::getEsProcessingSettingsForObservation(
    int32_t observationId) const
{
    const ObservationDef *observation = getObservation(observationId);
    // The observation's system id is passed as the record id, so these records are keyed by the id
    // of the system they belong to. Giving them ids of their own would break this look-up.
    return observation ? getEsProcessingSettings(observation->getSystemId()) : nullptr;
}

EsProcessingSettings *SurveyConfiguration::getEsProcessingSettingsForObservation(
    int32_t observationId)
{
    return mutableOf(std::as_const(*this).getEsProcessingSettingsForObservation(observationId));
}

// Chooses the motion system for an auxiliary observation by going from the closest relation to the
// most general: same device and slot, the only motion system there is, the only one at the same
// offset location, and last the system named in the vehicle's computation settings. Each step is
// reached only when the ones before gave no single answer. The enabled state is not considered in
// any step.
const SystemBase *SurveyConfiguration::getMotionSystemForObservation(int32_t observationId) const
{
    const ObservationDef *observation = getObservation(observationId);
    if (!observation)
        return nullptr;
    // A known offset location is required up front, although only the later steps use it. An
    // observation without one gets null even if its device has a motion system.
    const OffsetLocation *location = getOffsetLocation(observation->getOffsetId());
    if (!location)
        return nullptr;
    const SystemBase *system = getSystem(observation->getSystemId());
    // Only observations of auxiliary systems are served; for other kinds the answer is null.
    if (!system || system->getKind() != SystemKindAuxiliary)
        return nullptr;

    // The slot must agree as well, so on a device with several slots an auxiliary system is paired
    // with the motion system of its own slot.
    if (const SystemBase *sameDevice
        = findSystemByDevice(system->getDeviceId(), SystemKindMotion, system->getSlotId()))
        return sameDevice;

    const QList<const SystemBase *> motions = getSystems(SystemKindMotion);
    // With a single motion system in the configuration there is nothing to choose, so its location
    // is not compared.
    if (motions.size() == 1)
        return motions.first();

    QList<const SystemBase *> atLocation;
    for (const SystemBase *motion : motions) {
        const QList<int32_t> offsets = motion->getObservationOffsetIds();
        // Only the first observation offset of a motion system is taken as its location. The empty
        // test has to come first, since first() must not be called on an empty list.
        if (!offsets.isEmpty() && offsets.first() == location->getId())
            atLocation.append(motion);
    }
    // A match counts only when it is unique. With motion systems at offsets 12 and 15 and the
    // observation at 12, the first is returned; with both at 12 the choice passes to the settings
    // below.
    if (atLocation.size() == 1)
        return atLocation.first();

    // The vehicle is the one that owns the observation's offset location. No owner, or no
    // computation settings for it, ends the search with null.
    const Vehicle *owner = getVehicleOfOffset(location->getId());
    const ComputationSettings *settings
        = owner ? getComputationSettingsForVehicle(owner->getId()) : nullptr;
    return settings ? getSystem(settings->positioning.PitchRollSystemID) : nullptr;
}

SystemBase *SurveyConfiguration::getMotionSystemForObservation(int32_t observationId)
{
    return mutableOf(std::as_const(*this).getMotionSystemForObservation(observationId));
}

// --- offset locations ---------------------------------------------------------

const OffsetLocation *SurveyConfiguration::getOffsetLocation(int32_t id) const
{
    // Offset ids are searched across all vehicles, so they too must be unique in the whole
    // configuration for the result to be unambiguous.
    for (const Vehicle &vehicle : vehicles) {
        if (const OffsetLocation *location = findOffsetLocation(vehicle.getOffsets(), id))
            return location;
    }
    return nullptr;
}

OffsetLocation *SurveyConfiguration::getOffsetLocation(int32_t id)
{
    return mutableOf(std::as_const(*this).getOffsetLocation(id));
}

const OffsetLocation *SurveyConfiguration::getCogOffsetLocation() const
{
    // Gives the first location of a vehicle for which isZero() holds, or null when it has none.
    auto referenceOf = [](const Vehicle &vehicle) -> const OffsetLocation * {
        for (const OffsetLocation &location : vehicle.getOffsets()) {
            if (location.isZero())
                return &location;
        }
        return nullptr;
    };
    // Vessels are tried first, so a zero location on a vessel wins over one on another type of
    // vehicle that comes earlier in the list. Only when no vessel has one does the second loop
    // accept any vehicle.
    for (const Vehicle &vehicle : vehicles) {
        if (vehicle.getType() != eVehicleType::Vessel)
            continue;
        if (const OffsetLocation *location = referenceOf(vehicle))
            return location;
    }
    for (const Vehicle &vehicle : vehicles) {
        if (const OffsetLocation *location = referenceOf(vehicle))
            return location;
    }
    return nullptr;
}

OffsetLocation *SurveyConfiguration::getCogOffsetLocation()
{
    return mutableOf(std::as_const(*this).getCogOffsetLocation());
}

int32_t SurveyConfiguration::getCogOffsetId() const
{
    const OffsetLocation *location = getCogOffsetLocation();
    // 0 stands for "no such location", so callers have to treat it as none.
    return location ? location->getId() : 0;
}

const OffsetLocation *SurveyConfiguration::getSystemOffsetLocation(
    int32_t systemId, bool vehicleReference) const
{
    const SystemBase *system = getSystem(systemId);
    if (!system)
        return nullptr;
    // A system has no location of its own. The offset of its first observation stands for the
    // whole system, and a system without observation offsets gives null.
    const QList<int32_t> offsetIds = system->getObservationOffsetIds();
    if (offsetIds.isEmpty())
        return nullptr;
    const OffsetLocation *location = getOffsetLocation(offsetIds.first());
    // Also returns here when the location was not found, so that null reaches the caller before it
    // could be dereferenced below.
    if (!location || !vehicleReference)
        return location;
    const Vehicle *owner = getVehicleOfOffset(location->getId());
    if (!owner)
        return nullptr;
    // With vehicleReference set, the answer is the first zero location of the vehicle that carries
    // the system and not the system's own mounting point. A vehicle without a zero location gives
    // null.
    for (const OffsetLocation &candidate : owner->getOffsets()) {
        if (candidate.isZero())
            return &candidate;
    }
    return nullptr;
}

OffsetLocation *SurveyConfiguration::getSystemOffsetLocation(
    int32_t systemId, bool vehicleReference)
{
    return mutableOf(std::as_const(*this).getSystemOffsetLocation(systemId, vehicleReference));
}

OffsetLocationList SurveyConfiguration::getAllOffsetLocations(
    std::vector<int32_t> *vehicleIds) const
{
    return vehicles.getAllOffsetLocations(vehicleIds);
}

// Maps each offset id in use to texts that name its users: links between vehicles first, then
// systems. An offset that nobody uses has no key, and getUsedOffsetIds() depends on that.
OffsetUsageMap SurveyConfiguration::getOffsetUsage() const
{
    OffsetUsageMap usage;
    for (const ComputationSettings &record : computationSettings) {
        // The link's location ids are read only for records with this position type; for others
        // they do not count as usage.
        if (record.positioning.PositionType != 5)
            continue;
        const int32_t from = record.vehicleLink.FromLocationID;
        const int32_t to = record.vehicleLink.ToLocationID;
        const Vehicle *toOwner = getVehicleOfOffset(to);
        const Vehicle *fromOwner = getVehicleOfOffset(from);
        // Both ends must belong to a vehicle. If one does not, neither end is entered, since each
        // text needs the name of the vehicle at the opposite end.
        if (!toOwner || !fromOwner)
            continue;
        // The names are crossed on purpose of the text: each end shows the vehicle at the other
        // one. A link from offset 4 on 'ROV' to offset 9 on 'Ship' gives offset 9 the text "Link
        // To 'ROV'" and offset 4 the text "Link From 'Ship'".
        usage[to].append(QStringLiteral("Link To '") + fromOwner->getName() + QLatin1Char('\''));
        usage[from].append(QStringLiteral("Link From '") + toOwner->getName() + QLatin1Char('\''));
    }
    for (const SystemBase *system : getSystems(0)) {
        QString name = system->getName();
        // A disabled system is marked but still counted as a user, so
        // removeUnusedOffsetLocations() keeps its offsets and the system can be enabled again
        // without losing them.
        if (!system->isEnabled())
            name += NotActive;
        for (int32_t offsetId : system->getObservationOffsetIds())
            usage[offsetId].append(name);
    }
    return usage;
}

std::set<int32_t> SurveyConfiguration::getUsedOffsetIds() const
{
    std::set<int32_t> ids;
    const OffsetUsageMap usage = getOffsetUsage();
    for (auto it = usage.cbegin(); it != usage.cend(); ++it)
        ids.insert(it.key());
    return ids;
}

// Keeps an offset if something uses it or if it is its vehicle's first zero location, and removes
// the rest. The used ids are collected once before the first removal. Returns the number removed
// over all vehicles.
int SurveyConfiguration::removeUnusedOffsetLocations()
{
    std::set<int32_t> keep = getUsedOffsetIds();
    int removed = 0;
    for (Vehicle &vehicle : vehicles) {
        OffsetLocationList &offsets = vehicle.getOffsets();
        for (const OffsetLocation &location : offsets) {
            if (location.isZero()) {
                keep.insert(location.getId());
                // Only the first zero location of a vehicle is kept unconditionally. A second one
                // survives only if it is in use.
                break;
            }
        }
        // Runs backwards so that a removal does not shift entries still to be visited. With ids 3,
        // 5, 8 and 5 unused, removing index 1 moves 8 down, but 8 has already been checked and
        // index 0 is next.
        for (int i = offsets.size() - 1; i >= 0; --i) {
            if (keep.count(offsets.at(i).getId()) == 0) {
                offsets.removeAt(i);
                ++removed;
            }
        }
    }
    return removed;
}

// --- settings records ---------------------------------------------------------

const ComputationSettings *SurveyConfiguration::getComputationSettingsForVehicle(
    int32_t vehicleId) const
{
    // Matches on the VehicleID field and not on the record's own id, which is what findItem()
    // compares. The first record of a vehicle wins.
    for (const ComputationSettings &record : computationSettings) {
        if (record.VehicleID == vehicleId)
            return &record;
    }
    return nullptr;
}

ComputationSettings *SurveyConfiguration::getComputationSettingsForVehicle(int32_t vehicleId)
{
    return mutableOf(std::as_const(*this).getComputationSettingsForVehicle(vehicleId));
}

const DredgeSettings *SurveyConfiguration::getDredgeSettingsForVehicle(int32_t vehicleId) const
{
    for (const DredgeSettings &record : dredgeSettings) {
        if (record.VehicleID == vehicleId)
            return &record;
    }
    return nullptr;
}

DredgeSettings *SurveyConfiguration::getDredgeSettingsForVehicle(int32_t vehicleId)
{
    return mutableOf(std::as_const(*this).getDredgeSettingsForVehicle(vehicleId));
}

// Applies one index to the dredge settings of every dredge tool vehicle. Since the index wraps by
// each vehicle's own group count, the same index can select different positions on different
// vehicles. True means at least one record changed.
bool SurveyConfiguration::selectModelShapeGroup(int index)
{
    // A negative index must stop here, because pickModelShapeGroup() does not check for it and the
    // remainder of a negative number is not positive.
    if (index < 0)
        return false;
    bool changed = false;
    for (DredgeSettings &record : dredgeSettings) {
        const Vehicle *vehicle = getVehicle(record.VehicleID);
        if (!vehicle || !vehicle->isDredgeTool() || !getDredgeSettingsForVehicle(vehicle->getId()))
            continue;
        if (pickModelShapeGroup(*vehicle, record, index))
            changed = true;
    }
    return changed;
}

int SurveyConfiguration::getModelShapeGroupIndex(int32_t vehicleId) const
{
    const Vehicle *vehicle = getVehicle(vehicleId);
    if (!vehicle || !vehicle->isDredgeTool())
        return -1;
    const DredgeSettings *record = getDredgeSettingsForVehicle(vehicleId);
    if (!record)
        return -1;
    // Counts positions in the order the groups are iterated, the same order pickModelShapeGroup()
    // steps through, so the result can be passed back to setModelShapeGroup(). If the stored group
    // is no longer among the shape's groups, the result is -1.
    int position = 0;
    for (const auto &group : vehicle->getShape().dredgeModelLinesByGroup()) {
        if (group.first == record->ModelShapeGroup)
            return position;
        ++position;
    }
    return -1;
}

bool SurveyConfiguration::setModelShapeGroup(int32_t vehicleId, int index)
{
    const Vehicle *vehicle = getVehicle(vehicleId);
    DredgeSettings *record = getDredgeSettingsForVehicle(vehicleId);
    // The checks must precede the call below, which dereferences both pointers. False therefore
    // means either a refused request or a group that was already selected.
    if (index < 0 || !vehicle || !vehicle->isDredgeTool() || !record)
        return false;
    return pickModelShapeGroup(*vehicle, *record, index);
}

// Expects an index of 0 or more; both callers ensure it. The index wraps around, so stepping it
// upwards cycles through the groups.
bool SurveyConfiguration::pickModelShapeGroup(
    const Vehicle &vehicle, DredgeSettings &record, int index)
{
    const auto groups = vehicle.getShape().dredgeModelLinesByGroup();
    // Also keeps the remainder below from dividing by zero.
    if (groups.empty())
        return false;
    auto picked = groups.begin();
    // With three groups, index 4 gives 4 % 3 = 1 and so picks the second group. The cast keeps the
    // arithmetic signed, in line with the type of the index.
    std::advance(picked, index % static_cast<int>(groups.size()));
    // Choosing the group already stored is reported as no change.
    if (picked->first == record.ModelShapeGroup)
        return false;
    record.ModelShapeGroup = picked->first;
    return true;
}

bool SurveyConfiguration::isTpuEnabled() const
{
    // The switch alone is not enough: without at least one group the feature counts as off.
    return tpuSetup.isEnabled() && !tpuSetup.groups.empty();
}

bool SurveyConfiguration::isAnchorHandlingEnabled() const
{
    // Follows the same rule as the TPU test: enabled, and with at least one anchor.
    return anchorHandlingSetup.isEnabled() && !anchorHandlingSetup.anchors.empty();
}

// --- removal ------------------------------------------------------------------

bool SurveyConfiguration::removeSystem(int32_t id)
{
    for (Vehicle &vehicle : vehicles) {
        // Stops at the first vehicle that held the system. The echo sounder settings are brought
        // in line only after a successful removal, since otherwise the set of systems has not
        // changed.
        if (vehicle.getSystems().removeSystemById(id)) {
            syncEsProcessingSettings();
            return true;
        }
    }
    return false;
}

bool SurveyConfiguration::removeSystemsByDevice(int32_t deviceId, int32_t kind)
{
    // The ids are gathered before anything is removed, so the selection is complete before the
    // vehicles' collections start to change. A kind of 0 takes every system of the device.
    std::vector<int32_t> ids;
    for (const SystemBase_Ptr &system : getSystemsByDevice(deviceId)) {
        if (kind == 0 || system->getKind() == kind)
            ids.push_back(system->getId());
    }
    for (int32_t id : ids)
        removeSystem(id);
    syncEsProcessingSettings();
    // Tells whether any system matched.
    return !ids.empty();
}

bool SurveyConfiguration::removeAllSystemsOfKind(int32_t kind)
{
    bool removed = false;
    // The removal must stand to the left of the ||. With the operands swapped, short-circuiting
    // would skip the remaining vehicles after the first success.
    for (Vehicle &vehicle : vehicles)
        removed = vehicle.getSystems().removeSystemsOfKind(kind) || removed;
    return removed;
}

bool SurveyConfiguration::removeDevice(int32_t deviceId)
{
    if (!devices.removeDevice(deviceId))
        return false;
    // Runs after the device has gone from devices. Before that, its systems would still have a
    // device to refer to.
    createUtils()->removeSystemsWithoutDevice();
    return true;
}

bool SurveyConfiguration::removeVehicle(int32_t vehicleId)
{
    const auto found = std::find_if(vehicles.begin(), vehicles.end(),
        [vehicleId](const Vehicle &vehicle) { return vehicle.getId() == vehicleId; });
    if (found == vehicles.end())
        return false;
    // Read before the erase, because found is no longer valid afterwards.
    const bool wasDredgeTool = found->isDredgeTool();
    vehicles.erase(found);
    // The settings records refer to the vehicle only by id, so they do not disappear with it and
    // are removed by hand. Dredge settings are looked for only if the vehicle was a dredge tool.
    removeComputationSettingsForVehicle(vehicleId);
    if (wasDredgeTool)
        removeDredgeSettingsForVehicle(vehicleId);
    // The vehicle took its systems with it, so the echo sounder settings are synchronised once the
    // vehicle is gone.
    syncEsProcessingSettings();
    return true;
}

bool SurveyConfiguration::removeSvpProfile(int32_t id)
{
    return svpProfiles.removeById(id);
}

bool SurveyConfiguration::removeObjectDetectionSettings(int32_t id)
{
    const auto found = std::find_if(objectDetectionSettings.begin(), objectDetectionSettings.end(),
        [id](const ObjectDetectionSettings &record) { return record.getId() == id; });
    if (found == objectDetectionSettings.end())
        return false;
    objectDetectionSettings.erase(found);
    return true;
}

bool SurveyConfiguration::removeComputationSettingsForVehicle(int32_t vehicleId)
{
    // Removes at most one record per call, the first with this vehicle id, and returns false when
    // there is none.
    const auto found = std::find_if(computationSettings.begin(), computationSettings.end(),
        [vehicleId](const ComputationSettings &record) { return record.VehicleID == vehicleId; });
    if (found == computationSettings.end())
        return false;
    computationSettings.erase(found);
    return true;
}

bool SurveyConfiguration::removeDredgeSettingsForVehicle(int32_t vehicleId)
{
    const auto found = std::find_if(dredgeSettings.begin(), dredgeSettings.end(),
        [vehicleId](const DredgeSettings &record) { return record.VehicleID == vehicleId; });
    if (found == dredgeSettings.end())
        return false;
    dredgeSettings.erase(found);
    return true;
}

// --- routing ------------------------------------------------------------------

namespace {

// Raw-data kinds of the item types a system of that kind receives.
enum eRawKind : int32_t
{
    // These values become the middle element of the route keys and the first element of the
    // kindSlots pairs, so changing a number changes what users of the routing table have to look
    // up.
    RawKindPos = 1,
    RawKindMotion = 2,
    RawKindAux = 3,
    RawKindMbe = 4,
    RawKindSbe = 5,
    RawKindSbp = 6,
    RawKindTime = 7,
    RawKindUsbl = 8,
    RawKindLaser = 9,
    RawKindTarget = 10,
    RawKindMbeBs = 11
};

// Lists the raw data kinds for which a system gets a route. Most kinds of system have one;
// multibeam and single-beam systems can have a second, depending on their setup.
std::vector<int32_t> rawKindsOf(const SystemBase &system)
{
    switch (system.getKind()) {
    case SystemKindPosition:
        return { RawKindPos };
    case SystemKindMotion:
        return { RawKindMotion };
    case SystemKindAuxiliary:
        return { RawKindAux };
    case SystemKindMultibeam: {
        const auto *multibeam = dynamic_cast<const SystemMultibeam *>(&system);
        // The second route is added only for a backscatter type above 1: type 1 gives the
        // multibeam kind alone, type 2 gives both. If the object is not a SystemMultibeam, the
        // multibeam route remains.
        if (multibeam && multibeam->getBackscatterSource().type > 1)
            return { RawKindMbe, RawKindMbeBs };
        return { RawKindMbe };
    }
    case SystemKindSinglebeam: {
        const auto *sbe = dynamic_cast<const SystemSbe *>(&system);
        // The pointer test comes first because the cast can fail, and the observations are read
        // only after it. The trace observation must be present and enabled for the second route.
        const bool traceEnabled = sbe
            && std::any_of(sbe->getObservations().begin(), sbe->getObservations().end(),
                [](const ObservationDef &observation) {
                    return observation.getObsType() == ObsSbeTrace && observation.isEnabled();
                });
        if (traceEnabled)
            return { RawKindSbe, RawKindSbp };
        return { RawKindSbe };
    }
    case SystemKindTime:
        return { RawKindTime };
    case SystemKindUsbl:
        return { RawKindUsbl };
    case SystemKindLaser:
        return { RawKindLaser };
    case SystemKindTargets:
        return { RawKindTarget };
    default:
        // An empty list means no routes, yet getRawDataKindsBySystem() still enters such a system
        // in its system table.
        return {};
    }
}

} // namespace

// Builds two linked tables: routes lead from device, raw kind and slot to a system id, and systems
// lead from that id to its state and observations. A reader follows the first into the second.
Data::RawDataRouting SurveyConfiguration::getRawDataKindsBySystem() const
{
    Data::RawDataRouting routing;
    for (const SystemBase *system : getSystems(0)) {
        Data::SystemRouteEntry &entry = routing.systems[system->getId()];
        entry.systemId = system->getId();
        // Disabled systems get an entry and routes too, so a reader has to check this flag, as
        // getDeviceDecodeSetup() does.
        entry.enabled = system->isEnabled();
        for (int32_t kind : rawKindsOf(*system)) {
            // A single-beam system with id 21 on device 3, slot 0, and its trace enabled gives (3,
            // 5, 0) and (3, 6, 0), both leading to 21. If two systems produce the same key, the
            // later one in vehicle order replaces the earlier.
            routing.routes[Data::RawDataRouting::RouteKey(
                system->getDeviceId(), kind, system->getSlotId())]
                = system->getId();
        }
    }
    // Needs the loop above to have finished, because observations are added to system entries that
    // already exist.
    for (const ObservationDef *observation : getObservations(false)) {
        const SystemBase *system = getSystem(observation->getSystemId());
        // A disabled system keeps an entry without observations. The observation's own state is
        // not tested, so a disabled observation of an enabled system is listed.
        if (!system || !system->isEnabled())
            continue;
        const auto entry = routing.systems.find(system->getId());
        if (entry == routing.systems.end())
            continue;
        // Within a system the key is slot and observation type, so of two observations that agree
        // in both, the later one is kept.
        entry->second.observations[{ observation->getSlotId(), observation->getObsType() }]
            = observation->getId();
    }
    return routing;
}

// Collects what has to be decoded for one device: the kind and slot pairs of its enabled systems,
// and the backscatter record ids of its enabled multibeam systems. An unknown device gives an
// empty setup.
DeviceDecodeSetup SurveyConfiguration::getDeviceDecodeSetup(int32_t deviceId) const
{
    DeviceDecodeSetup setup;
    // The whole table is built for each call, so the setup always follows the current
    // configuration at the cost of a full pass.
    const Data::RawDataRouting routing = getRawDataKindsBySystem();
    for (const auto &route : routing.routes) {
        if (std::get<0>(route.first) != deviceId)
            continue;
        const auto entry = routing.systems.find(route.second);
        // Routes of disabled systems are in the table as well and are dropped here.
        if (entry == routing.systems.end() || !entry->second.enabled)
            continue;
        // Drops the device from the key: route (3, 5, 0) becomes the pair (5, 0).
        const std::pair<int32_t, int32_t> kindSlot(
            std::get<1>(route.first), std::get<2>(route.first));
        if (std::find(setup.kindSlots.begin(), setup.kindSlots.end(), kindSlot)
            == setup.kindSlots.end())
            setup.kindSlots.push_back(kindSlot);
    }
    // The record ids are not part of the routing table, so the systems themselves are visited
    // again with the same enabled test.
    for (const SystemBase_Ptr &system : getSystemsByDevice(deviceId)) {
        if (!system->isEnabled() || system->getKind() != SystemKindMultibeam)
            continue;
        if (const auto *multibeam = dynamic_cast<const SystemMultibeam *>(system.get())) {
            const std::set<int32_t> &ids = multibeam->getBackscatterSource().recordIds;
            // Merges the ids of several multibeam systems on the device. They are added whatever
            // the backscatter type is, while the backscatter route above depends on it.
            setup.backscatterRecordIds.insert(ids.begin(), ids.end());
        }
    }
    return setup;
}

} // namespace Tvl::SurveyConfig
