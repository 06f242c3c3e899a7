#pragma once

#include "math/Point3D.h"
#include "surveyconfig/OffsetLocation.h"

#include <map>
#include <vector>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tvl::Grid {

// How the sounding systems of a survey configuration sit on their vehicles, for turning
// recorded pings and vehicle positions back into positions of every offset location.
class ReplayVehicleIndex
{
public:
    struct SoundingEntry
    {
        int vehicleId = 0; // the vehicle of the system's offset location
        int systemId = 0;
        int observationId = 0;
        Math::Point3D leverArm; // forward, starboard, down in metres
        SurveyConfig::OffsetLocationList locations; // whose positions are computed
    };

    struct VehicleEntry
    {
        int vehicleId = 0;
        SurveyConfig::OffsetLocationList locations;
        std::vector<SoundingEntry> soundings;
    };

    void build(const SurveyConfig::SurveyConfiguration &configuration);

    // Null when the system or vehicle has no entry.
    const SoundingEntry *soundingOfSystem(int systemId) const;
    const VehicleEntry *vehicle(int vehicleId) const;

private:
    std::map<int, SoundingEntry> m_systems;
    std::map<int, VehicleEntry> m_vehicles;
};

} // namespace Tvl::Grid
