/*
 * Builds two lookups from a survey configuration: vehicles by id with their offset locations, and
 * sounding systems by id with their lever arm and observation. build fills the vehicle entries
 * first and derives the system lookup from them, after which the two lookup methods only search.
 */
#include "grid/replay/ReplayVehicleIndex.h"

#include "surveyconfig/ObservationDef.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemBase.h"
#include "surveyconfig/vehicle/Vehicle.h"

namespace Tvl::Grid {

namespace {

// Single-beam depth, multibeam bathymetry and the third sounding observation kind.
bool isSoundingObservation(int type)
{
    return type == 8 || type == 20 || type == 38;
}

} // namespace

void ReplayVehicleIndex::build(const SurveyConfig::SurveyConfiguration &configuration)
{
    m_systems.clear();
    m_vehicles.clear();
    const QList<const SurveyConfig::ObservationDef *> observations
        = configuration.getObservations(true);
    for (const SurveyConfig::Vehicle &vehicle : configuration.vehicles) {
        VehicleEntry entry;
        entry.vehicleId = vehicle.getId();
        entry.locations = vehicle.getOffsets();
        for (const SurveyConfig::ObservationDef *observation : observations) {
            if (!isSoundingObservation(observation->getObsType())) {
                continue;
            }
            const SurveyConfig::SystemBase *system
                = configuration.getSystem(observation->getSystemId());
            // A system that is disabled, or has no offset location further down, gets no entry, so
            // soundingOfSystem returns null for it.
            if (!system || !system->isEnabled()) {
                continue;
            }
            const SurveyConfig::OffsetLocation *location
                = configuration.getSystemOffsetLocation(system->getId(), false);
            if (!location) {
                continue;
            }
            SoundingEntry sounding;
            sounding.vehicleId = location->getVehicleId();
            sounding.systemId = system->getId();
            sounding.observationId = observation->getId();
            sounding.leverArm = location->getLocation();
            sounding.locations = entry.locations;
            entry.soundings.push_back(sounding);
        }
        m_vehicles[entry.vehicleId] = entry;
    }
    // A system seen on several vehicles keeps the entry of the last vehicle by id.
    for (const auto &vehicle : m_vehicles) {
        for (const SoundingEntry &sounding : vehicle.second.soundings) {
            // The last assignment wins here too: a system with two sounding observations keeps the
            // observationId of the one listed later.
            m_systems[sounding.systemId] = sounding;
        }
    }
}

// The pointer leads into the map, whose entries do not move, so it holds until the next build
// clears them.
const ReplayVehicleIndex::SoundingEntry *ReplayVehicleIndex::soundingOfSystem(int systemId) const
{
    const auto found = m_systems.find(systemId);
    return found != m_systems.end() ? &found->second : nullptr;
}

const ReplayVehicleIndex::VehicleEntry *ReplayVehicleIndex::vehicle(int vehicleId) const
{
    const auto found = m_vehicles.find(vehicleId);
    return found != m_vehicles.end() ? &found->second : nullptr;
}

} // namespace Tvl::Grid
